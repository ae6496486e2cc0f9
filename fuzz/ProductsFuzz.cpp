// Product files of gLabels' database as a user may keep them, damaged or
// made up: reading them never crashes, and every product that is said to be
// usable becomes a sheet whose labels lie on the page.
#include "FuzzSupport.h"

#include "products/LabelProducts.h"

#include <QFileInfo>

#include <cstdlib>

using namespace Units::Literals;

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::WriteInput(QStringLiteral("products/own-templates.xml"), data, size);
    for (const TLabelProduct &product : ReadLabelProducts({QFileInfo(path).absolutePath()})) {
        if (!ProductUnusableReason(product).isEmpty())
            continue;
        const TProductSheet sheet = ProductSheet(product);
        if (sheet.Across < 1 || sheet.Down < 1 || sheet.Width <= 0_mm || sheet.Height <= 0_mm || sheet.Left < -0.01_mm
            || sheet.Top < -0.01_mm || sheet.ColumnGap < -0.01_mm || sheet.RowGap < -0.01_mm)
            std::abort();
    }
    return 0;
}
