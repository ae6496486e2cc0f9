// tessavo-print: answers what draws nothing (--help, --version, --list,
// argument errors) with QtCore alone, and hands every command that draws
// pages to the module tessavo-print-pages.so, which loads what drawing
// needs into this process.
#include "catalogue/Catalogue.h"
#include "core/Paths.h"
#include "core/ProgramModule.h"
#include "print/PagesModule.h"
#include "print/PrintOptions.h"
#include "print/ProgramSetup.h"
#include "print/SheetList.h"
#include "print/WatchedFolder.h"

#include <QCoreApplication>
#include <QFile>

#include <cstring>
#include <vector>

namespace {

// This program's own file, whatever it was started as.
QString ownPath() { return QFile::symLinkTarget(QStringLiteral("/proc/self/exe")); }

// Runs the drawing module with the same arguments; without --catalog, with
// the catalogue beside this program.
int drawPages(int argc, char *argv[], const PrintOptions *options)
{
    QString error;
    auto *run = ProgramModuleFunction<TPrintPages>(QLatin1String(PagesModule), PrintPagesSymbol, &error);
    if (!run)
        return PrintFailure(stderr, Failed, error);
    QByteArray folder;
    std::vector<char *> arguments{argv[0]};
    if (options && options->Catalog.isEmpty()) {
        QCoreApplication::setApplicationName(QStringLiteral("Tessavo"));
        folder = QFile::encodeName(CataloguePaths::ForProgram(ownPath(), QStringLiteral("tessavo")).Folder);
        arguments.insert(arguments.end(), {const_cast<char *>("--catalog"), folder.data()});
    }
    arguments.insert(arguments.end(), argv + 1, argv + argc);
    const int count = int(arguments.size());
    arguments.push_back(nullptr);
    return run(count, arguments.data());
}

}  // namespace

int main(int argc, char *argv[])
{
    SetUpMessages();
    // A job of a watched folder, which its watcher (this program, drawing)
    // starts with the options it checked.
    if (argc > 1 && std::strcmp(argv[1], WatchedJobArgument) == 0)
        return drawPages(argc, argv, nullptr);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    PrintOptions options;
    if (const auto status = ParseOrAnswer(arguments, options, stdout, stderr))
        return *status;
    if (!options.List)
        return drawPages(argc, argv, &options);
    QCoreApplication app(argc, argv);
    FollowTheDesktop();
    TCatalogue catalogue;
    if (const auto status = LoadPrintCatalogue(catalogue, options, stderr))
        return *status;
    return ListSheets(catalogue, stdout);
}
