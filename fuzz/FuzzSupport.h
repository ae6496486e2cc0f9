#pragma once

#include <QByteArray>
#include <QString>

// Shared set-up of the fuzz targets: an offscreen GUI application, a
// catalogue folder on a RAM disk when there is one, writing the input as a
// file there, and counting the inputs that reached what a target tests.
namespace FuzzSupport {

void Initialize(int *argc, char ***argv);
// The folder that holds tessavo.ini and Data/.
QString Folder();
// Writes the input to a file below the folder, making the folders it
// needs, and returns its path. A write that fails aborts: a target that
// fuzzed a file it never wrote would test nothing.
QString WriteInput(const QString &relativePath, const uint8_t *data, size_t size);

// A target calls this when its input parsed into something (an entry, a
// record, a picture), so that the replay of the seeds can tell that the
// target reaches the code it tests.
void Reached();
// How many times Reached() has been called.
int ReachedCount();

}  // namespace FuzzSupport
