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
    // The paper sizes that products name, as the database has them beside
    // its product files: without them no product would be usable.
    const char papers[] = "<Glabels-paper-sizes>\n"
                          "  <Paper-size id=\"A4\" _name=\"A4\" width=\"210mm\" height=\"297mm\"/>\n"
                          "  <Paper-size id=\"US-Letter\" _name=\"US Letter\" width=\"8.5in\" height=\"11in\"/>\n"
                          "</Glabels-paper-sizes>\n";
    FuzzSupport::WriteInput(QStringLiteral("products/paper-sizes.xml"), reinterpret_cast<const uint8_t *>(papers),
                            sizeof papers - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path = FuzzSupport::WriteInput(QStringLiteral("products/own-templates.xml"), data, size);
    for (const TLabelProduct &product : ReadLabelProducts({QFileInfo(path).absolutePath()})) {
        if (!ProductUnusableReason(product).isEmpty())
            continue;
        FuzzSupport::Reached();
        const TProductSheet sheet = ProductSheet(product);
        if (sheet.Across < 1 || sheet.Down < 1 || sheet.Width <= 0_mm || sheet.Height <= 0_mm || sheet.Left < -0.01_mm
            || sheet.Top < -0.01_mm || sheet.ColumnGap < -0.01_mm || sheet.RowGap < -0.01_mm)
            std::abort();
    }
    return 0;
}
