#include "catalogue/CatalogueStore.h"

#include "catalogue/BuiltInSizes.h"
#include "catalogue/Catalogue.h"
#include "catalogue/EntrySave.h"
#include "catalogue/FileForms.h"
#include "catalogue/LayoutFile.h"
#include "catalogue/PrinterCalibration.h"
#include "core/NumberFormat.h"
#include "core/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <optional>

const QString StickySection = QStringLiteral("STICKY");
const QString QuireSection = QStringLiteral("QUIRE");
const QString LastStickyIDKey = QStringLiteral("LastStickyID");
const QString LastQuireIDKey = QStringLiteral("LastQuireID");

using namespace Units::Literals;

namespace {

const QString kDim = QStringLiteral("DIM");
const QString kSettings = QStringLiteral("SETTINGS");

// Counts beyond what the dimension editor can produce would ask for grids of
// millions of cells; a damaged line is held to these.
constexpr std::int32_t kMaxColumns = 21;
constexpr std::int32_t kMaxRows = 297;
// Ten metres: lengths beyond it are damage, not a label.
constexpr double kMaxLength = 10000;

// Takes a ";"-separated value apart: each field is the text before the next
// ";". Once no ";" is left every further field is empty; text after the last
// ";" is never a field.
class FieldReader {
public:
    explicit FieldReader(QString text) : m_text(std::move(text)) {}
    QString Next() { return NextView().toString(); }
    // The next field where it stands in the line.
    QStringView NextView()
    {
        const qsizetype sep = m_text.indexOf(QLatin1Char(';'), m_at);
        if (sep < 0)
            return QStringView();
        const QStringView field = QStringView(m_text).mid(m_at, sep - m_at);
        m_at = sep + 1;
        return field;
    }
    // Lengths and margins are read with either decimal separator, so a
    // catalogue written under another regional format opens whole, and held
    // to a range far beyond any sheet, so that no computation with them
    // overflows.
    TMillimetres NextLength()
    {
        return TMillimetres(std::clamp(Numbers::ReadFloatAnySeparator(NextView()), -kMaxLength, kMaxLength));
    }
    std::int32_t NextInt() { return Numbers::ReadInt(NextView()); }

private:
    QString m_text;
    qsizetype m_at = 0;  // where the next field starts
};

bool isBlankName(const QString &name) { return Numbers::TrimBlanks(name).isEmpty(); }

std::unique_ptr<TDimension> makeDimension(TMillimetres first, TMillimetres second, std::int32_t columns,
                                          std::int32_t rows)
{
    auto d = std::make_unique<TDimension>();
    if (first == TMillimetres()) {
        d->SetStickyType(stCircle);
        d->SetFi(second);
    } else {
        d->SetWidth(first);
        d->SetHeight(second);
    }
    d->SetMaxCol(columns);
    d->SetMaxRow(rows);
    return d;
}

std::unique_ptr<TDimension> readDimension(const QString &line)
{
    FieldReader fields(line);
    auto d = std::make_unique<TDimension>();
    const TMillimetres first = fields.NextLength();
    if (first > TMillimetres()) {
        d->SetWidth(first);
        d->SetHeight(fields.NextLength());
    } else if (first == TMillimetres()) {
        d->SetStickyType(stCircle);
        d->SetFi(fields.NextLength());
    }
    // Below 0 the size stays a rectangle of 0 x 0 and the counts follow at
    // once.
    d->SetMaxCol(std::clamp(fields.NextInt(), 0, kMaxColumns));
    d->SetMaxRow(std::clamp(fields.NextInt(), 0, kMaxRows));
    return d;
}

// The decimal separator of the first size line that shows one: a length is
// always written with two decimals ("70,00"), a circle's first field is "0".
std::optional<QChar> separatorOfSizes(const std::vector<IniEntry> &entries)
{
    for (const IniEntry &e : entries) {
        FieldReader fields(e.Value);
        for (int i = 0; i < 2; ++i) {
            const QString f = Numbers::TrimBlanks(fields.Next());
            if (f.size() < 4)
                continue;
            const QChar sep = f.at(f.size() - 3);
            if (sep == QLatin1Char(',') || sep == QLatin1Char('.'))
                return sep;
        }
    }
    return std::nullopt;
}

NumberFormat formatOfFile(const std::vector<IniEntry> &sizes)
{
    const NumberFormat regional = Numbers::Format();
    const auto sep = separatorOfSizes(sizes);
    if (!sep || *sep == regional.DecimalSeparator)
        return regional;
    const QChar group = *sep == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
    return NumberFormat{*sep, group};
}

void loadDimensions(TCatalogue &catalogue, const IniDocument &doc, LoadMode mode)
{
    const auto entries = doc.SectionEntries(kDim);
    catalogue.Format = formatOfFile(entries);
    if (entries.empty()) {
        for (const BuiltInSize &s : BuiltInSizes)
            catalogue.Dimensions.push_back(
                makeDimension(TMillimetres(s.First), TMillimetres(s.Second), s.Columns, s.Rows));
        if (mode == LoadMode::ReadWrite)
            SaveDimensions(catalogue);
    } else {
        for (const IniEntry &e : entries)
            catalogue.Dimensions.push_back(readDimension(e.Value));
    }
    catalogue.SortDimensions();
}

bool isMarked(const IniDocument &doc)
{
    return doc.Value(kSettings, LastStickyIDKey).has_value() || doc.Value(kSettings, LastQuireIDKey).has_value();
}

// Since when the catalogue's lines carry this program's marks: from its
// first line with one, or, in a catalogue that an earlier version marked
// (whose lines carry none), from when this version first wrote into it,
// which the key says; the section keeps the design lines it found then, as
// they stood.
const QString kLineMarksKey = QStringLiteral("LineMarks");
const QString kBeforeMarksSection = QStringLiteral("STICKY_BEFORE_MARKS");

bool linesMarked(const IniDocument &doc)
{
    if (doc.Value(kSettings, kLineMarksKey).has_value())
        return true;
    for (const QString &section : {StickySection, QuireSection})
        for (const IniEntry &e : doc.SectionEntries(section))
            if (MarkOfLine(e.Value).Written)
                return true;
    return false;
}

// Keeps the design lines of a catalogue that an earlier version marked as
// they stand, before this version writes its first line into it.
void keepLinesBeforeMarks(IniDocument &doc)
{
    for (const IniEntry &e : doc.SectionEntries(StickySection))
        doc.WriteString(kBeforeMarksSection, e.Key, e.Value);
    doc.WriteString(kSettings, kLineMarksKey, QStringLiteral("1"));
}

// A window's size by the keys "<name>Width" and "<name>Height"; empty when
// either is missing or not a size.
QSize readSize(const IniDocument &doc, const QString &name)
{
    const QSize size(Numbers::ReadInt(doc.ReadString(kSettings, name + QStringLiteral("Width")), 0),
                     Numbers::ReadInt(doc.ReadString(kSettings, name + QStringLiteral("Height")), 0));
    return size.width() > 0 && size.height() > 0 ? size : QSize();
}

void writeSize(IniDocument &doc, const QString &name, QSize size)
{
    if (size.isEmpty())
        return;
    doc.WriteString(kSettings, name + QStringLiteral("Width"), QString::number(size.width()));
    doc.WriteString(kSettings, name + QStringLiteral("Height"), QString::number(size.height()));
}

TSettings readSettings(const IniDocument &doc)
{
    TSettings settings;
    settings.StyleIx = Numbers::ReadInt(doc.ReadString(kSettings, QStringLiteral("Style")), 0);
    settings.FormWidth = Numbers::ReadInt(doc.ReadString(kSettings, QStringLiteral("Width")), 900);
    settings.FormHeight = Numbers::ReadInt(doc.ReadString(kSettings, QStringLiteral("Height")), 600);
    settings.Language = doc.ReadString(kSettings, QStringLiteral("Language"));
    settings.LastStickyID = Numbers::ParseInt64(doc.ReadString(kSettings, LastStickyIDKey)).value_or(0);
    settings.LastQuireID = Numbers::ParseInt64(doc.ReadString(kSettings, LastQuireIDKey)).value_or(0);
    settings.Marked = isMarked(doc);
    settings.DesignerSize = readSize(doc, QStringLiteral("Designer"));
    settings.SheetEditorSize = readSize(doc, QStringLiteral("SheetEditor"));
    settings.CodeSymbology = doc.ReadString(kSettings, QStringLiteral("CodeSymbology"));
    return settings;
}

// Captions to the catalogue's sizes, the first size of each caption
// winning as in FindDimension: thousands of lines look their size up by
// caption. The caption is matched by value, whichever decimal separator it
// was written with: a catalogue written under another regional format keeps
// its designs.
class CaptionIndex {
public:
    explicit CaptionIndex(const TCatalogue &catalogue)
    {
        for (const auto &d : catalogue.Dimensions) {
            const QString key = d->Caption(NumberFormat{QLatin1Char('.'), QChar()});
            if (!m_sizes.contains(key))
                m_sizes.insert(key, d.get());
        }
        // The captions as this file writes them find their size without
        // being rewritten first.
        for (const auto &d : catalogue.Dimensions) {
            const QString written = d->Caption(catalogue.Format);
            m_written.insert(written, byValue(written));
        }
    }
    TDimension *Find(const QString &caption) const
    {
        const auto it = m_written.constFind(caption);
        return it != m_written.constEnd() ? *it : byValue(caption);
    }

private:
    TDimension *byValue(const QString &caption) const { return m_sizes.value(CaptionKey(caption)); }

