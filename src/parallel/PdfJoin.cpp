/*
 * Looks up the factory function in the QPDF module and wraps what it makes in a pointer the caller
 * owns, or gives the reason for none.
 */
#include "parallel/PdfJoin.h"

#include "core/ProgramModule.h"

namespace {

// The module, loaded once.
struct TModule {
    TNewPdfJoin *New = nullptr;
    QString Error;
};

TModule load()
{
    TModule module;
    module.New =
        ProgramModuleFunction<TNewPdfJoin>(QStringLiteral("tessavo-pdf-join.so"), NewPdfJoinSymbol, &module.Error);
    return module;
}

}  // namespace

std::unique_ptr<TPdfJoin> NewPdfJoin(const TPdfJoin::TWrite &write, QString *error)
{
    // A failed load is kept too: later calls do not try again and report the same reason.
    static const TModule module = load();
    std::unique_ptr<TPdfJoin> join(module.New ? module.New(write) : nullptr);
    if (!join && error)
        *error = module.New ? QStringLiteral("QPDF does not start") : module.Error;
    return join;
}
