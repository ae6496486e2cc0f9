#include "label/StickyDefinitionFile.h"

#include "catalogue/Catalogue.h"
#include "catalogue/FileForms.h"
#include "core/IniFile.h"
#include "core/NumberFormat.h"
#include "core/Paths.h"
#include "core/TextFile.h"
#include "core/Units.h"
#include "label/StickyObject.h"

#include <QAnyStringView>
#include <QCoreApplication>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace {

// About 26 m at 96 pixels per inch.
constexpr std::int32_t MaxLabelPixels = 100000;
constexpr double MaxLabelMm = 30000;
// Millimetres are written with a decimal point whatever the regional
// format, so that a file reads the same everywhere.
const NumberFormat FileNumbers{QLatin1Char('.'), QLatin1Char(',')};

QString millimetreText(TThousandths value)
{
    return Numbers::FormatGeneral(Units::ThousandthsToMm(value).Value(), FileNumbers);
}

QString boolText(bool value) { return value ? QStringLiteral("1") : QStringLiteral("0"); }

// Values written by name, in the order of their enumerations.
const QStringList AlignNames = {QStringLiteral("Left"), QStringLiteral("Center"), QStringLiteral("Right")};
const QStringList DirectionNames = {QStringLiteral("Horizontal"), QStringLiteral("Vertical"), QStringLiteral("Falling"),
                                    QStringLiteral("Rising")};
const QStringList RotationNames = {QStringLiteral("0"), QStringLiteral("90"), QStringLiteral("180"),
                                   QStringLiteral("270")};

bool turns(TStickyObjectType type) { return type == sotText || type == sotImage || type == sotBarCode; }

// A key as the section's keys are compared: without regard to case, as
// QString compares them.
struct KeyName {
    QAnyStringView Text;
    bool operator==(const KeyName &other) const
    {
        return QAnyStringView::compare(Text, other.Text, Qt::CaseInsensitive) == 0;
    }
};

// Keys that compare equal have as many code units, and where either has a
// unit that folds to ASCII (a letter, the Kelvin sign), both fold to the
// same one: every other unit counts alike.
size_t qHash(const KeyName &key, size_t seed)
{
    size_t hash = 0;
    key.Text.visit([&hash](auto text) {
        for (const auto c : text) {
            const char16_t unit = QChar(c).unicode();
            const char32_t folded = unit >= 0x80 ? QChar::toCaseFolded(char32_t(unit))
                : unit >= u'A' && unit <= u'Z'   ? char32_t(unit + 32)
                                                 : char32_t(unit);
            hash = hash * 31 + (folded < 0x80 ? folded : 0x80);
        }
    });
    return ::qHash(hash, seed);
}

// The number of a text's line whose key is the entry's: "Text_" in any
// case and the number as written (no letter outside ASCII compares equal
// to those of "Text"), or -1. A number of a line beyond the section's
// entries gives -1 too: the lines are read up to the first missing one.
int textLineNumber(QStringView key, size_t entries)
{
    const QStringView digits = key.sliced(std::min<qsizetype>(key.size(), 5));
    if (!key.startsWith(u"Text_", Qt::CaseInsensitive) || digits.isEmpty() || digits.size() > 9
        || (digits.size() > 1 && digits[0] == u'0') || !Numbers::IsDecimalDigits(digits))
        return -1;
    const int number = digits.toInt();
    return size_t(number) < entries ? number : -1;
}

// The keys of one object section, read with their defaults.
class SectionReader {
public:
    // The key=value lines of one section, in the file's order. A design may
    // hold a hundred thousand sections, and a text a hundred thousand lines
    // in one: a text's lines are found by their number, every other key
    // through an index of the section's keys.
    explicit SectionReader(std::vector<IniEntryView> entries)
        : m_entries(std::move(entries)), m_asked(m_entries.size(), false), m_next(m_entries.size(), -1)
    {
        // From the last line to the first, so that each key's chain of lines
        // runs in the file's order.
        for (int i = int(m_entries.size()) - 1; i >= 0; --i) {
            const QStringView key = m_entries[size_t(i)].Key;
            int *first = nullptr;
            if (const int line = textLineNumber(key, m_entries.size()); line >= 0) {
                if (m_lineFirst.empty())
                    m_lineFirst.assign(m_entries.size(), -1);
                first = &m_lineFirst[size_t(line)];
            } else {
                first = &m_first[KeyName{key}].Index;
            }
            m_next[size_t(i)] = *first;
            *first = i;
        }
    }

