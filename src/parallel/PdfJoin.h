#pragma once

#include <QString>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// PDFs joined page after page into one as they come, by QPDF, which lives
// in a module of its own (tessavo-pdf-join.so, beside the program or in
// libexec/tessavo) loaded the first time pages are joined: a run that
// joins none loads neither QPDF nor what it needs.
//
// Each PDF added is read, and its pages with all that they use written out
// at once under numbers of the whole, every stream as the PDF holds it;
// then it is let go. What the join keeps for each page is its number, so
// that a print of thousands of pages joins in little memory.
class TPdfJoin {
public:
    // Where the whole goes, piece after piece; it throws where it cannot
    // take them.
    using TWrite = std::function<void(const char *bytes, std::size_t length)>;

    virtual ~TPdfJoin() = default;
    // Adds the pages of the PDF that the file holds, read from its start,
    // after those added before, and closes the file. The first PDF's
    // document information (title, creator, ...) is the whole's. Throws
    // std::exception where the file does not read as a PDF or write throws.
    virtual void Add(std::FILE *file, const std::string &description) = 0;
    // Writes the end of the whole: its page tree, catalogue, document
    // information and cross-reference table.
    virtual void Finish() = 0;
};

// A new join writing through write; nullptr, with the reason in *error,
// where the module cannot be loaded.
std::unique_ptr<TPdfJoin> NewPdfJoin(const TPdfJoin::TWrite &write, QString *error);

// What the module gives the program: a new join, or nullptr where QPDF
// fails to start.
using TNewPdfJoin = TPdfJoin *(const TPdfJoin::TWrite &write);
inline constexpr const char *NewPdfJoinSymbol = "TessavoNewPdfJoin";
