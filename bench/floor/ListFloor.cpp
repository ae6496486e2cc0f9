// The least tessavo-print --list costs on a catalogue: a QtCore program that
// opens and reads the catalogue file and every sheet's layout file, and
// writes one line. The list is measured against it.
//   tessavo_list_floor FOLDER
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

namespace {

// The bytes of the file, read whole.
long long readAll(const QByteArray &path)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return 0;
    static char buffer[1 << 16];
    long long bytes = 0;
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes += n;
    ::close(fd);
    return bytes;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fputs("usage: tessavo_list_floor FOLDER\n", stderr);
        return 1;
    }
    const QString folder = QFile::decodeName(argv[1]);
    long long bytes = readAll(QFile::encodeName(folder + QStringLiteral("/tessavo.ini")));
    const QDir data(folder + QStringLiteral("/Data"));
    const QStringList layouts = data.entryList({QStringLiteral("QR_*.def")}, QDir::Files);
    for (const QString &name : layouts)
        bytes += readAll(QFile::encodeName(data.filePath(name)));
    std::printf("%lld bytes in %lld files\n", bytes, static_cast<long long>(layouts.size()) + 1);
    return 0;
}