    // The first line of the key, without regard to case; every line of that
    // key counts as read. A text's lines are read with TextLine.
    std::optional<QString> Value(const char *key) const
    {
        return read(m_first.value(KeyName{QLatin1StringView(key)}).Index);
    }
    // The value of "Text_<line>", read as Value reads a key.
    std::optional<QString> TextLine(qsizetype line) const
    {
        return read(line < qsizetype(m_lineFirst.size()) ? m_lineFirst[size_t(line)] : -1);
    }
    QString String(const char *key) const { return Value(key).value_or(QString()); }
    std::int32_t Int(const char *key, std::int32_t fallback) const
    {
        const auto v = Value(key);
        return v ? Numbers::ParseIniInt(*v).value_or(fallback) : fallback;
    }
    // A position or size in label pixels, held to a range far beyond any
    // label, so that arithmetic on it cannot overflow.
    TLabelPixels Pixels(const char *key, std::int32_t fallback) const
    {
        return TLabelPixels(std::clamp(Int(key, fallback), -MaxLabelPixels, MaxLabelPixels));
    }
    // A decimal number, with a point or a comma; nullopt when missing or
    // unreadable.
    std::optional<double> Number(const char *key) const
    {
        const auto v = Value(key);
        if (!v)
            return std::nullopt;
        auto number = Numbers::ParseFloat(*v, FileNumbers);
        if (!number)
            number = Numbers::ParseFloat(*v, NumberFormat{QLatin1Char(','), QLatin1Char('.')});
        return number;
    }
    // A length in millimetres as exact thousandths; nullopt when missing,
    // unreadable or beyond any label.
    std::optional<TThousandths> Millimetres(const char *key) const
    {
        const auto mm = Number(key);
        if (!mm || !(std::abs(*mm) <= MaxLabelMm))
            return std::nullopt;
        return Units::RoundToThousandths(TMillimetres(*mm));
    }
    bool Bool(const char *key, bool fallback) const
    {
        const auto v = Value(key);
        const auto i = v ? Numbers::ParseIniInt(*v) : std::nullopt;
        return i ? *i != 0 : fallback;
    }
    TColor Color(const char *key, TColor fallback) const
    {
        const auto v = Value(key);
        return v ? Colors::FromString(*v).value_or(fallback) : fallback;
    }
    // An enumeration code; one outside 0..count-1 takes the default.
    template <class Enum>
    Enum Code(const char *key, int count, Enum fallback) const
    {
        const std::int32_t v = Int(key, static_cast<std::int32_t>(fallback));
        if (v >= 0 && v < count)
            return static_cast<Enum>(v);
        if (Value(key))
            Unknown(key);
        return fallback;
    }
    // A value given by name: its index in the names (compared without
    // regard to case), or the fallback when missing or unknown.
    int Named(const char *key, const QStringList &names, int fallback) const
    {
        const auto v = Value(key);
        if (!v)
            return fallback;
        for (int i = 0; i < names.size(); ++i)
            if (v->compare(names[i], Qt::CaseInsensitive) == 0)
                return i;
        Unknown(key);
        return fallback;
    }

