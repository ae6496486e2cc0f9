// tessavo-print-pages.so: the commands of tessavo-print that draw pages,
// which tessavo-print hands over with its arguments.
#include "graphics/Screen.h"
#include "print/PagesModule.h"
#include "print/PrintCommand.h"
#include "print/ProgramSetup.h"
#include "print/WatchedFolder.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <type_traits>

extern "C" __attribute__((visibility("default"))) int TessavoPrintPages(int argc, char *argv[])
{
    static_assert(std::is_same_v<decltype(TessavoPrintPages), TPrintPages>);
    SetUpMessages();
    // Needs no display: pages are drawn off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    FollowTheDesktop();
    QStringList arguments = QCoreApplication::arguments();
    arguments.removeFirst();
    // A job of a watched folder asks its watcher before it prints.
    const bool watchedJob = arguments.value(0) == QLatin1String(WatchedJobArgument);
    if (watchedJob)
        arguments.removeFirst();
    const int status = RunPrintCommand(arguments, stdout, stderr, watchedJob ? AskWatcherToPrint : nullptr);
    // What the command wrote is closed, synced where it is a file, and its
    // threads are joined; what is left is memory, the fonts and Qt's
    // platform, which the system takes back at once and their destructors
    // would take a millisecond and more to free.
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(status);
}
