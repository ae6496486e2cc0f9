#pragma once

#include "barcode/Symbology.h"
#include "label/ObjectKind.h"

#include <QObject>
#include <QString>

#include <functional>
#include <map>
#include <vector>

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFormLayout;
class QFontComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QDoubleSpinBox;
class QWidget;
class TColorBox;
class TStickyObject;
class TStickyText;

// The groups of the label designer's right column, one per object kind:
// "Svojstva teksta", "Slika", "Oblik", "Linija" and "Bar kod". At most one is
// visible; each shows the selected object's own properties and applies every
// change to it at once.
class TPropertyGroups : public QObject {
    Q_OBJECT
public:
    // The groups are created in the owner and added to the column; the
    // design's pictures are copied into the data folder.
    TPropertyGroups(QWidget *owner, QBoxLayout *column, QString dataFolder);

    // The design whose pictures are copied (IMG_<id>_<tag>.<ext>).
    void SetDesignId(const QString &id) { m_designId = id; }
    // Where a chosen picture waits, by its copy's name, until the design is
    // saved.
    void SetPendingPictures(std::map<QString, QByteArray> *pending) { m_pendingPictures = pending; }
    // The object that changes apply to, or none.
    void Select(TStickyObject *object);
    // Shows the group of the object's kind, or none.
    void ShowKind(const TStickyObject *object);
    // Puts the object's values into its kind's group; a picture object also
    // loads its picture from Data/. Changes no object.
    void FillFrom(TStickyObject &object);
    // Asks for a picture file and loads it into the selected picture object,
    // copying it into Data/.
    void LoadPicture();

    // Called after a change reached an object, so that its view is redrawn,
    // with what the change was ("veličinu fonta") and the field it came
    // from, or none.
    std::function<void(TStickyObject &, const QString &what)> OnObjectChanged;
    // Puts what was typed into the text group's field into the text as
    // typing into its box would; false when that is refused (more lines
    // than the box holds).
    std::function<bool(TStickyText &, const QString &typed)> OnTextTyped;
    // Shows the text as it now reads in the text group's field.
    void ShowTypedText(const TStickyText &text);
    // The objects selected with the one shown; a change made in the groups
    // goes to those of the same kind too, field by field.
    std::function<std::vector<TStickyObject *>()> SelectedWith;

    // Says under the code why the selected barcode would not scan as typed,
    // or that its bars are narrower than retail scanners are made for.
    void ShowCodeProblem();

private:
    void buildText(QBoxLayout *column);
    void buildImage(QBoxLayout *column);
    void buildShape(QBoxLayout *column);
    void buildLine(QBoxLayout *column);
    void buildBarCode(QBoxLayout *column);
    template <class T>
    T *selected(TObjectKind kind) const;
    // Does what to every other selected object of the kind, then shows it.
    template <class T>
    void forOthers(TObjectKind kind, const std::function<void(T &)> &what);
    void changed(TStickyObject &object, const QObject *source = nullptr);
    // Takes the text group's field into the selected text.
    void textTyped();
    void applyTextFont();
    void autoNumberClicked(bool on);
    void applyShape();
    void applyLine();
    TSymbology pickedSymbology() const;
    void pickSymbology(TSymbology symbology);
    void showCodeSettings();

    QWidget *m_owner;
    QString m_dataFolder;
    QString m_designId;
    std::map<QString, QByteArray> *m_pendingPictures = nullptr;
    TStickyObject *m_selected = nullptr;
    bool m_filling = false;

    QGroupBox *gbLabelProperties = nullptr;
    QPlainTextEdit *edtText = nullptr;
    QFontComboBox *cbFontName = nullptr;
    QDoubleSpinBox *seFontSize = nullptr;
    TColorBox *cbFontColor = nullptr;
    QComboBox *cbTextAlign = nullptr;
    QCheckBox *cbFontBold = nullptr;
    QCheckBox *cbFontItalic = nullptr;
    QCheckBox *cbFontUnderLine = nullptr;
    QCheckBox *cbFontStrike = nullptr;
    QCheckBox *cbShrinkToFit = nullptr;
    QCheckBox *cbAutoNumber = nullptr;
    QSpinBox *seAutoNumberStart = nullptr;
    QSpinBox *seAutoNumberStep = nullptr;
    QSpinBox *seAutoNumberEnd = nullptr;

    QGroupBox *gbImageProperties = nullptr;
    QPushButton *btnLoadImage = nullptr;

    QGroupBox *gbShapeProperties = nullptr;
    QComboBox *cbShapeKind = nullptr;
    TColorBox *cbPenColor = nullptr;
    QSpinBox *sePenSize = nullptr;
    QComboBox *cbPenStyle = nullptr;
    TColorBox *cbBrushColor = nullptr;
    QComboBox *cbBrushStyle = nullptr;

    QGroupBox *gbLineProperties = nullptr;
    QComboBox *cbLineDirection = nullptr;
    TColorBox *cbLineColor = nullptr;
    QSpinBox *seLineWidth = nullptr;
    QComboBox *cbLineStyle = nullptr;

    QGroupBox *gbBarCodeProperties = nullptr;
    QGroupBox *rgBarCodeType = nullptr;
    QComboBox *cbSymbology = nullptr;
    QLineEdit *edtBarCode = nullptr;
    QCheckBox *cbControlNumber = nullptr;
    QLabel *lblCodeProblem = nullptr;
    QFormLayout *m_codeSettings = nullptr;
    QDoubleSpinBox *seRatio = nullptr;
    QComboBox *cbErrorCorrection = nullptr;
    QLineEdit *edtAddOn = nullptr;
    QDoubleSpinBox *seModule = nullptr;
    QDoubleSpinBox *seBarReduction = nullptr;
    QCheckBox *cbShowText = nullptr;
};
