#pragma once

#include <QDialog>

// "O programu...": the program's name, what it is for and its version.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAbout(QWidget *parent = nullptr);
};
