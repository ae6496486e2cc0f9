// Texts with fields filled from a record: today's plain "${Column}" as it
// was, formats and computed fields against a shop's prices written with a
// decimal comma and with a decimal point alike, dates, the built-in names
// and a workbook's typed values.
#include "fields/FieldText.h"
#include "core/CellFormat.h"
#include "core/CsvFile.h"

#include "support/Formats.h"

#include <QLocale>

#include <gtest/gtest.h>

namespace {

// The same articles, once as a Croatian till writes them and once as a web
// shop exports them. The prices of records 2 to 4 read two ways alone
// ("1.005"); the column's other prices decide.
const char *const CommaPrices = "Naziv;Cijena;Neto_g;Najniza30;StaraCijena;Datum;Neto g\n"
                                "Kava;4,99;250;5,99;6,49;31.12.2026.;250\n"
                                "Sok;1,005;1000;;;2026-12-31;1000\n"
                                "Med;2,675;500;2,99;;1.1.2027;500\n"
                                "Čaj;0,125;100;;;;100\n"
                                "Ulje;1.234,56;1000;;;;1000\n";
const char *const PointPrices = "Naziv;Cijena;Neto_g;Najniza30;StaraCijena;Datum;Neto g\n"
                                "Kava;4.99;250;5.99;6.49;31.12.2026.;250\n"
                                "Sok;1.005;1000;;;2026-12-31;1000\n"
                                "Med;2.675;500;2.99;;1.1.2027;500\n"
                                "Čaj;0.125;100;;;;100\n"
                                "Ulje;\"1,234.56\";1000;;;;1000\n";

// A table with its columns' decimal marks decided, and a context on it.
struct TRecords {
    TDataTable Table;
    TFieldData Data;
    explicit TRecords(const char *csv) : Table(*ParseCsv(QString::fromUtf8(csv))), Data(Table, Table.Columns()) {}
    explicit TRecords(TDataTable table) : Table(std::move(table)), Data(Table, Table.Columns()) {}
    TFieldContext Context(int record) const
    {
        TFieldContext c;
        c.Data = &Data;
        c.Record = record;
        c.LabelNumber = 7;
        c.RecordNumber = record + 1;
        c.Today = QDate(2026, 12, 1);
        c.Separators = DecimalComma();
        return c;
    }
};

std::string filled(const QString &text, const TFieldContext &context)
{
    const auto result = TFieldText(text).Fill(context);
    if (const auto *problem = std::get_if<TFieldProblem>(&result))
        return "problem: " + problem->Message.toStdString();
    return std::get<QString>(result).toStdString();
}

// Without ";" and "${=" a text fills as it always has: "${" to the next
// "}" names a column, trimmed; a "${" that nothing closes is text.
TEST(FieldTextTest, PlainFieldsFillAsBefore)
{
    const TRecords records(CommaPrices);
    const struct {
        const char *Text;
        const char *Filled;
        QStringList Columns;
    } cases[] = {
        {"${Naziv}", "Kava", {"Naziv"}},
        {" ${ Naziv } x", " Kava x", {"Naziv"}},
        {"${Naziv}${Neto_g}", "Kava250", {"Naziv", "Neto_g"}},
        {"${Neto g} g", "250 g", {"Neto g"}},
        {"${Cijena} €", "4,99 €", {"Cijena"}},
        {"$${Naziv}}", "$Kava}", {"Naziv"}},
        {"{${Naziv}}", "{Kava}", {"Naziv"}},
        {"${Naziv}, ${Naziv}", "Kava, Kava", {"Naziv"}},
        {"${Naziv}\n${Datum}", "Kava\n31.12.2026.", {"Naziv", "Datum"}},
        {"%x% ${Naziv}", "%x% Kava", {"Naziv"}},
        {"${Naziv", "${Naziv", {}},
        {"${Naziv ${Cijena", "${Naziv ${Cijena", {}},
        {"Bez polja", "Bez polja", {}},
        {"${", "${", {}},
        {"$", "$", {}},
        {"}${Naziv}{", "}Kava{", {"Naziv"}},
        // A "${" inside a field's name belongs to the name, as before.
        {"${a${Naziv}", "problem: ${a${Naziv}: stupca „a${Naziv” nema u podacima", {"a${Naziv"}},
        {"${}", "problem: ${}: stupca „” nema u podacima", {""}},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        EXPECT_EQ(filled(text, records.Context(0)), c.Filled) << c.Text;
        EXPECT_EQ(TFieldText(text).Columns(), c.Columns) << c.Text;
        EXPECT_EQ(TFieldText(text).HasFields(), !c.Columns.isEmpty()) << c.Text;
    }
}

TEST(FieldTextTest, FormatsAndExpressionsReadEitherDecimalMark)
{
    const struct {
        const char *Text;
        int Record;
        const char *Filled;
    } cases[] = {
        {"${Cijena;0,00 €}", 0, "4,99 €"},
        {"${Cijena;0,00}", 1, "1,01"},
        {"${Cijena;0,00}", 2, "2,68"},
        {"${Cijena;0,00}", 3, "0,13"},
        {"${Cijena;#.##0,00}", 4, "1.234,56"},
        {"${Cijena;#,##0.00}", 4, "1,234.56"},
        {"${ Cijena ;0}", 4, "1235"},
        {"${=Cijena/Neto_g*1000;0,00 €/kg}", 0, "19,96 €/kg"},
        {"${=Cijena/[Neto g]*1000;0,00 €/kg}", 2, "5,35 €/kg"},
        {"${=round((Najniza30-Cijena)/Najniza30*100;0);-0 %}", 0, "-17 %"},
        {"${=round(Cijena;2);0,000}", 1, "1,010"},
        {"${=round(Cijena);0}", 2, "3"},
        {"${=Cijena*2}", 0, "9,98"},
        {"${=Cijena*3}", 1, "3,015"},
        {"${=-Cijena;0,00}", 0, "-4,99"},
        {"${=Cijena + 0.01;0,00}", 1, "1,02"},
        {"${=min(Cijena;Najniza30);0,00}", 0, "4,99"},
        {"${=max(Cijena;Najniza30;StaraCijena);0,00}", 0, "6,49"},
        {"${=if(StaraCijena;\"AKCIJA\";\"\")}", 0, "AKCIJA"},
        {"${=if(StaraCijena;\"AKCIJA\")}", 1, ""},
        {"${=if(StaraCijena;StaraCijena;Cijena);0,00 €}", 2, "2,68 €"},
        {"${=IF(Cijena>2;\"skupo\";\"jeftino\")}", 3, "jeftino"},
        {"${=\"Rekao je \"\"da\"\"\"}", 0, "Rekao je \"da\""},
        {"${=Cijena>Najniza30}", 0, "NETOČNO"},
        {"Cijena: ${Cijena;0,00} €, ${=Cijena/Neto_g*1000;0,00} €/kg", 0, "Cijena: 4,99 €, 19,96 €/kg"},
    };
    for (const char *csv : {CommaPrices, PointPrices}) {
        const TRecords records(csv);
        for (const auto &c : cases)
            EXPECT_EQ(filled(QString::fromUtf8(c.Text), records.Context(c.Record)), c.Filled)
                << c.Text << " of record " << c.Record << (csv == CommaPrices ? " (comma)" : " (point)");
    }
}

// A computed number without a format takes the desktop's separator.
TEST(FieldTextTest, ComputedNumbersShowTheDesktopsSeparator)
{
    const TRecords records(CommaPrices);
    TFieldContext context = records.Context(1);
    context.Separators = DecimalPoint();
    EXPECT_EQ(filled(QStringLiteral("${=Cijena*3} / ${Cijena}"), context), "3.015 / 1,005");
}

// Filling depends on the text and the context alone: a process whose
// number format and locale are English fills the labels a Croatian one
// does.
TEST(FieldTextTest, FillingDoesNotFollowTheProcesssLocale)
{
    const TRecords records(PointPrices);
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const ScopedNumberFormat english(DecimalPoint());
    TFieldContext context;
    context.Data = &records.Data;
    context.Record = 1;
    context.Today = QDate(2026, 12, 1);
    EXPECT_EQ(filled(QStringLiteral("${=Cijena*3} ${Cijena;0,00} ${Datum;d. MMMM yyyy.} ${broj;0000}"), context),
              "3,015 1,01 31. prosinca 2026. 0001");
    QLocale::setDefault(previous);
}

TEST(FieldTextTest, DatesAndTheBuiltInNames)
{
    const TRecords records(CommaPrices);
    const struct {
        const char *Text;
        int Record;
        const char *Filled;
    } cases[] = {
        {"${Datum;d. MMMM yyyy.}", 0, "31. prosinca 2026."},
        {"${Datum;d. MMMM yyyy.}", 1, "31. prosinca 2026."},
        {"${Datum;dd.MM.yyyy}", 2, "01.01.2027"},
        {"${=Datum+30;dd.MM.yyyy}", 0, "30.01.2027"},
        {"${=Datum-1;yyyy-MM-dd}", 2, "2026-12-31"},
        {"${=Datum-danas}", 0, "30"},
        {"${=danas+30;dd.MM.yyyy}", 0, "31.12.2026"},
        {"${=30+danas}", 0, "31.12.2026"},
        {"${=danas-1}", 0, "30.11.2026"},
        {"${danas}", 0, "01.12.2026"},
        {"${danas;d.M.yy}", 0, "1.12.26"},
        {"${=max(Datum;danas);dd.MM.}", 0, "31.12."},
        {"${broj;0000}", 0, "0007"},
        {"${broj}", 0, "7"},
        {"${=broj*10+zapis;0000}", 3, "0074"},
        {"${zapis}/${=zapis+1}", 4, "5/6"},
        {"${=\"1.1.2027\"-danas}", 0, "31"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(filled(QString::fromUtf8(c.Text), records.Context(c.Record)), c.Filled) << c.Text;
}

// A column named like a built-in name is the column: the data's "broj"
// fills "${broj}" as it always has; [broj] always means the column.
TEST(FieldTextTest, AColumnNamedLikeABuiltInNameWins)
{
    const TRecords records("broj;danas\n1.234;sutra\n1,5;\n");
    EXPECT_EQ(filled(QStringLiteral("${broj}|${danas}|${zapis}"), records.Context(0)), "1.234|sutra|1");
    EXPECT_EQ(filled(QStringLiteral("${=broj*2;0,00}"), records.Context(0)), "2468,00");
    EXPECT_EQ(filled(QStringLiteral("${=[broj]+1}"), records.Context(1)), "2,5");
    EXPECT_EQ(TFieldText(QStringLiteral("${broj} ${=[broj]} ${danas}")).Columns(), QStringList{"broj"});
    // Without the data, "[broj]" is a column like any other.
    const TRecords other(CommaPrices);
    EXPECT_EQ(filled(QStringLiteral("${=[broj]}"), other.Context(0)),
              "problem: ${=[broj]}: stupca „broj” nema u podacima");
}

// The built-in names a text reads are listed apart from its columns, each
// once, in order; fields that cannot be read read neither.
TEST(FieldTextTest, BuiltInNamesAreListedApartFromTheColumns)
{
    const struct {
        const char *Text;
        QStringList Columns, BuiltIns;
    } cases[] = {
        {"${broj} ${=[broj]} ${danas}", {"broj"}, {"broj", "danas"}},
        {"${=danas+30;dd.MM.yyyy} ${zapis}/${broj;0000} ${=broj*2}", {}, {"danas", "zapis", "broj"}},
        {"${=EAN/Kom} ${EAN}", {"EAN", "Kom"}, {}},
        {"${=if(zapis>1;Cijena;0)}", {"Cijena"}, {"zapis"}},
        {"${=zapis/}", {}, {}},
    };
    for (const auto &c : cases) {
        const TFieldText text(QString::fromUtf8(c.Text));
        EXPECT_EQ(text.Columns(), c.Columns) << c.Text;
        EXPECT_EQ(text.BuiltIns(), c.BuiltIns) << c.Text;
    }
}

// A workbook's cell computes with the value it keeps, not the text it
// shows in the desktop's format.
TEST(FieldTextTest, AWorkbooksTypedValuesAreUsed)
{
    TDataTable table;
    table.SetColumns({QStringLiteral("Cijena"), QStringLiteral("Datum"), QStringLiteral("Akcija")});
    const double date = DateTimeToSerial(QDateTime(QDate(2026, 12, 31), QTime(0, 0)));
    table.AddRecord({QStringLiteral("1,99 €"), QStringLiteral("31.12.26"), QStringLiteral("TOČNO")},
                    {{TValueKind::Number, 1.99}, {TValueKind::Date, date}, {TValueKind::Boolean, 1}}, 2);
    table.AddRecord({QStringLiteral("1.234"), QStringLiteral("1.1.27"), QStringLiteral("NETOČNO")},
                    {{TValueKind::Number, 1234}, {TValueKind::Date, date + 1}, {TValueKind::Boolean, 0}}, 3);
    const TRecords records(std::move(table));
    const struct {
        const char *Text;
        int Record;
        const char *Filled;
    } cases[] = {
        {"${Cijena}", 0, "1,99 €"},
        {"${Cijena;0,00}", 0, "1,99"},
        {"${=Cijena*3}", 0, "5,97"},
        {"${Cijena;#.##0}", 1, "1.234"},
        {"${Datum;yyyy-MM-dd}", 0, "2026-12-31"},
        {"${=Datum+1;d.M.yyyy}", 1, "2.1.2027"},
        {"${=if(Akcija;\"da\";\"ne\")}", 0, "da"},
        {"${=if(Akcija;\"da\";\"ne\")}", 1, "ne"},
        {"${=Akcija+1}", 1, "1"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(filled(QString::fromUtf8(c.Text), records.Context(c.Record)), c.Filled) << c.Text;
}

}  // namespace
