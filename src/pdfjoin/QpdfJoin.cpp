// The module that joins PDFs with QPDF (see parallel/PdfJoin.h).
#include "parallel/PdfJoin.h"

#include <qpdf/Pl_Function.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <memory>
#include <vector>

namespace {

// Each PDF added is read when it comes and its pages added in order; its
// streams are read from its file when the whole is written, so each stays
// open until then.
class TQpdfJoin : public TPdfJoin {
public:
    TQpdfJoin()
    {
        m_out.setSuppressWarnings(true);
        m_out.emptyPDF();
    }

    void Add(std::FILE *file, const std::string &description) override
    {
        auto part = std::make_unique<QPDF>();
        part->setSuppressWarnings(true);
        part->processFile(description.c_str(), file, true);
        QPDFPageDocumentHelper pages(m_out);
        for (QPDFPageObjectHelper &page : QPDFPageDocumentHelper(*part).getAllPages())
            pages.addPage(page, false);
        if (m_parts.empty()) {
            QPDFObjectHandle info = part->getTrailer().getKey("/Info");
            if (info.isDictionary())
                m_out.getTrailer().replaceKey(
                    "/Info", info.isIndirect() ? m_out.copyForeignObject(info) : m_out.makeIndirectObject(info));
        }
        m_parts.push_back(std::move(part));
    }

    void Write(const std::function<void(const char *, std::size_t)> &write) override
    {
        Pl_Function out("output", nullptr, [&write](unsigned char const *bytes, size_t length) {
            write(reinterpret_cast<const char *>(bytes), length);
        });
        QPDFWriter writer(m_out);
        writer.setOutputPipeline(&out);
        writer.setDecodeLevel(qpdf_dl_none);
        writer.setCompressStreams(false);
        writer.setMinimumPDFVersion("1.4");
        writer.write();
    }

private:
    QPDF m_out;
    std::vector<std::unique_ptr<QPDF>> m_parts;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) TPdfJoin *TessavoNewPdfJoin()
{
    try {
        return new TQpdfJoin();
    } catch (...) {
        return nullptr;
    }
}
