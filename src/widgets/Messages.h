#pragma once

#include "catalogue/EntrySave.h"

#include <QColor>
#include <QCoreApplication>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

// The questions the program puts to the user: plain messages, Yes/No
// confirmations, file and folder dialogs and the print dialog. Tests put their own
// answers in place of the real dialogs.
class Messages {
public:
    virtual ~Messages() = default;

    // A message with one OK button.
    virtual void Show(QWidget *parent, const QString &text) = 0;
    // A Yes/No question; true for Yes.
    virtual bool Confirm(QWidget *parent, const QString &text) = 0;
    // A question with Yes, No and Cancel ("Da", "Ne", "Odustani").
    enum class Answer { Yes, No, Cancel };
    virtual Answer YesNoCancel(QWidget *parent, const QString &text) = 0;
    // The file to write, or empty when cancelled.
    virtual QString SaveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                                 const QString &filter) = 0;
    // The file to read, or empty when cancelled.
    virtual QString OpenFileName(QWidget *parent, const QString &caption, const QString &filter) = 0;
    // The folder chosen, starting at start, or empty when cancelled.
    virtual QString FolderName(QWidget *parent, const QString &caption, const QString &start) = 0;
    // Lets the user choose a printer and copies, and what the options
    // widget offers beside them (a page of the dialog, which takes it);
    // false when cancelled.
    virtual bool SetUpPrinter(QPrinter &printer, QWidget *parent, QWidget *options = nullptr) = 0;
    // A colour of the user's choice, or nullopt when cancelled.
    virtual std::optional<QColor> PickColor(QWidget *parent, const QColor &initial) = 0;
    // Shows a window modally and answers its result (QDialog::Accepted or
    // Rejected).
    virtual int Exec(QDialog &dialog) = 0;

    // The dialogs in use: the real ones unless a test set others.
    static Messages &Current();
    // nullptr brings the real dialogs back.
    static void SetCurrent(Messages *messages);
};

// Shorthands for the dialogs in use.
inline void ShowMessage(QWidget *parent, const QString &text) { Messages::Current().Show(parent, text); }
inline bool ConfirmMessage(QWidget *parent, const QString &text) { return Messages::Current().Confirm(parent, text); }
inline int ExecDialog(QDialog &dialog) { return Messages::Current().Exec(dialog); }

// Whether a window may close without saving: always when nothing changed;
// otherwise it asks "Spremiti promjene?". "Ne" closes, "Odustani" keeps the
// window, "Da" runs the save instead (which closes the window when it
// succeeds).
inline bool MayCloseWithoutSaving(QWidget *parent, bool changed, const std::function<void()> &save)
{
    if (!changed)
        return true;
    switch (Messages::Current().YesNoCancel(parent, QCoreApplication::translate("Messages", "Spremiti promjene?"))) {
    case Messages::Answer::Yes:
        save();
        return false;
    case Messages::Answer::No:
        return true;
    case Messages::Answer::Cancel:
        break;
    }
    return false;
}

// When another program saved or deleted an editor's entry since the editor
// opened it: `what` says which ("Ovu je naljepnicu u međuvremenu promijenio
// drugi program."), and the user chooses to save what the editor holds as a
// new entry (saveAsNew runs), to discard it (the editor closes without
// asking again) or to go on editing.
void AnswerSavedElsewhere(QDialog *editor, const QString &what, const QString &saveAsNewText,
                          const std::function<void()> &saveAsNew);

// What an editor's save came to: true when it was saved. A failure is
// shown, and so is what a save that happened still tells (SaveEntry's
// message); a save or deletion of the entry by another program is answered
// as above, with the text of each.
struct TElsewhereTexts {
    QString Changed;  // "Ovu je naljepnicu u međuvremenu promijenio drugi program."
    QString Deleted;
    QString SaveAsNew;  // "spremi je kao novu naljepnicu"
};
bool SaveCameThrough(QDialog *editor, TSaveOutcome outcome, const QString &message, const TElsewhereTexts &texts,
                     const std::function<void()> &saveAsNew);
