#include "app/Looks.h"
#include "app/MainForm.h"
#include "app/SplashForm.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "core/Language.h"
#include "core/Messages.h"
#include "core/NumberFormat.h"
#include "core/Paths.h"

#include <QApplication>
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
    QString error;
    const bool loaded = LoadCatalogue(paths, LoadMode::ReadWrite, &error);
    // The language is one of the catalogue's settings.
    InstallLanguage(LanguageFromKey(AppSettings.Language));
    if (!loaded)
        ShowMessage(nullptr, QCoreApplication::translate("main", "Nije moguće pročitati katalog %1: %2")
                                 .arg(paths.CatalogFile, error));
    if (AppSettings.StyleIx == 1 || AppSettings.StyleIx == 2)
        Looks::Apply(AppSettings.StyleIx);

    {
        TfrmSplash splash;
        splash.exec();
    }
    TfrmMain window;
    window.show();
    return app.exec();
}