    // Notes a value this program does not know.
    void Unknown(const char *key) const
    {
        m_skipped << QStringLiteral("„%1=%2”").arg(QLatin1String(key), Value(key).value_or(QString()));
    }
    // The keys "Text_<n>" from index `from` on, which a gap in the numbers
    // leaves unread; they count as read.
    QStringList TextLinesFrom(qsizetype from) const
    {
        static const QRegularExpression textKey(QStringLiteral("^Text_(\\d+)$"),
                                                QRegularExpression::CaseInsensitiveOption);
        QStringList keys;
        for (size_t i = 0; i < m_entries.size(); ++i) {
            const QStringView key = m_entries[i].Key;
            if (!key.startsWith(u"Text_", Qt::CaseInsensitive))
                continue;
            const auto match = textKey.match(key);
            if (match.hasMatch() && match.captured(1).toLongLong() >= from) {
                m_asked[i] = true;
                keys << key.toString();
            }
        }
        return keys;
    }
    // What the section holds that was not read or not understood: keys no
    // one asked for, and values noted as unknown.
    QStringList Skipped() const
    {
        QStringList skipped = m_skipped;
        for (size_t i = 0; i < m_entries.size(); ++i)
            if (!m_asked[i])
                skipped << QStringLiteral("„%1”").arg(m_entries[i].Key);
        return skipped;
    }

private:
    // The value of the entry that is its key's first line, with every line
    // of that key read; nullopt for -1.
    std::optional<QString> read(int first) const
    {
        if (first < 0)
            return std::nullopt;
        for (int i = first; i >= 0; i = m_next[size_t(i)])
            m_asked[size_t(i)] = true;
        return m_entries[size_t(first)].Value.toString();
    }

    struct FirstLine {
        int Index = -1;
    };
    std::vector<IniEntryView> m_entries;  // views into the file's text
    mutable std::vector<bool> m_asked;
    std::vector<int> m_next;            // the next line of the same key, or -1
    QHash<KeyName, FirstLine> m_first;  // each key's first line
    std::vector<int> m_lineFirst;       // each text line's first line, by number
    mutable QStringList m_skipped;
};

void writeText(IniDocument &doc, const QString &section, const TStickyText &text)
{
    const TTextElement &e = text.Element();
    for (qsizetype i = 0; i < e.Lines.size(); ++i)
        doc.WriteString(section, QStringLiteral("Text_%1").arg(i), QuoteTextLine(e.Lines[i]));
    // Which lines continue a wrapped paragraph, so that the text can flow
    // again when its font or box changes.
    if (!e.SoftBreaks.isEmpty()) {
        QStringList breaks;
        for (int line : e.SoftBreaks)
            breaks << QString::number(line);
        doc.WriteString(section, QStringLiteral("SoftBreaks"), breaks.join(QLatin1Char(',')));
    }
    if (e.Align != TTextAlign::Left)
        doc.WriteString(section, QStringLiteral("Align"), AlignNames.value(int(e.Align)));
    doc.WriteString(section, QStringLiteral("FontName"), e.Font.Name);
    // FontSize stays a whole number for older readers; a half point goes
    // into a key of its own beside it.
    const long wholePoints = std::lround(e.Font.Size);
    doc.WriteString(section, QStringLiteral("FontSize"), QString::number(wholePoints));
    if (e.Font.Size != double(wholePoints))
        doc.WriteString(section, QStringLiteral("FontPoints"), Numbers::FormatGeneral(e.Font.Size, FileNumbers));
    if (e.Shrink)
        doc.WriteString(section, QStringLiteral("ShrinkToFit"), boolText(true));
    doc.WriteString(section, QStringLiteral("FontColor"), Colors::ToString(e.Font.Color));
    doc.WriteString(section, QStringLiteral("Bold"), boolText(e.Font.Bold));
    doc.WriteString(section, QStringLiteral("Italic"), boolText(e.Font.Italic));
    doc.WriteString(section, QStringLiteral("Underline"), boolText(e.Font.Underline));
    doc.WriteString(section, QStringLiteral("Strikeout"), boolText(e.Font.Strikeout));
    doc.WriteString(section, QStringLiteral("AutoNumber"), boolText(text.AutoNumber()));
    doc.WriteString(section, QStringLiteral("AutoNumberStart"), QString::number(text.AutoNumberStart()));
    doc.WriteString(section, QStringLiteral("AutoNumberStep"), QString::number(text.AutoNumberStep()));
    doc.WriteString(section, QStringLiteral("AutoNumberEnd"), QString::number(text.AutoNumberEnd()));
}

void writePen(IniDocument &doc, const QString &section, const TPenDef &pen)
{
    doc.WriteString(section, QStringLiteral("PenColor"), Colors::ToString(pen.Color));
    doc.WriteString(section, QStringLiteral("PenWidth"), QString::number(pen.Width));
    doc.WriteString(section, QStringLiteral("PenStyle"), QString::number(int(pen.Style)));
}

