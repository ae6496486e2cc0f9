// Office Open XML workbooks: a whole one, or the parts of one (a sheet's
// cells, shared strings, number formats, a second sheet's cells, split by
// the byte 0x1E) that the target packs itself, so that the fuzzer reaches
// the XML past the zip's checksums.
#include "FuzzSupport.h"
#include "WorkbookFuzz.h"

#include "support/Workbooks.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WorkbookFuzz::ReadWholeOrPacked(data, size, [](const QList<QByteArray> &parts) {
        return MakeXlsx({{QStringLiteral("List1"), parts.value(0)}, {QStringLiteral("List2"), parts.value(3)}},
                        parts.value(1), parts.value(2), {164, 165, 166, 10, 49, 14, 2, 4, 9});
    });
    return 0;
}
