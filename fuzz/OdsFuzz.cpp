// OpenDocument spreadsheets: a whole one, or its automatic styles and
// tables (split by the byte 0x1E), which the target packs itself, so that
// the fuzzer reaches the XML past the zip's checksums.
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
    WorkbookFuzz::ReadWholeOrPacked(
        data, size, [](const QList<QByteArray> &parts) { return MakeOds(parts.value(0), parts.value(1)); });
    return 0;
}
