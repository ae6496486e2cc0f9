#pragma once

#include "widgets/Messages.h"

#include <QDialog>
#include <QPrinter>
#include <QStringList>

#include <functional>
#include <memory>

// Answers the program's questions in tests and remembers what was asked.
class FakeMessages : public Messages {
public:
    FakeMessages() { Messages::SetCurrent(this); }
    ~FakeMessages() override { Messages::SetCurrent(nullptr); }

    void Show(QWidget *, const QString &text) override { Shown << text; }
    bool Confirm(QWidget *, const QString &text) override
    {
        Asked << text;
        if (WhileAsking)
            WhileAsking();
        return ConfirmAnswer;
    }
    Answer YesNoCancel(QWidget *, const QString &text) override
    {
        Asked << text;
        return ThreeWayAnswer;
    }
    QString SaveFileName(QWidget *, const QString &, const QString &suggested, const QString &) override
    {
        SuggestedFile = suggested;
        return SaveAnswer;
    }
    QString OpenFileName(QWidget *, const QString &, const QString &) override { return OpenAnswer; }
    QString FolderName(QWidget *, const QString &, const QString &start) override
    {
        FolderStart = start;
        return FolderAnswer;
    }
    bool SetUpPrinter(QPrinter &printer, QWidget *, QWidget *options) override
    {
        ++PrintDialogs;
        // The user at the dialog's page of options.
        const std::unique_ptr<QWidget> page(options);
        if (options && OnPrintOptions)
            OnPrintOptions(*options);
        if (!PrintToFile.isEmpty()) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(PrintToFile);
        }
        if (!PrinterName.isEmpty())
            printer.setPrinterName(PrinterName);
        printer.setCopyCount(Copies);
        return PrintAnswer;
    }

    std::optional<QColor> PickColor(QWidget *, const QColor &) override { return PickedColor; }
    // Modal windows are not run: the test's handler plays the user and
    // answers the result (Rejected when there is none).
    int Exec(QDialog &dialog) override
    {
        ++Dialogs;
        if (!OnExec)
            return QDialog::Rejected;
        dialog.setResult(QDialog::Rejected);
        OnExec(dialog);
        return dialog.result();
    }

    std::optional<QColor> PickedColor;
    QStringList Shown;
    std::function<void(QDialog &)> OnExec;
    // What happens while a Yes/No question is open, as in its event loop.
    std::function<void()> WhileAsking;
    int Dialogs = 0;
    QStringList Asked;
    bool ConfirmAnswer = true;
    Answer ThreeWayAnswer = Answer::Cancel;
    QString SaveAnswer;
    QString SuggestedFile;
    QString OpenAnswer;
    // The folder chosen, and where its dialog started.
    QString FolderAnswer;
    QString FolderStart;
    bool PrintAnswer = false;
    QString PrintToFile;
    // The printer and the copies chosen in the print dialog.
    QString PrinterName;
    int Copies = 1;
    int PrintDialogs = 0;
    // Plays the user on the print dialog's page of options, when it has one.
    std::function<void(QWidget &options)> OnPrintOptions;
};