void writeShape(IniDocument &doc, const QString &section, const TShapeElement &e)
{
    doc.WriteString(section, QStringLiteral("ShapeType"), QString::number(int(e.Shape)));
    writePen(doc, section, e.Pen);
    doc.WriteString(section, QStringLiteral("BrushColor"), Colors::ToString(e.Brush.Color));
    doc.WriteString(section, QStringLiteral("BrushStyle"), QString::number(int(e.Brush.Style)));
}

// What a code has beyond the EAN keys that older files hold, each only
// where its symbology has it.
void writeCodeSettings(IniDocument &doc, const QString &section, const TLabelCode &code)
{
    const TSymbologyInfo &info = SymbologyInfo(code.Symbology);
    doc.WriteString(section, QStringLiteral("Symbology"), QString::fromLatin1(info.Key));
    if (HasRatio(code.Symbology))
        doc.WriteString(section, QStringLiteral("Ratio"), Numbers::FormatGeneral(code.Ratio, FileNumbers));
    if (const QStringList levels = CorrectionKeys(info.Correction); !levels.isEmpty())
        doc.WriteString(section, QStringLiteral("ErrorCorrection"), levels.value(code.Correction));
    if (HasTextOption(code.Symbology))
        doc.WriteString(section, QStringLiteral("ShowText"), boolText(code.ShowText));
    if (info.AddOnOption && !code.AddOn.isEmpty())
        doc.WriteString(section, QStringLiteral("AddOn"), code.AddOn);
    if (code.ModuleMm > 0)
        doc.WriteString(section, QStringLiteral("ModuleMm"), Numbers::FormatGeneral(code.ModuleMm, FileNumbers));
    if (code.BarReductionMm > 0)
        doc.WriteString(section, QStringLiteral("BarReductionMm"),
                        Numbers::FormatGeneral(code.BarReductionMm, FileNumbers));
}

void writeObject(IniDocument &doc, const TStickyObject &object)
{
    const TElementBox &box = object.Box();
    const QString section = QString::number(box.Tag);
    doc.WriteString(section, QStringLiteral("Type"), QString::number(int(object.ObjectType())));
    doc.WriteString(section, QStringLiteral("Top"), QString::number(box.Top.Value()));
    doc.WriteString(section, QStringLiteral("Left"), QString::number(box.Left.Value()));
    doc.WriteString(section, QStringLiteral("Height"), QString::number(box.Height.Value()));
    doc.WriteString(section, QStringLiteral("Width"), QString::number(box.Width.Value()));
    doc.WriteString(section, QStringLiteral("TopMm"), millimetreText(box.ExactTop()));
    doc.WriteString(section, QStringLiteral("LeftMm"), millimetreText(box.ExactLeft()));
    doc.WriteString(section, QStringLiteral("HeightMm"), millimetreText(box.ExactHeight()));
    doc.WriteString(section, QStringLiteral("WidthMm"), millimetreText(box.ExactWidth()));
    if (turns(object.ObjectType()) && box.Rotation != 0)
        doc.WriteString(section, QStringLiteral("Rotation"), QString::number(box.Rotation));
    switch (object.ObjectType()) {
    case sotLine: {
        const TLineElement &e = static_cast<const TStickyLine &>(object).Element();
        doc.WriteString(section, QStringLiteral("LineDirection"), DirectionNames.value(int(e.Direction)));
        writePen(doc, section, e.Pen);
        break;
    }
    case sotImage:
        doc.WriteString(section, QStringLiteral("ImageName"), static_cast<const TStickyImage &>(object).ImageName());
        break;
    case sotShape:
        writeShape(doc, section, static_cast<const TStickyShape &>(object).Element());
        break;
    case sotBarCode: {
        const auto &barcode = static_cast<const TStickyBarCode &>(object);
        doc.WriteString(section, QStringLiteral("BarCodeType"), QString::number(barcode.CodeType()));
        doc.WriteString(section, QStringLiteral("BarCode"), barcode.Code());
        doc.WriteString(section, QStringLiteral("CalcControl"), boolText(barcode.AddsCheckDigit()));
        writeCodeSettings(doc, section, barcode.LabelCode());
        break;
    }
    case sotText:
        writeText(doc, section, static_cast<const TStickyText &>(object));
        break;
    }
}

