// Pictures as Data/ may hold them: whatever the bytes, what is drawn of an
// SVG names nothing outside the file itself.
#include "FuzzSupport.h"

#include "graphics/PictureFile.h"

#include <QXmlStreamReader>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    FuzzSupport::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    // Whatever comes out, read as XML as Qt's SVG reader would, holds no
    // declaration and no reference out of the file.
    QXmlStreamReader xml(PictureFile::SelfContained(bytes));
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::DTD || xml.tokenType() == QXmlStreamReader::EntityReference)
            std::abort();  // declarations could name outside entities
        if (xml.tokenType() != QXmlStreamReader::StartElement)
            continue;
        FuzzSupport::Reached();
        for (const QXmlStreamAttribute &a : xml.attributes()) {
            const QStringView value = a.value().trimmed();
            if (a.name() == QLatin1String("href") && !value.startsWith(u'#')
                && !value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive))
                std::abort();  // a reference out of the file was kept
        }
    }
    return 0;
}
