// "Slika": a picture object's file.
#include "catalogue/CatalogueEdits.h"
#include "designer/PropertyGroup.h"
#include "graphics/PictureFile.h"
#include "label/LabelDocument.h"
#include "label/StickyImage.h"
#include "widgets/DrawnIcon.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QFileInfo>
#include <QGroupBox>
#include <QPainter>
#include <QPushButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

class TImageGroup final : public TPropertyGroup {
    Q_DECLARE_TR_FUNCTIONS(TPropertyGroups)
public:
    explicit TImageGroup(TGroupContext &context);

    TObjectKind Kind() const override { return TObjectKind::Image; }
    TPlacingCommand Command() const override;
    // A picture has no setting to show: its file is read when the design
    // opens, or when one is chosen.
    void Fill(TStickyObject &) override {}
    // A double click chooses its picture.
    bool Open(TStickyObject &object) override;

private:
    // Asks for a picture file and loads it into the shown picture object;
    // the design copies it into Data/ when it is saved.
    void loadPicture();

    QPushButton *btnLoadImage = nullptr;
};

TImageGroup::TImageGroup(TGroupContext &context) : TPropertyGroup(context, "gbImageProperties", tr("Slika"))
{
    auto *layout = new QVBoxLayout(m_box);
    btnLoadImage =
        named(new QPushButton(tr("Učitaj sliku"), m_context.Owner), QT_TRANSLATE_NOOP("TPropertyGroups", "sliku"));
    btnLoadImage->setObjectName(QStringLiteral("btnLoadImage"));
    btnLoadImage->setAutoDefault(false);
    layout->addWidget(btnLoadImage);
    connect(btnLoadImage, &QPushButton::clicked, this, [this] { loadPicture(); });
}

TPlacingCommand TImageGroup::Command() const
{
    return {"btnPicture", tr("Dodaj sliku"), DrawnIcon([](QPainter &p) {
                p.setPen(QPen(Qt::darkGray, 1.5));
                p.setBrush(QColor(0xcc, 0xe5, 0xff));
                p.drawRect(3, 5, 18, 14);
                p.setBrush(QColor(0x3a, 0x9a, 0x3a));
                p.drawPolygon(QPolygon({QPoint(4, 18), QPoint(10, 10), QPoint(15, 18)}));
            })};
}

bool TImageGroup::Open(TStickyObject &)
{
    loadPicture();
    return true;
}

void TImageGroup::loadPicture()
{
    auto *image = shown<TStickyImage>();
    if (!image)
        return;
    const QString file = Messages::Current().OpenFileName(
        m_context.Owner, tr("Učitaj sliku"),
        tr("Slike (*.png *.jpg *.jpeg *.bmp *.gif *.tif *.tiff *.svg *.wmf *.emf);;Sve datoteke (*)"));
    if (file.isEmpty())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restoreCursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });

    QString error;
    const auto loaded = PictureFile::Load(file, &error);
    if (!loaded) {
        ShowMessage(m_context.Owner, error);
        return;
    }
    // The copy keeps the chosen file's bytes and the case of its extension;
    // it is written to Data/ when the design is saved.
    TLabelDocument &document = m_context.Document;
    const QString name = PictureCopyName(document.Entry().ID(), image->Box().Tag, QFileInfo(file).suffix());
    document.KeepPicture(name, loaded->Bytes);
    image->SetImageName(name);
    image->Element().Picture = loaded->Picture;
    changed(*image, btnLoadImage);
}

}  // namespace

std::unique_ptr<TPropertyGroup> NewImageGroup(TGroupContext &context) { return std::make_unique<TImageGroup>(context); }
