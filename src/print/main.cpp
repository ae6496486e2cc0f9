#include "core/Language.h"
#include "core/NumberFormat.h"
#include "print/PrintCommand.h"

#include <QGuiApplication>
#include <QLocale>

#include <cstdio>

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
    QGuiApplication app(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tessavo"));
    Numbers::SetFormat(NumberFormat::FromLocale(QLocale::system()));
    // What the sheets and designs report follows the desktop's language.
    if (LanguageOfLocale(QLocale::system()) == TLanguage::English)
        InstallLanguage(TLanguage::English);
    QStringList arguments = QGuiApplication::arguments();
    arguments.removeFirst();
    return RunPrintCommand(arguments, stdout, stderr);
}
