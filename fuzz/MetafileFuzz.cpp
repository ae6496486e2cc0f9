// Windows metafiles as Data/ may hold them, damaged or made up: converting
// one never crashes, and what is drawn of the result names nothing outside
// the picture.
#include "FuzzSupport.h"

#include "graphics/Metafile.h"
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
    const auto svg = Metafile::ToSvg(bytes);
    if (!svg)
        return 0;
    FuzzSupport::Reached();
    QXmlStreamReader xml(PictureFile::SelfContained(*svg));
    while (!xml.atEnd())
        if (xml.readNext() == QXmlStreamReader::DTD)
            std::abort();  // a declaration could name outside entities
    return 0;
}
