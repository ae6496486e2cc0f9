// Runs a fuzz target's entry point over the files of the folders given, so
// that the seed corpus and every input that once failed are replayed by the
// normal test run. It fails when no input reached what the target tests: a
// target that writes its input where nothing reads it, or reads it with a
// parser that never takes anything, would fuzz nothing.
#include "FuzzSupport.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QStringList>

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv);
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

int main(int argc, char **argv)
{
    QStringList folders;
    for (int i = 1; i < argc; ++i)
        folders << QString::fromLocal8Bit(argv[i]);
    int one = 1;
    LLVMFuzzerInitialize(&one, &argv);
    int inputs = 0;
    int reached = 0;
    for (const QString &folder : folders) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            QFile file(it.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            const QByteArray bytes = file.readAll();
            const int before = FuzzSupport::ReachedCount();
            LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()));
            ++inputs;
            if (FuzzSupport::ReachedCount() > before)
                ++reached;
        }
    }
    std::printf("replayed %d inputs, %d of them reached what the target tests\n", inputs, reached);
    return reached > 0 ? 0 : 1;
}