    QHash<QString, TDimension *> m_sizes;
    QHash<QString, TDimension *> m_written;
};

// The designs to read: all, or those with these ids.
using TDesignIds = std::optional<QSet<QString>>;

void loadStickies(TOwningList<TSticky> &stickies, const IniDocument &doc, const CaptionIndex &sizes,
                  const TDesignIds &only)
{
    // A line without a mark in a catalogue that an earlier version marked
    // stands as it stood then, unless the original program rewrote it.
    const bool marked = isMarked(doc), sinceMarks = linesMarked(doc);
    const auto before = [&](const QString &id, const QString &line) {
        return marked && (!sinceMarks || doc.Value(kBeforeMarksSection, id) == line);
    };
    for (const IniEntry &e : doc.SectionEntries(StickySection)) {
        // The identifier becomes part of a file name: digits only.
        if (!Numbers::IsDecimalDigits(e.Key) || (only && !only->contains(e.Key)))
            continue;
        FieldReader fields(e.Value);
        auto s = std::make_unique<TSticky>();
        s->SetID(e.Key);
        s->SetName(fields.Next());
        s->SetDim(sizes.Find(fields.Next()));
        s->SetLeftMargin(fields.NextLength());
        s->SetRightMargin(fields.NextLength());
        s->SetTopMargin(fields.NextLength());
        s->SetBottomMargin(fields.NextLength());
        TEntryMark mark = MarkOfLine(e.Value);
        mark.BeforeMarks = !mark.Written && before(e.Key, e.Value);
        s->SetMark(mark);
        if (s->Dim() && !isBlankName(s->Name()))
            stickies.push_back(std::move(s));
    }
}

// A sheet from its line; nullptr when its size is unknown or its name
// blank. The right and bottom margins decide, coupled with the size's full
// counts, as the original program loads every sheet. Only where this
// program wrote the catalogue and the columns (rows) in use are chosen does
// the stored left (top) margin decide: it is what this program showed, and
// the right (bottom) margin it wrote beside it leads the original program
// to the same place. Either way the right and bottom margins then follow
// the counts in use.
std::unique_ptr<TQuire> readQuire(const IniEntry &e, const CaptionIndex &sizes, bool marked)
{
    FieldReader fields(e.Value);
    auto q = std::make_unique<TQuire>();
    q->SetID(e.Key);
    q->SetName(fields.Next());
    TDimension *dim = sizes.Find(fields.Next());
    if (!dim || isBlankName(q->Name()))
        return nullptr;
    const TMillimetres left = fields.NextLength();
    const TMillimetres right = fields.NextLength();
    const TMillimetres top = fields.NextLength();
    const TMillimetres bottom = fields.NextLength();
    q->SetDim(dim);
    q->SetLeftMargin(left);
    q->SetRightMargin(right);
    q->SetTopMargin(top);
    q->SetBottomMargin(bottom);
    q->SetRowUser(fields.NextInt());
    q->SetColumnUser(fields.NextInt());
    const bool chosenColumns = q->StickyPerColumn(false) != q->StickyPerColumn(true);
    const bool chosenRows = q->StickyPerRow(false) != q->StickyPerRow(true);
    q->SetLeftMargin(marked && chosenColumns ? left : q->LeftMargin());
    q->SetTopMargin(marked && chosenRows ? top : q->TopMargin());
    q->SetRowDistance(fields.NextLength());
    q->SetColumnDistance(fields.NextLength());
    q->SetMark(MarkOfLine(e.Value));
    return q;
}

// Reads the sheets; with names given, only those whose number or name is
// one of them.
void loadQuires(TCatalogue &catalogue, const IniDocument &doc, const CaptionIndex &sizes, const QStringList &only)
{
    for (const IniEntry &e : doc.SectionEntries(QuireSection)) {
        if (!Numbers::IsDecimalDigits(e.Key))
            continue;
        if (!only.isEmpty() && !only.contains(e.Key) && !only.contains(FieldReader(e.Value).Next()))
            continue;
        if (auto q = readQuire(e, sizes, catalogue.Settings.Marked))
            catalogue.Quires.push_back(std::move(q));
    }
}

bool near(TMillimetres a, TMillimetres b) { return Units::Abs(a - b) < TMillimetres(1e-9); }

TDimension *findBySize(const TOwningList<TDimension> &sizes, TStickyType type, TMillimetres width, TMillimetres height)
{
    for (const auto &d : sizes) {
        if (d->StickyType() != type)
            continue;
        if (type == stCircle ? near(d->Fi(), width) : near(d->Width(), width) && near(d->Height(), height))
            return d.get();
    }
    return nullptr;
}

// Five built-in sizes were first shipped with wrong counts; put them right
// in memory. They are found by kind and dimensions, so this holds under
// every regional format.
void correctCounts(const TOwningList<TDimension> &sizes)
{
    if (TDimension *d = findBySize(sizes, stRectangle, 210_mm, 148_mm))
        d->SetMaxRow(2);
    struct Circle {
        TMillimetres Fi;
        std::int32_t Rows;
        std::int32_t Columns;
    };
    for (const Circle &c : {Circle{20_mm, 12, 8}, Circle{30_mm, 8, 6}, Circle{40_mm, 6, 4}, Circle{60_mm, 4, 3}}) {
        if (TDimension *d = findBySize(sizes, stCircle, c.Fi, TMillimetres())) {
            d->SetMaxRow(c.Rows);
            d->SetMaxCol(c.Columns);
        }
    }
}

const QString kMarkWritten = QStringLiteral("Tessavo");
const QString kMarkUtf8 = QStringLiteral("UTF-8");

// The fields, each closed by ";", and the mark of a line this program
// writes.
QString fields(std::initializer_list<QString> values, const TEntryMark &mark)
{
    QString out;
    for (const QString &v : values)
        out += v + QLatin1Char(';');
    out += kMarkWritten;
    if (mark.FileInUtf8)
        out += QLatin1Char(' ') + kMarkUtf8;
    return out;
}

QString general(TMillimetres v, const NumberFormat &format) { return Numbers::FormatGeneral(v.Value(), format); }

QString caption(const TDimension *size, const NumberFormat &format) { return size ? size->Caption(format) : QString(); }

// The ids of the designs that the layout files of the sheets read place.
QSet<QString> designsPlaced(const TCatalogue &catalogue)
{
    QSet<QString> ids;
    for (const auto &q : catalogue.Quires)
        for (const TLayoutEntry &e : ReadLayoutFile(catalogue, q->ID()).value_or(std::vector<TLayoutEntry>()))
            ids.insert(e.StickyId);
    return ids;
}

// Makes the files of a catalogue that only the original program wrote read
// the same once it carries this program's marks: a design without objects,
// for which the original writes no file, gets an empty one, and a sheet
// whose stored left or top margin the original did not use is written with
// the margins it loads with. False when a file could not be written.
bool adoptCatalogue(const TCatalogue &catalogue, IniDocument &doc)
{
    for (const IniEntry &e : doc.SectionEntries(StickySection)) {
        const QString path = catalogue.StickyDefFileName(e.Key);
        if (Numbers::IsDecimalDigits(e.Key) && !QFileInfo::exists(path) && !TextFile::WriteAtomic(path, QString()))
            return false;
    }
    const CaptionIndex sizes(catalogue);
    for (const IniEntry &e : doc.SectionEntries(QuireSection)) {
        const auto q = Numbers::IsDecimalDigits(e.Key) ? readQuire(e, sizes, false) : nullptr;
        if (!q)
            continue;
        FieldReader stored(e.Value);
        stored.Next();
        stored.Next();
        const TMillimetres left = stored.NextLength();
        stored.Next();
        const TMillimetres top = stored.NextLength();
        if (!near(q->LeftMargin(), left) || !near(q->TopMargin(), top))
            doc.WriteString(QuireSection, e.Key, QuireLine(*q, catalogue.Format));
    }
    return true;
}

}  // namespace

