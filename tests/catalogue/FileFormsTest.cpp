// Each file of a catalogue is written in the encoding and line ends it came
// in: a catalogue of the original program (Windows-1250, CR LF) stays one,
// every line of it, and the lines a save leaves alone keep their bytes; a
// catalogue that this program started stays UTF-8 with LF; a new definition
// or layout file follows its catalogue. Read back by the original program's
// rules and by this program's, every name and text is what was saved.
#include "catalogue/Catalogue.h"
#include "catalogue/CatalogueStore.h"
#include "catalogue/EntrySave.h"
#include "catalogue/LayoutFile.h"
#include "label/ObjectKinds.h"
#include "label/StickyDefinitionFile.h"
#include "support/CatalogueFixture.h"
#include "support/OriginalProgram.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QStringDecoder>

namespace {

QByteArray cp1250(const QString &text) { return Original::Encode(text); }

// Names whose Windows-1250 bytes are valid UTF-8 as well: only the file
// around them tells how they read.
const QString kToc = QStringLiteral("TOČŠ ĐŽ");
const QString kKovac = QStringLiteral("KOVAČ\u00A0100 g");

enum class Kind {
    Original,        // the original program's: Windows-1250, CR LF, no marks
    OriginalMarked,  // the same once this program saved into it
    Utf8,            // this program's own: UTF-8, LF
    Mixed,           // this program's older UTF-8 with a line the original wrote since
};

bool readByTheOriginal(Kind kind) { return kind == Kind::Original || kind == Kind::OriginalMarked; }

// The catalogue's lines: a size, designs 2 to 4, sheet 2, the settings.
QString catalogueText(Kind kind)
{
    const bool marked = kind != Kind::Original;
    const QString mark = marked ? QStringLiteral("Tessavo") : QString();
    QString text = QStringLiteral("[DIM]\n1=70,00;37,00;3;8;\n[STICKY]\n2=Šljive 500 g;70,00 x 37,00;0;0;0;0;%1\n"
                                  "3=Čokolada žuta;70,00 x 37,00;0;0;0;0;%1\n4=%2;70,00 x 37,00;0;0;0;0;%1\n"
                                  "[QUIRE]\n2=Cijene Đakovo;70,00 x 37,00;0;0;0,5;0,5;0;0;0;0;%1\n"
                                  "[SETTINGS]\nStyle=0\nWidth=900\nHeight=600\n")
                       .arg(mark, kToc);
    if (marked)
        text += QStringLiteral("LastStickyID=4\nLastQuireID=2\n");
    return text;
}

// Design 2's objects: two texts whose letters read both ways in
// Windows-1250; places in millimetres where this program wrote the file.
QString definitionText(Kind kind)
{
    const bool ours = kind != Kind::Original;
    QString text;
    int tag = 1;
    for (const QString &line : {kKovac, kToc}) {
        text += QStringLiteral("[%1]\nType=0\nTop=%2\nLeft=6\nHeight=24\nWidth=200\n").arg(tag).arg(tag * 30);
        if (ours)
            text += QStringLiteral("TopMm=%1\nLeftMm=1.588\nHeightMm=6.35\nWidthMm=52.917\n").arg(tag * 7.938);
        text += QStringLiteral("Text_0='%1'\nFontName=DejaVu Sans\nFontSize=10\nFontColor=clBlack\n").arg(line);
        ++tag;
    }
    return text;
}

const QString kLayout = QStringLiteral("[0]\nRow=0\nCol=0\nSticky=2\n[1]\nRow=0\nCol=1\nSticky=3\n");

QByteArray asWritten(Kind kind, const QString &text)
{
    if (readByTheOriginal(kind))
        return cp1250(QString(text).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    return text.toUtf8();
}

// What a save changes, and what every file then reads.
struct Action {
    const char *Name;
    std::function<void(TCatalogue &)> Save;
    // The catalogue's keys that the save writes: every other line stays.
    std::vector<std::pair<QString, QString>> Written;
    std::map<QString, QString> Designs;  // the names afterwards, by id
    std::map<QString, QString> Sheets;
    QStringList Texts;  // design 2's texts afterwards
};

const std::map<QString, QString> kDesigns{
    {"2", QStringLiteral("Šljive 500 g")}, {"3", QStringLiteral("Čokolada žuta")}, {"4", kToc}};
const std::map<QString, QString> kSheets{{"2", QStringLiteral("Cijene Đakovo")}};

template <class Map>
Map with(Map map, const QString &id, const QString &name)
{
    map[id] = name;
    return map;
}

// A design's save as the designer makes it: its line, its file of texts.
void saveDesign(TCatalogue &catalogue, QString id, const QString &name, const QStringList &texts)
{
    TSticky design;
    if (const TSticky *known = catalogue.FindStickyById(id))
        design = *known;
    design.SetName(name);
    design.SetDim(catalogue.Dimensions.front().get());
    design.SetMark(TEntryMark{true, false});
    TStickyObjectList objects;
    for (const QString &text : texts)
        static_cast<TStickyText *>(
            CreateStickyObject({TLabelPixels(264), TLabelPixels(139)}, TObjectKind::Text, objects))
            ->Element()
            .Lines = QStringList{text};
    const auto opened = id.isEmpty() ? std::nullopt : std::optional(ReadEntryOnDisk(catalogue, TEntryKind::Sticky, id));
    const auto content = [&](const QString &given) {
        design.SetID(given);
        return TEntryContent{StickyLine(design, catalogue.Format), StickyObjectsText(objects), {}};
    };
    QString message;
    ASSERT_EQ(SaveEntry(catalogue, TEntryKind::Sticky, &id, content, opened, &message), TSaveOutcome::Saved)
        << message.toStdString();
}

void saveSheet(TCatalogue &catalogue, QString id, const QString &name, const std::vector<TLayoutEntry> &cells,
               const QString &dataFile)
{
    TQuire sheet;
    sheet.SetDim(catalogue.Dimensions.front().get());
    for (const auto &q : catalogue.Quires)
        if (q->ID() == id)
            sheet = *q;
    sheet.SetName(name);
    sheet.SetMark(TEntryMark{true, false});
    const auto opened = id.isEmpty() ? std::nullopt : std::optional(ReadEntryOnDisk(catalogue, TEntryKind::Quire, id));
    const auto content = [&](const QString &given) {
        sheet.SetID(given);
        return TEntryContent{
            QuireLine(sheet, catalogue.Format), LayoutFileText(cells, TLayoutExtras{dataFile, {}, {}, {}}), {}};
    };
    QString message;
    ASSERT_EQ(SaveEntry(catalogue, TEntryKind::Quire, &id, content, opened, &message), TSaveOutcome::Saved)
        << message.toStdString();
}

const QString kDataFile = QStringLiteral("/home/ana/Podaci Šibenik.csv");

const Action kActions[] = {
    {"a design's line and file",
     [](TCatalogue &c) {
         saveDesign(c, "2", QStringLiteral("Šljive 1 kg"), {kKovac, QStringLiteral("Šljive 1 kg")});
     },
     {{"STICKY", "2"}},
     with(kDesigns, "2", QStringLiteral("Šljive 1 kg")),
     kSheets,
     {kKovac, QStringLiteral("Šljive 1 kg")}},
    {"a new design",
     [](TCatalogue &c) {
         saveDesign(c, QString(), QStringLiteral("Kruške Đurđevac"), {QStringLiteral("Žuta kruška €")});
     },
     {{"STICKY", "5"}, {"SETTINGS", "LastStickyID"}},
     with(kDesigns, "5", QStringLiteral("Kruške Đurđevac")),
     kSheets,
     {kKovac, kToc}},
    {"a sheet's line and layout",
     [](TCatalogue &c) {
         saveSheet(c, "2", QStringLiteral("Cijene Đakovo, utorak"), {{0, 0, "2"}, {0, 1, "4"}}, kDataFile);
     },
     {{"QUIRE", "2"}},
     kDesigns,
     with(kSheets, "2", QStringLiteral("Cijene Đakovo, utorak")),
     {kKovac, kToc}},
    {"a new sheet",
     [](TCatalogue &c) {
         saveSheet(c, QString(), QStringLiteral("Arak Čakovec"), {{0, 0, "4"}}, kDataFile);
     },
     {{"QUIRE", "3"}, {"SETTINGS", "LastQuireID"}},
     kDesigns,
     with(kSheets, "3", QStringLiteral("Arak Čakovec")),
     {kKovac, kToc}},
    {"a size and the settings",
     [](TCatalogue &c) {
         auto size = std::make_unique<TDimension>();
         size->SetWidth(TMillimetres(52.5));
         size->SetHeight(TMillimetres(29.7));
         size->SetMaxCol(4);
         size->SetMaxRow(10);
         c.Dimensions.push_back(std::move(size));
         ASSERT_TRUE(SaveNewDimension(c, *c.Dimensions.back()));
         c.Settings.Language = QStringLiteral("hr");
         ASSERT_TRUE(SaveSettings(c));
     },
     {{"DIM", "2"}, {"SETTINGS", "Language"}},
     kDesigns,
     kSheets,
     {kKovac, kToc}},
};

struct FormCase {
    const char *Name;
    Kind Catalogue;
};

class FileFormsTest : public ::testing::TestWithParam<std::tuple<FormCase, int>> {
protected:
    void SetUp() override
    {
        const Kind kind = std::get<0>(GetParam()).Catalogue;
        QByteArray catalogue = asWritten(kind, catalogueText(kind));
        if (kind == Kind::Mixed)
            catalogue =
                Original::Write(catalogue, "STICKY", "3", QStringLiteral("Čokolada žuta;70,00 x 37,00;0;0;0;0;"));
        QDir().mkpath(m_cat.Folder().File("Data"));
        m_cat.Folder().Write("Data/STK_000002.def", asWritten(kind, definitionText(kind)));
        m_cat.Folder().Write("Data/QR_000002.def", asWritten(kind, kLayout));
        m_cat.Load(Catalogue, catalogue);
        m_before = catalogue;
    }
    QByteArray File(const QString &name) const { return m_cat.Folder().ReadBytes(name); }

    CatalogueFolder m_cat;
    TCatalogue Catalogue;
    QByteArray m_before;
};

// The catalogue's old lines that the save was not to write, in order, among
// the new lines with their bytes.
void expectOtherLinesKept(const QByteArray &before, const QByteArray &after,
                          const std::vector<std::pair<QString, QString>> &written)
{
    const std::vector<QByteArray> now = Original::Lines(after);
    size_t at = 0;
    QString section;
    for (const QByteArray &line : Original::Lines(before)) {
        const QString text = QString::fromUtf8(Original::Content(line));
        if (const auto name = Original::SectionName(text))
            section = *name;
        const auto key = Original::KeyOf(text);
        if (key && std::find(written.begin(), written.end(), std::pair(section, *key)) != written.end())
            continue;
        while (at < now.size() && now[at] != line)
            ++at;
        EXPECT_LT(at, now.size()) << "a line left alone is gone or changed: " << line.toStdString();
        ++at;
    }
}

TEST_P(FileFormsTest, EveryFileReadsAsSavedAndKeepsItsForm)
{
    const Kind kind = std::get<0>(GetParam()).Catalogue;
    const Action &action = kActions[std::get<1>(GetParam())];
    action.Save(Catalogue);
    if (HasFatalFailure())
        return;
    const QByteArray catalogue = File("tessavo.ini");
    expectOtherLinesKept(m_before, catalogue, action.Written);

    // This program reads what was saved.
    TCatalogue again;
    ASSERT_TRUE(LoadCatalogue(again, m_cat.Paths()));
    std::map<QString, QString> designs, sheets;
    for (const auto &s : again.Stickies)
        designs[s->ID()] = s->Name();
    for (const auto &q : again.Quires)
        sheets[q->ID()] = q->Name();
    EXPECT_EQ(designs, action.Designs);
    EXPECT_EQ(sheets, action.Sheets);
    TStickyObjectList objects;
    ASSERT_TRUE(LoadStickyObjects(again, "2", {}, objects));
    QStringList texts;
    for (const auto &o : objects)
        texts << static_cast<const TStickyText &>(*o).Element().Lines;
    EXPECT_EQ(texts, action.Texts);
    QStringList layouts;
    for (const auto &q : again.Quires) {
        layouts << QStringLiteral("QR_%1.def").arg(PaddedID(q->ID()));
        TLayoutExtras extras;
        ASSERT_TRUE(ReadLayoutFile(again, q->ID(), nullptr, &extras));
        const bool saved = action.Written.front() == std::pair(QStringLiteral("QUIRE"), q->ID());
        EXPECT_EQ(extras.DataFile, saved ? kDataFile : QString()) << q->ID().toStdString();
    }

    // Every file of the catalogue.
    QStringList files{QStringLiteral("tessavo.ini")};
    for (const auto &s : again.Stickies)
        if (const QString name = QStringLiteral("Data/STK_%1.def").arg(PaddedID(s->ID())); !File(name).isEmpty())
            files << name;
    for (const QString &layout : layouts)
        files << QStringLiteral("Data/") + layout;
    for (const QString &name : files) {
        SCOPED_TRACE(name.toStdString());
        const QByteArray bytes = File(name);
        if (readByTheOriginal(kind)) {
            EXPECT_TRUE(Original::AllLinesEndCrLf(bytes));
        } else {
            const bool originalLine = kind == Kind::Mixed && name == QLatin1String("tessavo.ini");
            QStringDecoder utf8(QStringDecoder::Utf8);
            const QString decoded = utf8(bytes);
            EXPECT_EQ(utf8.hasError(), originalLine);
            EXPECT_EQ(bytes.contains('\r'), originalLine);
        }
    }
    if (kind == Kind::Mixed) {
        // The line the original wrote stays Windows-1250; the lines this
        // program writes take the UTF-8 that most lines show.
        EXPECT_TRUE(catalogue.contains(cp1250(QStringLiteral("\n3=Čokolada žuta;"))));
        for (const auto &[section, key] : action.Written) {
            if (section == "STICKY" || section == "QUIRE") {
                const QString name = (section == "STICKY" ? designs : sheets)[key];
                EXPECT_TRUE(catalogue.contains((QStringLiteral("\n%1=%2;").arg(key, name)).toUtf8()));
            }
        }
    }
    if (!readByTheOriginal(kind))
        return;

    // The original program reads the same names and texts.
    const Original::Ini ini(catalogue);
    EXPECT_EQ(Original::Names(ini, "STICKY"), action.Designs);
    EXPECT_EQ(Original::Names(ini, "QUIRE"), action.Sheets);
    const auto original = Original::Texts(File("Data/STK_000002.def"));
    QStringList read;
    for (const auto &[tag, lines] : original)
        read << lines;
    EXPECT_EQ(read.join('|'), texts.join('|'));
    if (const QByteArray added = File("Data/STK_000005.def"); !added.isEmpty()) {
        EXPECT_EQ(Original::Texts(added).at(1), QStringList{QStringLiteral("Žuta kruška €")});
    }
}

INSTANTIATE_TEST_SUITE_P(Catalogues, FileFormsTest,
                         ::testing::Combine(::testing::Values(FormCase{"Original", Kind::Original},
                                                              FormCase{"OriginalMarked", Kind::OriginalMarked},
                                                              FormCase{"Utf8", Kind::Utf8},
                                                              FormCase{"Mixed", Kind::Mixed}),
                                            ::testing::Range(0, int(std::size(kActions)))),
                         [](const auto &info) {
                             std::string name = std::get<0>(info.param).Name;
                             for (const char c : std::string(kActions[std::get<1>(info.param)].Name))
                                 if (std::isalnum(static_cast<unsigned char>(c)))
                                     name += c;
                             return name;
                         });

}  // namespace

namespace {

// A catalogue that this program starts (its first load writes the built-in
// sizes, ASCII alone, nothing marked yet) is UTF-8 with LF, and its new
// definition and layout files with it; the same sizes in a catalogue whose
// lines end with CR LF, as the original's do, take Windows-1250.
TEST(FileFormsStartTest, ACatalogueThisProgramStartsStaysUtf8)
{
    for (const bool original : {false, true}) {
        SCOPED_TRACE(original ? "the original's" : "this program's");
        CatalogueFolder cat;
        TCatalogue catalogue;
        if (original)
            cat.Load(catalogue, "[DIM]\r\n1=70,00;37,00;3;8;\r\n");
        else
            cat.LoadEmpty(catalogue);
        ASSERT_FALSE(catalogue.Settings.Marked);
        ASSERT_EQ(cat.FileBytes().contains('\r'), original);
        saveDesign(catalogue, QString(), QStringLiteral("Šljive"), {QStringLiteral("Žuta šljiva")});
        saveSheet(catalogue, QString(), QStringLiteral("Arak Čakovec"), {{0, 0, "2"}}, kDataFile);
        const QString id = catalogue.NextStickyID();
        const std::pair<QString, QString> files[] = {{"tessavo.ini", "2=Šljive;"},
                                                     {"Data/STK_000002.def", "Text_0='Žuta šljiva'"},
                                                     {"Data/QR_000002.def", "File=" + kDataFile}};
        for (const auto &[name, line] : files) {
            SCOPED_TRACE(name.toStdString());
            const QByteArray bytes = cat.Folder().ReadBytes(name);
            EXPECT_EQ(bytes.contains('\r'), original);
            EXPECT_TRUE(bytes.contains(original ? cp1250(line) : line.toUtf8()));
            if (original) {
                EXPECT_TRUE(Original::AllLinesEndCrLf(bytes));
            }
        }
        TCatalogue again;
        ASSERT_TRUE(LoadCatalogue(again, cat.Paths()));
        ASSERT_EQ(again.Stickies.size(), 1u);
        EXPECT_EQ(again.Stickies[0]->Name(), QStringLiteral("Šljive"));
        EXPECT_EQ(ReadLayoutExtras(again, "2").DataFile, kDataFile);
        EXPECT_EQ(id, QStringLiteral("3"));
    }
}

}  // namespace
