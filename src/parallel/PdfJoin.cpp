#include "parallel/PdfJoin.h"

#include <QFile>
#include <QFileInfo>

#include <dlfcn.h>

namespace {

// The module, once: beside this program (tessavo-print-pages, in the build
// and in libexec/tessavo), or in the libexec folder of a program in bin/.
struct TModule {
    TNewPdfJoin *New = nullptr;
    QString Error;
};

TModule load()
{
    const QString folder = QFileInfo(QFile::symLinkTarget(QStringLiteral("/proc/self/exe"))).absolutePath();
    QString error = QStringLiteral("cannot find tessavo-pdf-join.so beside %1").arg(folder);
    for (const QString &candidate : {folder + QStringLiteral("/tessavo-pdf-join.so"),
                                     folder + QStringLiteral("/../libexec/tessavo/tessavo-pdf-join.so")}) {
        if (!QFileInfo::exists(candidate))
            continue;
        void *module = ::dlopen(QFile::encodeName(candidate).constData(), RTLD_LAZY | RTLD_LOCAL);
        if (!module)
            return {nullptr, QStringLiteral("cannot load %1: %2").arg(candidate, QString::fromLocal8Bit(::dlerror()))};
        if (auto *make = reinterpret_cast<TNewPdfJoin *>(::dlsym(module, NewPdfJoinSymbol)))
            return {make, QString()};
        error = QStringLiteral("%1 makes no join").arg(candidate);
    }
    return {nullptr, error};
}

}  // namespace

std::unique_ptr<TPdfJoin> NewPdfJoin(const TPdfJoin::TWrite &write, QString *error)
{
    static const TModule module = load();
    std::unique_ptr<TPdfJoin> join(module.New ? module.New(write) : nullptr);
    if (!join && error)
        *error = module.New ? QStringLiteral("QPDF does not start") : module.Error;
    return join;
}
