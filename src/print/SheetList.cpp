#include "print/SheetList.h"

#include "catalogue/Catalogue.h"
#include "catalogue/LayoutFile.h"
#include "core/NumberFormat.h"
#include "print/PrintOptions.h"

#include <algorithm>
#include <optional>
#include <thread>
#include <unordered_map>
#include <vector>

namespace {

// A sheet as the list shows it, from one read of its layout file: the
// cells of its grid that hold a design (of several entries for one cell
// the last one counts), and its paper ("A4", "Letter", "Custom 100 x 150",
// "Roll 57 x 32").
struct TListed {
    qsizetype Filled = 0;
    QString Paper;
};

// Whether each entry's design is in the catalogue, looking up each run of
// one design once.
class TKnownDesigns {
public:
    explicit TKnownDesigns(const TCatalogue &catalogue) : m_catalogue(catalogue) {}
    bool operator()(QAnyStringView id)
    {
        if (!m_lastId || !QAnyStringView::equal(id, *m_lastId)) {
            m_lastId = id.toString();
            m_lastKnown = m_catalogue.FindStickyById(*m_lastId) != nullptr;
        }
        return m_lastKnown;
    }

private:
    const TCatalogue &m_catalogue;
    std::optional<QString> m_lastId;  // none before the first entry
    bool m_lastKnown = false;
};

struct TPlaced {
    std::int32_t Row;
    std::int32_t Col;
    bool Known;
};

TListed listed(const TCatalogue &catalogue, const TQuire &quire)
{
    TLayoutExtras extras;
    std::vector<TPlaced> entries;
    TKnownDesigns known(catalogue);
    VisitLayoutFile(
        catalogue, quire.ID(),
        [&](std::int32_t row, std::int32_t col, QAnyStringView id) {
            entries.push_back({row, col, known(id)});
        },
        nullptr, &extras);
    const auto paper = PaperFromKey(extras.Paper);
    // The grid as the sheet has it on its paper (one row on a roll).
    TQuire onPaper = quire;
    if (paper)
        onPaper.SetPaper(*paper);
    const int rows = onPaper.StickyPerRow(false);
    const int columns = onPaper.StickyPerColumn(false);
    std::vector<bool> filled(size_t(std::max(0, rows * columns)));
    for (const TPlaced &e : entries)
        if (e.Row >= 0 && e.Row < rows && e.Col >= 0 && e.Col < columns)
            filled[size_t(e.Row * columns + e.Col)] = e.Known;
    TListed sheet{std::count(filled.begin(), filled.end(), true), QStringLiteral("?")};
    if (paper)
        sheet.Paper = !paper->IsCustom() && !paper->IsRoll()
            ? paper->Id
            : QStringLiteral("%1 %2 x %3")
                  .arg(paper->Id, Numbers::FormatGeneral(paper->Width.Value(), catalogue.Format),
                       Numbers::FormatGeneral(paper->Height.Value(), catalogue.Format));
    return sheet;
}

}  // namespace

int ListSheets(const TCatalogue &catalogue, std::FILE *out)
{
    const auto &quires = catalogue.Quires;
    // Each sheet's layout file is read for its count and paper; a
    // catalogue of thousands of sheets reads them on every core.
    std::vector<TListed> sheets(quires.size());
    const size_t workers = std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::thread> threads;
    for (size_t w = 0; w < workers; ++w)
        threads.emplace_back([&catalogue, &quires, &sheets, w, workers] {
            for (size_t i = w; i < quires.size(); i += workers)
                sheets[i] = listed(catalogue, *quires[i]);
        });
    for (std::thread &t : threads)
        t.join();
    // Thousands of sheets share a few sizes: each size's caption is made once.
    std::unordered_map<const TDimension *, QString> captions;
    for (size_t i = 0; i < quires.size(); ++i) {
        const TQuire &q = *quires[i];
        auto caption = captions.try_emplace(q.Dim()).first;
        if (caption->second.isNull())
            caption->second = q.Dim()->Caption(catalogue.Format);
        const QString line = QStringLiteral("%1\t%2\t%3\t%4\t%5\n")
                                 .arg(q.ID(), q.Name(), caption->second)
                                 .arg(sheets[i].Filled)
                                 .arg(sheets[i].Paper);
        std::fputs(line.toUtf8().constData(), out);
    }
    return Ok;
}