bool LoadCatalogue(TCatalogue &catalogue, CataloguePaths paths, LoadMode mode, QString *error,
                   const QStringList &onlySheets)
{
    catalogue.Paths = paths;
    if (mode == LoadMode::ReadWrite)
        QDir().mkpath(paths.DataFolder);
    catalogue.File = std::make_unique<IniFile>(paths.CatalogFile, CatalogueLeaning);
    CompletePendingSaves(catalogue);
    const auto bytes = TextFile::ReadTextBytes(paths.CatalogFile, error);
    // A catalogue that cannot be read is not taken for an empty one: nothing
    // is written into it.
    if (!bytes)
        mode = LoadMode::ReadOnly;
    const QByteArray &content = bytes ? *bytes : QByteArray();
    const TextFile::TLeaning leaning = CatalogueLeaning(content);
    catalogue.TextForm = TextFile::FormOf(content, leaning);
    const IniDocument doc = IniDocument::Parse(TextFile::Decode(content, leaning));
    catalogue.Dimensions.clear();
    catalogue.Stickies.clear();
    catalogue.Quires.clear();

    loadDimensions(catalogue, doc, mode);
    catalogue.Settings = readSettings(doc);
    const CaptionIndex sizes(catalogue);
    const QStringList scope = mode == LoadMode::ReadOnly ? onlySheets : QStringList();
    loadQuires(catalogue, doc, sizes, scope);
    loadStickies(catalogue.Stickies, doc, sizes, scope.isEmpty() ? TDesignIds() : TDesignIds(designsPlaced(catalogue)));
    catalogue.Calibrations = ReadCalibrations(doc);
    correctCounts(catalogue.Dimensions);
    return bytes.has_value();
}

