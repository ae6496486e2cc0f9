// The INI reader and writer: any bytes parse, and what is written parses
// back to the same values.
#include "FuzzSupport.h"

#include "core/IniFile.h"
#include "core/TextFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text =
        TextFile::Decode(QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    IniDocument doc = IniDocument::Parse(text);
    const QStringList sections = doc.SectionNames();
    for (const QString &section : sections)
        for (const IniEntry &e : doc.SectionEntries(section)) {
            (void)doc.ReadString(section, e.Key);
            FuzzSupport::Reached();
        }
    doc.WriteString(QStringLiteral("SETTINGS"), QStringLiteral("Style"), QStringLiteral("1"));
    if (!sections.isEmpty())
        doc.DeleteKey(sections.first(), QStringLiteral("1"));
    const IniDocument again = IniDocument::Parse(doc.Text());
    if (again.ReadString(QStringLiteral("settings"), QStringLiteral("STYLE")) != QStringLiteral("1"))
        std::abort();  // a write that does not read back
    return 0;
}