// The lines are read up to the first missing number; lines after the gap
// are left out, and named in *leftOut.
void readText(const SectionReader &r, TStickyText &text, std::int32_t tag, QStringList *leftOut)
{
    TTextElement &e = text.Element();
    for (int i = 0;; ++i) {
        const auto line = r.TextLine(i);
        if (!line)
            break;
        e.Lines << UnquoteTextLine(*line);
    }
    if (const QStringList after = r.TextLinesFrom(e.Lines.size() + 1); !after.isEmpty() && leftOut)
        *leftOut << QCoreApplication::translate("DefinitionFile",
                                                "objekt %1: nema retka Text_%2, pa su izostavljeni %3")
                        .arg(QString::number(tag), QString::number(e.Lines.size()), after.join(QStringLiteral(", ")));
    for (const QString &item : r.String("SoftBreaks").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto line = Numbers::ParseInt64(item);
        if (line && *line >= 1 && *line < e.Lines.size() && !e.SoftBreaks.contains(int(*line)))
            e.SoftBreaks << int(*line);
    }
    e.Align = static_cast<TTextAlign>(r.Named("Align", AlignNames, 0));
    e.Font.Name = r.String("FontName");
    e.Font.Size = r.Int("FontSize", 12);
    // The exact size counts while it still rounds to the whole one beside
    // it; an older program that changed only FontSize made it stale.
    if (const auto points = r.Number("FontPoints"); points && std::lround(*points) == std::lround(e.Font.Size))
        e.Font.Size = FontPointsNearest(*points);
    e.Shrink = r.Bool("ShrinkToFit", false);
    // A missing or unreadable colour takes the colour of a new text, and the
    // rest of the file still loads.
    e.Font.Color = r.Color("FontColor", clWindowText);
    e.Font.Bold = r.Bool("Bold", false);
    e.Font.Italic = r.Bool("Italic", false);
    e.Font.Underline = r.Bool("Underline", false);
    e.Font.Strikeout = r.Bool("Strikeout", false);
    text.SetAutoNumber(r.Bool("AutoNumber", false));
    text.SetAutoNumberStart(r.Int("AutoNumberStart", 0));
    text.SetAutoNumberStep(r.Int("AutoNumberStep", 0));
    text.SetAutoNumberEnd(r.Int("AutoNumberEnd", 0));
}

TPenDef readPen(const SectionReader &r)
{
    TPenDef pen;
    pen.Color = r.Color("PenColor", clBlack);
    pen.Width = r.Int("PenWidth", 1);
    pen.Style = r.Code("PenStyle", 6, TPenStyle::psDash);
    return pen;
}

void readShape(const SectionReader &r, TShapeElement &e)
{
    e.Shape = r.Code("ShapeType", 6, TShapeType::stRectangle);
    e.Pen = readPen(r);
    e.Brush.Color = r.Color("BrushColor", clWhite);
    e.Brush.Style = r.Code("BrushStyle", 8, TBrushStyle::bsClear);
}

// The symbology by name; a file without one holds EAN by BarCodeType.
void readCodeSettings(const SectionReader &r, TStickyBarCode &barcode)
{
    if (const auto key = r.Value("Symbology")) {
        if (const auto symbology = SymbologyFromKey(*key))
            barcode.SetSymbology(*symbology);
        else
            r.Unknown("Symbology");
    }
    const TSymbologyInfo &info = SymbologyInfo(barcode.Symbology());
    if (const auto ratio = r.Value("Ratio")) {
        const auto value = Numbers::ParseFloat(*ratio, FileNumbers);
        if (value && *value >= 2.0 && *value <= 3.0)
            barcode.SetRatio(*value);
        else
            r.Unknown("Ratio");
    }
    if (const QStringList levels = CorrectionKeys(info.Correction); !levels.isEmpty())
        barcode.SetCorrection(r.Named("ErrorCorrection", levels, 1));
    else
        r.Value("ErrorCorrection");
    barcode.SetShowText(r.Bool("ShowText", true));
    barcode.SetAddOn(r.String("AddOn"));
    if (const auto module = r.Number("ModuleMm"); module && *module >= 0 && *module <= MaxModuleMm)
        barcode.SetModuleMm(*module);
    else if (r.Value("ModuleMm"))
        r.Unknown("ModuleMm");
    if (const auto reduction = r.Number("BarReductionMm");
        reduction && *reduction >= 0 && *reduction <= MaxBarReductionMm)
        barcode.SetBarReductionMm(*reduction);
    else if (r.Value("BarReductionMm"))
        r.Unknown("BarReductionMm");
}