bool SaveSettings(TCatalogue &catalogue)
{
    const TSettings &settings = catalogue.Settings;
    return catalogue.File && catalogue.File->Update([&settings](IniDocument &doc) {
        doc.WriteString(kSettings, QStringLiteral("Style"), QString::number(settings.StyleIx));
        doc.WriteString(kSettings, QStringLiteral("Width"), QString::number(settings.FormWidth));
        doc.WriteString(kSettings, QStringLiteral("Height"), QString::number(settings.FormHeight));
        if (!settings.Language.isEmpty())
            doc.WriteString(kSettings, QStringLiteral("Language"), settings.Language);
        writeSize(doc, QStringLiteral("Designer"), settings.DesignerSize);
        writeSize(doc, QStringLiteral("SheetEditor"), settings.SheetEditorSize);
        if (!settings.CodeSymbology.isEmpty())
            doc.WriteString(kSettings, QStringLiteral("CodeSymbology"), settings.CodeSymbology);
    });
}

bool SaveDimensions(TCatalogue &catalogue)
{
    return catalogue.File && catalogue.File->Update([&catalogue](IniDocument &doc) {
        for (size_t i = 0; i < catalogue.Dimensions.size(); ++i)
            doc.WriteString(kDim, QString::number(i + 1), catalogue.Dimensions[i]->AsString(catalogue.Format));
    });
}

