#pragma once

#include <QString>

// What gLabels' product database says a product is ("Address Labels",
// "CD/DVD labels"), as the dialog of products shows it: in Croatian where
// the program speaks Croatian and the words are known, else as the
// database has it.
QString ProductKindText(const QString &description);