void readObject(const SectionReader &r, std::int32_t tag, const TObjectParent &parent, TStickyObjectList &into,
                QStringList *skipped, QStringList *leftOut)
{
    const std::int32_t type = r.Int("Type", 0);
    TStickyObject *object = CreateStickyObject(parent, type, into, tag);
    if (!object) {
        if (skipped)
            *skipped << QCoreApplication::translate("DefinitionFile", "objekt %1: nepoznata vrsta objekta (Type=%2)")
                            .arg(tag)
                            .arg(type);
        return;
    }
    TElementBox &box = object->Box();
    box.Top = r.Pixels("Top", 0);
    box.Left = r.Pixels("Left", 0);
    box.Height = r.Pixels("Height", 20);
    box.Width = r.Pixels("Width", 45);
    // A length's exact value, where the file has one, takes the place of its
    // pixels: the pixels are there for older readers.
    const std::pair<const char *, void (TElementBox::*)(TThousandths)> exact[] = {
        {"TopMm", &TElementBox::SetExactTop},
        {"LeftMm", &TElementBox::SetExactLeft},
        {"HeightMm", &TElementBox::SetExactHeight},
        {"WidthMm", &TElementBox::SetExactWidth}};
    for (const auto &[key, set] : exact)
        if (const auto value = r.Millimetres(key))
            (box.*set)(*value);
    if (turns(object->ObjectType()))
        box.Rotation = RotationNames.value(r.Named("Rotation", RotationNames, 0)).toInt();
    switch (object->ObjectType()) {
    case sotLine: {
        TLineElement &e = static_cast<TStickyLine *>(object)->Element();
        e.Direction = static_cast<TLineDirection>(r.Named("LineDirection", DirectionNames, 0));
        e.Pen = readPen(r);
        break;
    }
    case sotImage:
        // Kept as written: a name that is not a plain file name in Data/ is
        // refused where the picture is read, and said so.
        static_cast<TStickyImage *>(object)->SetImageName(r.String("ImageName"));
        break;
    case sotBarCode: {
        auto *barcode = static_cast<TStickyBarCode *>(object);
        barcode->SetCodeType(r.Int("BarCodeType", 0));
        barcode->SetCode(r.String("BarCode"));
        barcode->SetAddsCheckDigit(r.Bool("CalcControl", true));
        readCodeSettings(r, *barcode);
        break;
    }
    case sotShape:
        readShape(r, static_cast<TStickyShape *>(object)->Element());
        break;
    case sotText:
        readText(r, *static_cast<TStickyText *>(object), tag, leftOut);
        break;
    }
    if (const QStringList unknown = r.Skipped(); skipped && !unknown.isEmpty())
        *skipped << QCoreApplication::translate("DefinitionFile", "objekt %1: %2")
                        .arg(tag)
                        .arg(unknown.join(QStringLiteral(", ")));
}

}  // namespace