bool SaveNewDimension(TCatalogue &catalogue, const TDimension &added)
{
    if (!catalogue.File)
        return false;
    const NumberFormat &format = catalogue.Format;
    return catalogue.File->Update([&](IniDocument &doc) {
        QSet<QString> known;
        for (const auto &d : catalogue.Dimensions)
            known.insert(CaptionKey(d->Caption(format)));
        // Sizes that another program added meanwhile come into the list;
        // the file keeps every line it has, in its order.
        bool written = false;
        std::int64_t lastKey = 0;
        for (const IniEntry &e : doc.SectionEntries(kDim)) {
            lastKey = std::max(lastKey, Numbers::ParseInt64(e.Key).value_or(0));
            auto d = readDimension(e.Value);
            const QString key = CaptionKey(d->Caption(format));
            written = written || (d->IsCircle() == added.IsCircle() && key == CaptionKey(added.Caption(format)));
            if (!known.contains(key)) {
                known.insert(key);
                catalogue.Dimensions.push_back(std::move(d));
            }
        }
        if (!written)
            doc.WriteString(kDim, QString::number(lastKey + 1), added.AsString(format));
    });
}

QString CatalogueWriteError(const TCatalogue &catalogue)
{
    return QStringLiteral("Unable to write to %1")
        .arg(catalogue.File ? catalogue.File->FileName() : catalogue.Paths.CatalogFile);
}

