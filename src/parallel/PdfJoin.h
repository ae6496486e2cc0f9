#pragma once

#include <QString>

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

// PDFs joined page after page into one, by QPDF, which lives in a module
// of its own (tessavo-pdf-join.so, beside the program or in libexec/tessavo)
// loaded the first time pages are joined: a run that joins none loads
// neither QPDF nor what it needs.
class TPdfJoin {
public:
    virtual ~TPdfJoin() = default;
    // Adds the pages of the PDF that the file holds, read from its start,
    // after those added before; the join closes the file when it goes. The
    // first PDF's document information (title, creator) is the whole's.
    // Throws std::exception where the file does not read as a PDF.
    virtual void Add(std::FILE *file, const std::string &description) = 0;
    // Writes the whole through write, every stream as its file holds it.
    // Throws std::exception where write throws or a file no longer reads.
    virtual void Write(const std::function<void(const char *bytes, std::size_t length)> &write) = 0;
};

// A new join; nullptr, with the reason in *error, where the module cannot
// be loaded.
std::unique_ptr<TPdfJoin> NewPdfJoin(QString *error);

// What the module gives the program: a new join, or nullptr where QPDF
// fails to start.
using TNewPdfJoin = TPdfJoin *();
inline constexpr const char *NewPdfJoinSymbol = "TessavoNewPdfJoin";
