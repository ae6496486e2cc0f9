#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "core/NumberFormat.h"
#include "core/Paths.h"

#include <QApplication>
#include <QLocale>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tessavo"));
    Numbers::SetFormat(NumberFormat::FromLocale(QLocale::system()));
    LoadCatalogue(CataloguePaths::ForProgram(QApplication::applicationFilePath()));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Tessavo"));
    window.resize(AppSettings.FormWidth, AppSettings.FormHeight);
    window.show();
    return app.exec();
}
