#pragma once

#include "catalogue/Dimension.h"
#include "catalogue/PrinterCalibration.h"
#include "catalogue/Quire.h"
#include "catalogue/Sticky.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"
#include "core/Paths.h"
#include "core/TextFile.h"

#include <QSize>

#include <cstdint>
#include <memory>
#include <vector>

// A list that owns its records: removing a record destroys it. Records are
// held by pointer, so references to them stay valid while the list grows.
template <class T>
using TOwningList = std::vector<std::unique_ptr<T>>;

struct TSettings {
    std::int32_t StyleIx = 0;      // 0 White (the platform's look), 1 Blue, 2 Dark
    std::int32_t FormWidth = 900;  // client size of the main window
    std::int32_t FormHeight = 600;
    // The language chosen in the Program menu ("hr", "en"); empty follows
    // the desktop.
    QString Language{};
    // The highest identifiers ever handed out, so that a deleted design's or
    // sheet's id is never given again ("LastStickyID", "LastQuireID").
    std::int64_t LastStickyID = 0;
    std::int64_t LastQuireID = 0;
    // The sizes the designer and the sheet editor were last left at; empty
    // until one is closed ("DesignerWidth", "DesignerHeight",
    // "SheetEditorWidth", "SheetEditorHeight").
    QSize DesignerSize{};
    QSize SheetEditorSize{};
    // The symbology last chosen for a code in the designer, by its key in
    // the design files ("EAN13"), which new codes start as; empty until
    // one is chosen, when they start as EAN-13 ("CodeSymbology").
    QString CodeSymbology{};
    // Whether this program has written the catalogue's designs or sheets:
    // its file carries either mark above. A catalogue that only the
    // original Windows program wrote reads as that program read it.
    bool Marked = false;
};

// The catalogue a program works on: its sizes, designs and sheets, its
// settings, the printers' calibrations, and where its files live. Filled
// by LoadCatalogue and changed by the writers of CatalogueStore.h; whoever
// reads or changes it is handed it.
class TCatalogue {
public:
    TOwningList<TDimension> Dimensions;
    TOwningList<TSticky> Stickies;
    TOwningList<TQuire> Quires;
    TSettings Settings;
    std::vector<TPrinterCalibration> Calibrations;
    std::unique_ptr<IniFile> File;
    CataloguePaths Paths;
    // The number format the catalogue file is written in: the decimal
    // separator its sizes were found with, or the regional one for a new
    // file. Every line written goes out in it, so a file never mixes the
    // two separators.
    NumberFormat Format;
    // The encoding and line ends of the catalogue file as it was loaded
    // (see FileForms.h); UTF-8 with LF for a new one.
    TextFile::TTextForm TextForm;

    // The first design of the id, or of the size; nullptr when there is none.
    TSticky *FindStickyById(const QString &id) const;
    TSticky *FindStickyByDim(const TDimension *dimension) const;
    // The first size whose caption (in the regional format) equals the text
    // exactly, or nullptr.
    TDimension *FindDimension(const QString &caption) const;
    // The position of this very record in Dimensions, or -1.
    int DimensionIndex(const TDimension *dimension) const;
    // One more than the largest numeric identifier in the list, in the
    // catalogue file as it is now, among the files of Data/ or ever handed
    // out (at least 1); at the limit of the type, the smallest free one
    // from 2.
    QString NextStickyID() const;
    QString NextQuireID() const;
    // Rectangles before circles; rectangles by width then height, circles by
    // diameter, all ascending.
    void SortDimensions();

    // Data/STK_<padded id>.def and Data/QR_<padded id>.def.
    QString StickyDefFileName(const QString &stickyId) const;
    QString QuireDefFileName(const QString &quireId) const;
};

// A size caption as it would read with a decimal point: the same key for
// "70,00 x 37,00" and "70.00 x 37.00", so that a caption written under any
// regional format finds its size by value.
QString CaptionKey(const QString &caption);

// Why a design or a sheet cannot be saved with this name and size ("Ime je
// obavezno!" for a blank name, one holding ";" would not read back, and a
// size is needed), or an empty text when it can.
QString EntryProblem(const QString &name, bool hasSize);

// Puts a saved entry into its list: over the record at index, or at the end
// for a new one (index -1).
template <class T>
void CommitEntry(TOwningList<T> &list, int index, const T &edited)
{
    if (index >= 0 && index < int(list.size()))
        *list[index] = edited;
    else
        list.push_back(std::make_unique<T>(edited));
}

// "12" -> "000012": identifiers in file names are at least six characters.
QString PaddedID(const QString &id);
