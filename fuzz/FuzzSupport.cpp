/*
 * Prepares the process a fuzz target runs in and puts its inputs on disk. Initialize comes first:
 * it chooses the folder that Folder and WriteInput then build on. The folder and the count are
 * plain globals without locking.
 */
#include "FuzzSupport.h"

#include "core/NumberFormat.h"
#include "graphics/Screen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

namespace FuzzSupport {

namespace {
QString folder;
int reached = 0;
}  // namespace

void Initialize(int *argc, char ***argv)
{
    // Set before the application object is built, because Qt picks its platform plugin in that
    // constructor.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.warning=false");
    // Lives until the process ends: destroying it after Qt's own statics at
    // exit would crash.
    new QGuiApplication(*argc, *argv);
    Numbers::SetFormat(NumberFormat{QLatin1Char(','), QLatin1Char('.')});
    Screen::SetPixelsPerInch(96);
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath();
    // The process id keeps targets running side by side out of each other's files.
    folder = base + QStringLiteral("/tessavo-fuzz-%1").arg(QCoreApplication::applicationPid());
    QDir().mkpath(folder + QStringLiteral("/Data"));
    // Skipped on abort, so a failing input's files stay behind.
    std::atexit([] { QDir(folder).removeRecursively(); });
}

QString Folder() { return folder; }

QString WriteInput(const QString &relativePath, const uint8_t *data, size_t size)
{
    const QString path = folder + QLatin1Char('/') + relativePath;
    QFile f(path);
    // The flush brings out errors that buffered writing would otherwise hide until close.
    if (!QDir().mkpath(QFileInfo(path).absolutePath()) || !f.open(QIODevice::WriteOnly | QIODevice::Truncate)
        || f.write(reinterpret_cast<const char *>(data), qint64(size)) != qint64(size) || !f.flush()) {
        std::fprintf(stderr, "cannot write the input to %s: %s\n", qPrintable(path), qPrintable(f.errorString()));
        std::abort();
    }
    return path;
}

void Reached() { ++reached; }

int ReachedCount() { return reached; }

}  // namespace FuzzSupport
