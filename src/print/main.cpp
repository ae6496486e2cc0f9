#include "core/Language.h"
#include "core/NumberFormat.h"
#include "print/PrintCommand.h"

#include <QGuiApplication>
#include <QLocale>

#include <cstdio>
#include <memory>

namespace {

// Qt's own notices (missing runtime folders and the like) are not the
// program's: standard error carries only its one line about what failed.
void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "tessavo-print: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char *argv[])
{
    qInstallMessageHandler(quietMessages);
    // Needs no display: pages are drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    // Listing starts faster without the GUI side (fonts, platform plugin).
    const std::unique_ptr<QCoreApplication> app = PrintCommandDraws(arguments)
        ? std::make_unique<QGuiApplication>(argc, argv)
        : std::make_unique<QCoreApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tessavo"));
    Numbers::SetFormat(NumberFormat::FromLocale(QLocale::system()));
    // What the sheets and designs report follows the desktop's language.
    if (LanguageOfLocale(QLocale::system()) == TLanguage::English)
        InstallLanguage(TLanguage::English);
    arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    return RunPrintCommand(arguments, stdout, stderr);
}
