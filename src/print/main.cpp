// tessavo-print: answers what draws nothing (--help, --version, --list,
// argument errors) with QtCore alone, and hands every command that draws
// pages to tessavo-print-pages, which loads what drawing needs.
#include "catalogue/Catalogue.h"
#include "core/Paths.h"
#include "print/PrintOptions.h"
#include "print/ProgramSetup.h"
#include "print/SheetList.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>

#include <unistd.h>

namespace {

// This program's own file, whatever it was started as.
QString ownPath() { return QFile::symLinkTarget(QStringLiteral("/proc/self/exe")); }

// The drawing program: beside this one in the build, in libexec when
// installed; never looked for on the PATH.
QString drawingProgram()
{
    const QString folder = QFileInfo(ownPath()).absolutePath();
    for (const QString &candidate : {folder + QStringLiteral("/tessavo-print-pages"),
                                     folder + QStringLiteral("/../libexec/tessavo/tessavo-print-pages")})
        if (QFileInfo(candidate).isExecutable())
            return candidate;
    return QString();
}

// Runs the drawing program in this process's place with the same arguments;
// without --catalog, with the catalogue beside this program.
int drawPages(int argc, char *argv[], const PrintOptions &options)
{
    const QString program = drawingProgram();
    if (program.isEmpty())
        return PrintFailure(stderr, Failed, QStringLiteral("cannot find tessavo-print-pages beside %1").arg(ownPath()));
    const QByteArray path = QFile::encodeName(program);
    QByteArray folder;
    std::vector<char *> arguments{const_cast<char *>(path.constData())};
    if (options.Catalog.isEmpty()) {
        QCoreApplication::setApplicationName(QStringLiteral("Tessavo"));
        folder = QFile::encodeName(CataloguePaths::ForProgram(ownPath(), QStringLiteral("tessavo")).Folder);
        arguments.insert(arguments.end(), {const_cast<char *>("--catalog"), folder.data()});
    }
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    arguments.push_back(nullptr);
    ::execv(path.constData(), arguments.data());
    return PrintFailure(
        stderr, Failed,
        QStringLiteral("cannot start %1: %2").arg(program, QString::fromLocal8Bit(std::strerror(errno))));
}

}  // namespace

int main(int argc, char *argv[])
{
    SetUpMessages();
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    PrintOptions options;
    if (const auto status = ParseOrAnswer(arguments, options, stdout, stderr))
        return *status;
    if (!options.List)
        return drawPages(argc, argv, options);
    QCoreApplication app(argc, argv);
    FollowTheDesktop();
    TCatalogue catalogue;
    if (const auto status = LoadPrintCatalogue(catalogue, options, stderr))
        return *status;
    return ListSheets(catalogue, stdout);
}
