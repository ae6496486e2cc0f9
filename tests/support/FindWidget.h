#pragma once

#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

// The child widget of a window by its object name; a failure when missing.
template <class T>
T *FindWidget(const QWidget *root, const char *name)
{
    T *w = root->findChild<T *>(QLatin1String(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}
