// The module that joins PDFs with QPDF (see parallel/PdfJoin.h): QPDF reads
// each PDF, and its pages go out at once, renumbered, as this writes them.
#include "parallel/PdfJoin.h"

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjGen.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <cstdio>
#include <deque>
#include <map>
#include <string>
#include <vector>

namespace {

// The whole's own objects: the catalogue, the page tree and the document
// information; those of the PDFs added come after them.
constexpr int Catalog = 1;
constexpr int PageTree = 2;
constexpr int Info = 3;

class TQpdfJoin : public TPdfJoin {
public:
    explicit TQpdfJoin(TWrite write) : m_write(std::move(write)), m_offsets(Info + 1, 0)
    {
        put("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
    }

    void Add(std::FILE *file, const std::string &description) override
    {
        QPDF part;
        part.setSuppressWarnings(true);
        part.processFile(description.c_str(), file, true);
        QPDFPageDocumentHelper helper(part);
        helper.pushInheritedAttributesToPage();
        // Each object of the PDF under its number in the whole; its page
        // tree is the whole's.
        std::map<QPDFObjGen, int> numbers;
        std::deque<QPDFObjectHandle> waiting;
        numbers[part.getRoot().getKey("/Pages").getObjGen()] = PageTree;
        const auto numberOf = [&](QPDFObjectHandle object) {
            const auto [found, added] = numbers.try_emplace(object.getObjGen(), int(m_offsets.size()));
            if (added) {
                m_offsets.push_back(0);
                waiting.push_back(object);
            }
            return found->second;
        };
        for (QPDFPageObjectHelper &page : helper.getAllPages())
            m_pages.push_back(numberOf(page.getObjectHandle()));
        while (!waiting.empty()) {
            QPDFObjectHandle object = waiting.front();
            waiting.pop_front();
            writeObject(numbers.at(object.getObjGen()), object, numberOf);
        }
        if (m_info.empty()) {
            QPDFObjectHandle info = part.getTrailer().getKey("/Info");
            m_info = info.isDictionary() ? direct(info) : "<< >>";
        }
    }

    void Finish() override
    {
        std::string kids;
        for (int page : m_pages)
            kids += std::to_string(page) + " 0 R\n";
        begin(PageTree);
        put("<< /Type /Pages /Kids [\n" + kids + "] /Count " + std::to_string(m_pages.size()) + " >>\nendobj\n");
        begin(Catalog);
        put("<< /Type /Catalog /Pages " + std::to_string(PageTree) + " 0 R >>\nendobj\n");
        begin(Info);
        put(m_info + "\nendobj\n");
        const long long xref = m_written;
        std::string table = "xref\n0 " + std::to_string(m_offsets.size()) + "\n0000000000 65535 f \n";
        char entry[24];
        for (std::size_t n = 1; n < m_offsets.size(); ++n) {
            std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", m_offsets[n]);
            table += entry;
        }
        put(table + "trailer\n<< /Size " + std::to_string(m_offsets.size()) + " /Root " + std::to_string(Catalog)
            + " 0 R /Info " + std::to_string(Info) + " 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n");
    }

private:
    void put(const std::string &text)
    {
        m_write(text.data(), text.size());
        m_written += static_cast<long long>(text.size());
    }

    void begin(int number)
    {
        m_offsets[std::size_t(number)] = m_written;
        put(std::to_string(number) + " 0 obj\n");
    }

    // An object written out whole, a reference to another by its number
    // in the whole (numberOf gives it, and writes it later).
    template <class NumberOf>
    static std::string value(QPDFObjectHandle object, NumberOf &numberOf)
    {
        if (object.isIndirect())
            return std::to_string(numberOf(object)) + " 0 R";
        return contents(object, numberOf);
    }

    // The object itself; a dictionary without the key left out and with
    // the entries added.
    template <class NumberOf>
    static std::string contents(QPDFObjectHandle object, NumberOf &numberOf, const std::string &leftOut = {},
                                const std::string &added = {})
    {
        std::string text;
        switch (object.getTypeCode()) {
        case ot_array:
            text += '[';
            for (int i = 0; i < object.getArrayNItems(); ++i) {
                text += ' ';
                text += value(object.getArrayItem(i), numberOf);
            }
            text += " ]";
            return text;
        case ot_dictionary:
            text += "<<";
            for (const std::string &key : object.getKeys())
                if (key != leftOut) {
                    text += ' ';
                    text += QPDFObjectHandle::newName(key).unparse();
                    text += ' ';
                    text += value(object.getKey(key), numberOf);
                }
            text += added;
            text += " >>";
            return text;
        default:
            return object.unparse();
        }
    }

    // A dictionary of direct values alone (the document information).
    static std::string direct(QPDFObjectHandle dictionary)
    {
        const auto none = [](QPDFObjectHandle) { return 0; };
        std::string text = "<<";
        for (const std::string &key : dictionary.getKeys()) {
            QPDFObjectHandle item = dictionary.getKey(key);
            if (!item.isIndirect() && !item.isArray() && !item.isDictionary()) {
                text += ' ';
                text += QPDFObjectHandle::newName(key).unparse();
                text += ' ';
                text += contents(item, none);
            }
        }
        text += " >>";
        return text;
    }

    // The object under its number: a page in the whole's page tree, a
    // stream with its data as it is, its length that of the data.
    template <class NumberOf>
    void writeObject(int number, QPDFObjectHandle object, NumberOf &numberOf)
    {
        begin(number);
        if (object.isStream()) {
            const std::shared_ptr<Buffer> data = object.getRawStreamData();
            put(contents(object.getDict(), numberOf, "/Length", " /Length " + std::to_string(data->getSize())));
            put("\nstream\n");
            m_write(reinterpret_cast<const char *>(data->getBuffer()), data->getSize());
            m_written += static_cast<long long>(data->getSize());
            put("\nendstream\nendobj\n");
            return;
        }
        if (object.isPageObject())
            put(contents(object, numberOf, "/Parent", " /Parent " + std::to_string(PageTree) + " 0 R"));
        else
            put(contents(object, numberOf));
        put("\nendobj\n");
    }

    TWrite m_write;
    long long m_written = 0;
    std::vector<long long> m_offsets;  // of every object, by number; 0 is none
    std::vector<int> m_pages;
    std::string m_info;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) TPdfJoin *TessavoNewPdfJoin(const TPdfJoin::TWrite &write)
{
    try {
        return new TQpdfJoin(write);
    } catch (...) {
        return nullptr;
    }
}
