// Legacy Excel workbooks, through FreeXL and the records read beside it.
#include "FuzzSupport.h"
#include "WorkbookFuzz.h"

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    WorkbookFuzz::ReadAndCheck(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    return 0;
}