QString StickyLine(const TSticky &s, const NumberFormat &format)
{
    return fields({s.Name(), caption(s.Dim(), format), general(s.LeftMargin(), format),
                   general(s.RightMargin(), format), general(s.TopMargin(), format), general(s.BottomMargin(), format)},
                  s.Mark());
}

QString QuireLine(const TQuire &q, const NumberFormat &format)
{
    return fields(
        {q.Name(), caption(q.Dim(), format), general(q.LeftMargin(), format), general(q.StoredRightMargin(), format),
         general(q.TopMargin(), format), general(q.StoredBottomMargin(), format), QString::number(q.RowUser()),
         QString::number(q.ColumnUser()), general(q.RowDistance(), format), general(q.ColumnDistance(), format)},
        q.Mark());
}

TEntryMark MarkOfLine(QStringView line)
{
    const QStringView tail = line.sliced(line.lastIndexOf(QLatin1Char(';')) + 1);
    TEntryMark mark;
    for (const QStringView word : tail.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        mark.Written = mark.Written || word == kMarkWritten;
        mark.FileInUtf8 = mark.FileInUtf8 || (mark.Written && word == kMarkUtf8);
    }
    return mark;
}

bool SaveEntryLine(TCatalogue &catalogue, const QString &section, const QString &id, const std::optional<QString> &line)
{
    if (!catalogue.File)
        return false;
    TSettings &settings = catalogue.Settings;
    const bool sticky = section == StickySection;
    std::int64_t &mark = sticky ? settings.LastStickyID : settings.LastQuireID;
    const QString &markKey = sticky ? LastStickyIDKey : LastQuireIDKey;
    return catalogue.File->Update([&](IniDocument &doc) {
        // The first save into a catalogue that only the original program
        // wrote takes it over; until that succeeds it stays unmarked.
        const bool markedBefore = isMarked(doc);
        if (markedBefore && !linesMarked(doc))
            keepLinesBeforeMarks(doc);
        const bool marking = !markedBefore && adoptCatalogue(catalogue, doc);
        if (line)
            doc.WriteString(section, id, *line);
        else
            doc.DeleteKey(section, id);
        // The mark as the file has it now: another program may have raised it.
        const std::int64_t written = Numbers::ParseInt64(doc.ReadString(kSettings, markKey)).value_or(0);
        mark = std::max(mark, written);
        const auto number = Numbers::ParseInt64(id);
        if (number && *number > mark)
            mark = *number;
        if (mark > written || marking)
            doc.WriteString(kSettings, markKey, QString::number(mark));
        settings.Marked = settings.Marked || marking;
    });
}

bool SaveSticky(TCatalogue &catalogue, const TSticky &sticky, bool Delete)
{
    return SaveEntryLine(catalogue, StickySection, sticky.ID(),
                         Delete ? std::nullopt : std::optional<QString>(StickyLine(sticky, catalogue.Format)));
}

bool SaveQuire(TCatalogue &catalogue, const TQuire &quire, bool Delete)
{
    return SaveEntryLine(catalogue, QuireSection, quire.ID(),
                         Delete ? std::nullopt : std::optional<QString>(QuireLine(quire, catalogue.Format)));
}
