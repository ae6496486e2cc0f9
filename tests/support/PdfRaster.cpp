#include "support/PdfRaster.h"

#include <QFileInfo>
#include <QProcess>

QImage RasterisePdf(const QString &pdfPath, int dpi)
{
    const QString prefix = pdfPath + QStringLiteral(".raster");
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdfPath,
             prefix});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return QImage();
    return QImage(prefix + QStringLiteral(".png"));
}
