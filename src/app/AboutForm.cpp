/*
 * Builds the fixed-size dialog with the logo on the left and the name, purpose, version and OK
 * button on the right. Everything is placed by hand in pixels within 384 by 185, so a longer text
 * has to fit the rectangle given to its label. The child widgets belong to the dialog and go with
 * it.
 */
#include "app/AboutForm.h"

#include "graphics/Colors.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

TfrmAbout::TfrmAbout(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(tr("O programu..."));
    setFixedSize(384, 185);

    // The picture, scaled to the left part with its proportions kept.
    QPixmap picture(209, 185);
    // A new pixmap starts with undefined content, so it is cleared before the picture is drawn.
    picture.fill(Qt::transparent);
    {
        // The block ends the painter before the pixmap is handed to the label.
        QPainter painter(&picture);
        QSvgRenderer renderer(QStringLiteral(":/icons/tessavo.svg"));
        const QSizeF natural = renderer.defaultSize();
        // The smaller ratio makes both sides fit: a picture of 100 by 100 gets min(1.89, 1.65) =
        // 1.65, becomes 165 by 165 and is drawn at (22, 10).
        const double scale = std::min(189.0 / natural.width(), 165.0 / natural.height());
        const QSizeF size = natural * scale;
        renderer.render(&painter, QRectF(QPointF((209 - size.width()) / 2, (185 - size.height()) / 2), size));
    }
    auto *image = new QLabel(this);
    image->setObjectName(QStringLiteral("imgLogo"));
    image->setPixmap(picture);
    image->setGeometry(0, 0, 209, 185);

    auto *product = new QLabel(QStringLiteral("Tessavo"), this);
    product->setObjectName(QStringLiteral("lblProduct"));
    QFont productFont(QStringLiteral("Tahoma"));
    productFont.setPointSize(14);
    product->setFont(productFont);
    QPalette hot = product->palette();
    hot.setColor(QPalette::WindowText, Colors::ToQColor(0xFF00001A));  // clHotLight
    product->setPalette(hot);
    product->setGeometry(224, 8, 150, 28);

    auto *purpose = new QLabel(tr("Program za izradu naljepnica"), this);
    purpose->setObjectName(QStringLiteral("lblPurpose"));
    QFont purposeFont(QStringLiteral("Tahoma"));
    purposeFont.setPointSize(12);
    purpose->setFont(purposeFont);
    purpose->setWordWrap(true);
    purpose->setGeometry(224, 38, 123, 64);

    auto *version = new QLabel(tr("Verzija 1.2"), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    version->setGeometry(224, 104, 150, 18);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Raised);
    line->setGeometry(224, 126, 150, 4);

    auto *ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("btnOK"));
    ok->setGeometry(247, 140, 105, 33);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