void ReadStickyObjects(const QString &text, const TObjectParent &parent, TStickyObjectList &into, QStringList *skipped,
                       QStringList *leftOut)
{
    // Sections named by a whole number from 1, in the order of the file,
    // which is the drawing order; the first section of a number counts.
    // Other sections are no objects, as the original program reads the
    // file: what they hold is left out, and named.
    std::set<std::int32_t> seen;
    ForEachIniSection(text, [&](QStringView name, std::vector<IniEntryView> &&entries) {
        if (entries.empty())
            return;
        const auto number = Numbers::IsDecimalDigits(name) ? Numbers::ParseInt64(name) : std::nullopt;
        if (!Numbers::IsDecimalDigits(name) || (number && *number < 1)) {
            if (leftOut)
                *leftOut << QCoreApplication::translate("DefinitionFile",
                                                        "odjeljak [%1] nije objekt (objekti su odjeljci s brojem od "
                                                        "1), pa je izostavljen")
                                .arg(name);
            return;
        }
        if (!number || *number > MaxObjectTag) {
            if (skipped)
                *skipped << QCoreApplication::translate("DefinitionFile",
                                                        "objekt %1: broj objekta izvan raspona 1 do %2")
                                .arg(name)
                                .arg(MaxObjectTag);
            return;
        }
        const auto tag = static_cast<std::int32_t>(*number);
        if (seen.insert(tag).second)
            readObject(SectionReader(std::move(entries)), tag, parent, into, skipped, leftOut);
    });
}

QString LeftOutMessage(const QString &path, const QStringList &leftOut)
{
    return QCoreApplication::translate("DefinitionFile", "%1: izostavljeno je ono što ni izvorni program ne čita: %2.")
        .arg(path, leftOut.join(QStringLiteral("; ")));
}

QString SkippedMessage(const QString &path, const QStringList &skipped)
{
    return QCoreApplication::translate("DefinitionFile",
                                       "%1 sadrži ono što ova inačica programa ne poznaje, pa je izostavljeno: %2.")
        .arg(path, skipped.join(QStringLiteral("; ")));
}

QString QuoteTextLine(const QString &line)
{
    return QLatin1Char('\'') + QString(line).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

QString UnquoteTextLine(const QString &value)
{
    if (value.size() >= 2 && value.startsWith(QLatin1Char('\'')) && value.endsWith(QLatin1Char('\'')))
        return value.mid(1, value.size() - 2).replace(QLatin1String("''"), QLatin1String("'"));
    return value;
}

QString StickyObjectsText(const TStickyObjectList &objects)
{
    std::vector<const TStickyObject *> all;
    for (const auto &object : objects)
        all.push_back(object.get());
    return StickyObjectsText(all);
}

QString StickyObjectsText(const std::vector<const TStickyObject *> &objects)
{
    IniDocument doc;
    for (const TStickyObject *object : objects)
        writeObject(doc, *object);
    return doc.Text();
}

bool SaveStickyObjects(const TCatalogue &catalogue, const QString &stickyId, const TStickyObjectList &objects,
                       bool deleteOnly, QString *error)
{
    const QString path = catalogue.StickyDefFileName(stickyId);
    if (deleteOnly)
        return TextFile::RemoveFile(path, error);
    // A design without objects keeps an empty file, so that a missing file
    // always means something is wrong.
    return WriteOwnFile(catalogue, TEntryKind::Sticky, stickyId, StickyObjectsText(objects), error);
}

bool LoadStickyObjects(const TCatalogue &catalogue, const QString &stickyId, const TObjectParent &parent,
                       TStickyObjectList &into, QString *error, MissingDefinition missing, QStringList *skipped,
                       QStringList *leftOut)
{
    const QString path = catalogue.StickyDefFileName(stickyId);
    const auto fail = [&](const QString &reason) {
        if (error)
            *error = QCoreApplication::translate("TextFile", "Nije moguće pročitati %1: %2").arg(path, reason);
        return false;
    };
    if (missing == MissingDefinition::Error && !QFileInfo::exists(path))
        return fail(QCoreApplication::translate("TextFile", "datoteka ne postoji"));
    if (LeadsOutside(catalogue.Paths.DataFolder, path))
        return fail(QCoreApplication::translate("TextFile", "datoteka vodi izvan mape Data"));
    QString reason;
    const auto text = TextFile::Read(path, &reason, [&](const QByteArray &bytes) {
        return OwnFileLeaning(catalogue, TEntryKind::Sticky, stickyId, bytes);
    });
    if (!text)
        return fail(reason);
    ReadStickyObjects(*text, parent, into, skipped, leftOut);
    return true;
}
