#include "app/Looks.h"
#include "app/MainForm.h"
#include "app/SplashForm.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "core/Language.h"
#include "core/NumberFormat.h"
#include "core/Paths.h"
#include "widgets/Messages.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // No display name: Qt would add it to every window's title ("Tessavo by
    // Korvane — Tessavo"); message boxes take the application name.
    QApplication::setApplicationName(QStringLiteral("Tessavo"));
    QApplication::setDesktopFileName(QStringLiteral("tessavo"));
    Numbers::SetFormat(NumberFormat::FromLocale(QLocale::system()));
    Looks::RememberPlatformLook();

    const CataloguePaths paths = CataloguePaths::ForProgram(QApplication::applicationFilePath());
    // Where the program's folder cannot be written the catalogue is kept
    // elsewhere: said when that catalogue is new, and whenever one beside
    // the program is left unread.
    const bool elsewhere = !paths.UnwritableProgramFolder.isEmpty()
        && (!QFileInfo::exists(paths.CatalogFile) || QFileInfo::exists(paths.CatalogueBesideProgram));
    TCatalogue catalogue;
    QString error;
    const bool loaded = LoadCatalogue(catalogue, paths, LoadMode::ReadWrite, &error);
    // The language is one of the catalogue's settings.
    InstallLanguage(LanguageFromKey(catalogue.Settings.Language));
    if (!loaded)
        ShowMessage(
            nullptr,
            QCoreApplication::translate("main", "Nije moguće pročitati katalog %1: %2").arg(paths.CatalogFile, error));
    if (elsewhere)
        ShowMessage(
            nullptr,
            QCoreApplication::translate("main",
                                        "U mapu programa %1 ne može se pisati, pa se katalog "
                                        "čuva u mapi %2.")
                .arg(QDir::toNativeSeparators(paths.UnwritableProgramFolder), QDir::toNativeSeparators(paths.Folder)));
    if (catalogue.Settings.StyleIx == 1 || catalogue.Settings.StyleIx == 2)
        Looks::Apply(catalogue.Settings.StyleIx);

    {
        TfrmSplash splash;
        splash.exec();
    }
    TfrmMain window(catalogue);
    window.show();
    return app.exec();
}
