/*
 * Puts the program's questions to the user through one replaceable set of dialogs, and settles how
 * an editor's save ended. Callers reach the dialogs through Messages::Current, which gives the set
 * installed with SetCurrent or else the Qt ones. SaveCameThrough tells the result and passes an
 * entry changed or deleted elsewhere to AnswerSavedElsewhere, which may save it as new or close
 * the editor. The installed set is held by plain pointer and not owned, so it must live until it
 * is replaced.
 */
#include "widgets/Messages.h"

#include <QAbstractPrintDialog>
#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>

namespace {

// The Qt dialogs. Each call returns only when the user has answered, and events go on being
// handled meanwhile, so a caller's state can change while a question is open.
class DialogMessages : public Messages {
public:
    void Show(QWidget *parent, const QString &text) override
    {
        QMessageBox::information(parent, QApplication::applicationName(), text);
    }
    bool Confirm(QWidget *parent, const QString &text) override
    {
        // No is the default button, so an Enter pressed by habit does not confirm.
        return QMessageBox::question(parent, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
                                     QMessageBox::No)
            == QMessageBox::Yes;
    }
    Answer YesNoCancel(QWidget *parent, const QString &text) override
    {
        QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::NoButton, parent);
        QPushButton *yes = box.addButton(QCoreApplication::translate("Messages", "&Da"), QMessageBox::YesRole);
        QPushButton *no = box.addButton(QCoreApplication::translate("Messages", "&Ne"), QMessageBox::NoRole);
        QPushButton *cancel =
            box.addButton(QCoreApplication::translate("Messages", "&Odustani"), QMessageBox::RejectRole);
        box.setDefaultButton(yes);
        // Escape and closing the box both count as this button.
        box.setEscapeButton(cancel);
        box.exec();
        if (box.clickedButton() == yes)
            return Answer::Yes;
        // Whatever is neither Yes nor No counts as Cancel, the answer that changes nothing.
        return box.clickedButton() == no ? Answer::No : Answer::Cancel;
    }
    QString SaveFileName(QWidget *parent, const QString &caption, const QString &suggested,
                         const QString &filter) override
    {
        return QFileDialog::getSaveFileName(parent, caption, suggested, filter);
    }
    QString OpenFileName(QWidget *parent, const QString &caption, const QString &filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, QString(), filter);
    }
    QString FolderName(QWidget *parent, const QString &caption, const QString &start) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, start);
    }
    bool SetUpPrinter(QPrinter &printer, QWidget *parent, QWidget *options) override
    {
        QPrintDialog dialog(&printer, parent);
        // This replaces the whole set of options, so those not named here are off.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
        dialog.setMinMax(1, 1);
        // The dialog takes the widget over and destroys it on return, so what the user sets there
        // has to be kept outside the widget.
        if (options)
            dialog.setOptionTabs({options});
        return dialog.exec() == QDialog::Accepted;
    }
    std::optional<QColor> PickColor(QWidget *parent, const QColor &initial) override
    {
        const QColor color = QColorDialog::getColor(initial, parent);
        // A cancelled colour dialog gives an invalid colour, which becomes nullopt here.
        return color.isValid() ? std::optional<QColor>(color) : std::nullopt;
    }
    int Exec(QDialog &dialog) override { return dialog.exec(); }
};

// Gives a reference to the pointer, so that SetCurrent can assign through the call; null stands
// for the Qt dialogs.
Messages *&current()
{
    static Messages *messages = nullptr;
    return messages;
}

}  // namespace

Messages &Messages::Current()
{
    static DialogMessages dialogs;
    return current() ? *current() : dialogs;
}

void Messages::SetCurrent(Messages *messages) { current() = messages; }

bool SaveCameThrough(QDialog *editor, TSaveOutcome outcome, const QString &message, const TElsewhereTexts &texts,
                     const std::function<void()> &saveAsNew)
{
    switch (outcome) {
    case TSaveOutcome::Saved:
        if (!message.isEmpty())
            ShowMessage(editor, message);
        return true;
    case TSaveOutcome::Failed:
        ShowMessage(editor, message);
        return false;
    case TSaveOutcome::ChangedElsewhere:
    case TSaveOutcome::DeletedElsewhere:
        AnswerSavedElsewhere(editor, outcome == TSaveOutcome::ChangedElsewhere ? texts.Changed : texts.Deleted,
                             texts.SaveAsNew, saveAsNew);
        // False whatever the user answered, even when saveAsNew has run: true is kept for a save
        // of the entry itself.
        return false;
    }
    // An outcome that no case takes counts as not saved.
    return false;
}

void AnswerSavedElsewhere(QDialog *editor, const QString &what, const QString &saveAsNewText,
                          const std::function<void()> &saveAsNew)
{
    // arg applies to the translated part alone, so a percent sign in what is left as it is.
    const QString text = what + QStringLiteral("\n\n")
        + QCoreApplication::translate("Messages", "Da: %1\nNe: odbaci ove promjene\nOdustani: nastavi uređivati")
              .arg(saveAsNewText);
    switch (Messages::Current().YesNoCancel(editor, text)) {
    case Messages::Answer::Yes:
        saveAsNew();
        break;
    case Messages::Answer::No:
        // The qualified call passes by an editor's own reject, which could ask again about the
        // changes the user has just chosen to discard.
        editor->QDialog::reject();
        break;
    case Messages::Answer::Cancel:
        break;
    }
}
