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
// Writes the input to a file below the folder, making the folders it
// needs, and returns its path. A write that fails aborts: a target that
// fuzzed a file it never wrote would test nothing.
QString WriteInput(const QString &relativePath, const uint8_t *data, size_t size);

}  // namespace FuzzSupport
