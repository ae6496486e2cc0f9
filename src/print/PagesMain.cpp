// tessavo-print-pages: the commands of tessavo-print that draw pages, which
// tessavo-print hands over with its arguments.
#include "graphics/Screen.h"
#include "print/PrintCommand.h"
#include "print/ProgramSetup.h"
#include "print/WatchedFolder.h"

#include <QGuiApplication>

int main(int argc, char *argv[])
{
    SetUpMessages();
    // Needs no display: pages are drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    FollowTheDesktop();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // A job of a watched folder asks its watcher before it prints.
    if (arguments.value(0) == QLatin1String(WatchedJobArgument)) {
        arguments.removeFirst();
        return RunPrintCommand(arguments, stdout, stderr, AskWatcherToPrint);
    }
    return RunPrintCommand(arguments, stdout, stderr);
}
