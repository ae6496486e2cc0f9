#pragma once

#include <QByteArray>
#include <QString>

// Shared set-up of the fuzz targets: an offscreen GUI application, a
// catalogue folder on a RAM disk when there is one, and writing the input
// as a file there.
namespace FuzzSupport {

void Initialize(int *argc, char ***argv);
// The folder that holds tessavo.ini and Data/.
QString Folder();
// Writes the input to a file below the folder and returns its path.
QString WriteInput(const QString &relativePath, const uint8_t *data, size_t size);

}  // namespace FuzzSupport
