// What cannot be filled is a problem that names the field and the column,
// never a guess: a value that is no number, a division by zero, an unknown
// column or function, a column whose numbers read two ways, a field that
// cannot be read.
#include "core/CsvFile.h"
#include "fields/FieldText.h"

#include "support/Formats.h"

#include <gtest/gtest.h>

namespace {

// Both values of Dvojbeno have three digits after the point, so nothing in the column tells a
// decimal sign from a thousands separator. In Mjesovito 1,99 and 2.50 settle it in opposite ways,
// which leaves 1.234 open. Neto_g is in turn a number, a word, blank and zero.
const char *const Articles = "Naziv;Cijena;Neto_g;Dvojbeno;Mjesovito;Datum\n"
                             "Kava;4,99;250;1.234;1.234;31.12.2026\n"
                             "Sok;1,99;abc;2.500;1,99;\n"
                             "Med;2,49;;;2.50;x\n"
                             "Čaj;0,99;0;;;\n";

// Keeps the parsed table together with the data built on it. Table must stay declared before Data,
// since members are initialized in order and Data is built from Table.
struct TRecords {
    TDataTable Table = *ParseCsv(QString::fromUtf8(Articles));
    TFieldData Data{Table, Table.Columns()};
    // The context points at this object's Data, so it must not outlive the TRecords it came from.
    // The record is not checked: 4, one past the last, is passed on purpose to ask for a record
    // that is not there.
    TFieldContext Context(int record) const
    {
        TFieldContext c;
        c.Data = &Data;
        c.Record = record;
        // Fixed, because messages quote the date: danas*2 names 01.12.2026.
        c.Today = QDate(2026, 12, 1);
        // Sets how messages write numbers: the 0.5 of an expression is reported as 0,5.
        c.Separators = DecimalComma();
        return c;
    }
};

TEST(FieldProblemsTest, FillingNamesWhatAndWhere)
{
    const TRecords records;
    const struct {
        const char *Text;
        // Counts from 0: Kava, Sok, Med, Čaj.
        int Record;
        // Empty where no single column is to blame. Dividing by Neto_g names it when it is 0, but
        // the computed divisor Cijena-Cijena names none.
        const char *Column;
        // Starts with the whole field as written, then a colon. Too large comes in two wordings: a
        // literal of 10^28 is itself refused as a number, while a product or a rounding that gets
        // there is refused as a result.
        const char *Message;
    } cases[] = {
        {"${=Cijena/Neto_g*1000;0,00 €/kg}", 1, "Neto_g",
         "${=Cijena/Neto_g*1000;0,00 €/kg}: u stupcu „Neto_g” nije broj nego „abc”"},
        {"${=Cijena/Neto_g}", 2, "Neto_g", "${=Cijena/Neto_g}: stupac „Neto_g” je prazan, a treba broj"},
        {"${Naziv;0,00}", 0, "Naziv", "${Naziv;0,00}: u stupcu „Naziv” nije broj nego „Kava”"},
        {"${=Cijena/Neto_g}", 3, "Neto_g", "${=Cijena/Neto_g}: dijeljenje nulom: stupac „Neto_g” je 0"},
        {"${=1/(Cijena-Cijena)}", 0, "", "${=1/(Cijena-Cijena)}: dijeljenje nulom"},
        {"${Cjena;0,00}", 0, "Cjena", "${Cjena;0,00}: stupca „Cjena” nema u podacima"},
        {"${=[Neto kg]*2}", 0, "Neto kg", "${=[Neto kg]*2}: stupca „Neto kg” nema u podacima"},
        {"${Dvojbeno;0,00}", 0, "Dvojbeno",
         "${Dvojbeno;0,00}: u stupcu „Dvojbeno” nije jasno je li „.” u „1.234” decimalni znak ili razdjelnik "
         "tisućica, a ostale vrijednosti stupca to ne odlučuju"},
        {"${=Mjesovito*2}", 0, "Mjesovito",
         "${=Mjesovito*2}: u stupcu „Mjesovito” nije jasno je li „.” u „1.234” decimalni znak ili razdjelnik "
         "tisućica: stupac ima brojeve i s decimalnim zarezom i s decimalnom točkom"},
        {"${Datum;dd.MM.yyyy}", 2, "Datum", "${Datum;dd.MM.yyyy}: u stupcu „Datum” nije datum nego „x”"},
        {"${Datum;dd.MM.yyyy}", 1, "Datum", "${Datum;dd.MM.yyyy}: stupac „Datum” je prazan, a treba datum"},
        {"${=danas*2}", 0, "", "${=danas*2}: datum 01.12.2026 nije broj"},
        {"${=danas+0.5}", 0, "", "${=danas+0.5}: datumu se dodaju cijeli dani, a ne 0,5"},
        {"${=danas+danas}", 0, "", "${=danas+danas}: datumi se ne zbrajaju"},
        {"${=1-danas}", 0, "", "${=1-danas}: od broja se ne oduzima datum"},
        {"${=danas+100000000}", 0, "", "${=danas+100000000}: datum je izvan kalendara"},
        {"${=min(danas;1)}", 0, "", "${=min(danas;1)}: min uspoređuje brojeve ili datume, ne oboje"},
        {"${=\"a\"*2}", 0, "", "${=\"a\"*2}: „a” nije broj"},
        {"${=(1>0)*2}", 0, "", "${=(1>0)*2}: vrijednost TOČNO nije broj"},
        {"${=5;dd.MM.}", 0, "", "${=5;dd.MM.}: broj 5 nije datum"},
        {"${=round(Cijena;1.5)}", 0, "",
         "${=round(Cijena;1.5)}: round zaokružuje na cijeli broj decimala od -28 do 28, a ne 1,5"},
        {"${=Naziv<\"M\"}", 0, "",
         "${=Naziv<\"M\"}: „Kava” i „M” nisu ni brojevi ni datumi, a tekstovi se uspoređuju samo s = i <>"},
        {"${=9999999999999999999999999999*10}", 0, "",
         "${=9999999999999999999999999999*10}: rezultat je prevelik (10^28 ili više)"},
        {"${=9999999999999999999999999999.9;0}", 0, "",
         "${=9999999999999999999999999999.9;0}: rezultat je prevelik (10^28 ili više)"},
        {"${=Cijena*10000000000000000000000000000}", 0, "",
         "${=Cijena*10000000000000000000000000000}: broj 10000000000000000000000000000 je prevelik"},
    };
    for (const auto &c : cases) {
        const auto result = TFieldText(QString::fromUtf8(c.Text)).Fill(records.Context(c.Record));
        // Fatal, since the lines below read the problem out of the result. The filled text is
        // taken for the message only when the check fails, which is when the result holds one.
        ASSERT_TRUE(std::holds_alternative<TFieldProblem>(result))
            << c.Text << " gave " << std::get<QString>(result).toStdString();
        const TFieldProblem &p = std::get<TFieldProblem>(result);
        EXPECT_EQ(p.Message, QString::fromUtf8(c.Message)) << c.Text;
        EXPECT_EQ(p.Column, QString::fromUtf8(c.Column)) << c.Text;
        // Each text here is one field and nothing else, so the problem's field equals the whole
        // text.
        EXPECT_EQ(p.Field, QString::fromUtf8(c.Text)) << c.Text;
    }
}

// A problem says what went wrong and where, so that a print names the
// record and the column and the designer marks the character: the fault
// lies where the text shows the part named (the first of it after the
// field's "${").
TEST(FieldProblemsTest, ProblemsSayWhatAndWhereInTheText)
{
    const TRecords records;
    const struct {
        const char *Text;
        int Record;
        // A blank where a number is needed counts as NotANumber, the same as a word; only the
        // message tells them apart.
        TFieldFault Fault;
        // Looked up from the faulty field's start, and its first occurrence there must be the
        // faulty place. An operator stands for a fault of the operation itself, and the closing
        // brace for an expression that ends too early.
        const char *At;
        // The column is followed through functions: if(Cijena>1;Naziv;0)*2 blames Naziv, the value
        // the if handed on, and not Cijena.
        const char *Column;
    } cases[] = {
        {"Cijena: ${=Cijena/Neto_g*1000;0,00 €/kg}", 1, TFieldFault::NotANumber, "Neto_g", "Neto_g"},
        {"${Naziv} ${=Cijena/Neto_g}", 2, TFieldFault::NotANumber, "Neto_g", "Neto_g"},
        {"${Naziv} ${=if(Cijena>1;Naziv;0)*2}", 0, TFieldFault::NotANumber, "Naziv;", "Naziv"},
        {"x ${=Cijena/Neto_g}", 3, TFieldFault::DivisionByZero, "Neto_g", "Neto_g"},
        {"x ${=1/(Cijena-Cijena)}", 0, TFieldFault::DivisionByZero, "/", ""},
        {"x ${Cjena;0,00}", 0, TFieldFault::UnknownColumn, "Cjena", "Cjena"},
        {"x ${  Cjena }", 0, TFieldFault::UnknownColumn, "Cjena", "Cjena"},
        {"x ${=2*[Neto kg]}", 0, TFieldFault::UnknownColumn, "[Neto kg]", "Neto kg"},
        {"x ${Naziv}", 4, TFieldFault::NoRecord, "Naziv", "Naziv"},
        {"x ${Dvojbeno;0,00} €", 0, TFieldFault::Ambiguous, "Dvojbeno", "Dvojbeno"},
        {"x ${=Mjesovito*2}", 0, TFieldFault::Ambiguous, "Mjesovito", "Mjesovito"},
        {"${Datum;dd.MM.yyyy}", 2, TFieldFault::NotADate, "Datum", "Datum"},
        {"x ${=danas+danas}", 0, TFieldFault::WrongKind, "+", ""},
        {"x ${=9999999999999999999999999999*10}", 0, TFieldFault::TooLarge, "*", ""},
        {"x ${=9999999999999999999999999999.9;0 €}", 0, TFieldFault::TooLarge, "0 €", ""},
        {"x ${=zaokruzi(Cijena;2)}", 0, TFieldFault::UnknownFunction, "zaokruzi", ""},
        {"x ${=Cijena @ 2}", 0, TFieldFault::Unreadable, "@", ""},
        {"x ${=(Cijena+1}", 0, TFieldFault::Unreadable, "(", ""},
        {"x ${=Cijena*}", 0, TFieldFault::Unreadable, "}", ""},
        {"x ${Cijena;#.##0,##0}", 0, TFieldFault::Unreadable, "#.##0,##0", ""},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.Text);
        const auto result = TFieldText(text).Fill(records.Context(c.Record));
        ASSERT_TRUE(std::holds_alternative<TFieldProblem>(result)) << c.Text;
        const TFieldProblem &p = std::get<TFieldProblem>(result);
        // The last "${" is taken, so the faulty field must be the last one in its text; the ones
        // before it have to fill without a problem.
        const qsizetype start = text.lastIndexOf(QLatin1String("${"));
        EXPECT_EQ(p.Fault, c.Fault) << c.Text << ": " << p.Message.toStdString();
        EXPECT_EQ(p.Start, start) << c.Text;
        // Start and the length of Field together cut the field out of the text exactly, braces
        // included.
        EXPECT_EQ(text.mid(p.Start, p.Field.size()), p.Field) << c.Text;
        // Positions count from the start of the whole text, not of the field. In "x ${  Cjena }"
        // the field starts at 2 and the fault at 6, past the spaces inside the braces.
        EXPECT_EQ(p.Position, text.indexOf(QString::fromUtf8(c.At), start)) << c.Text;
        EXPECT_EQ(p.Column, QString::fromUtf8(c.Column)) << c.Text;
    }
    // A condition places its fault in its own text.
    const TFieldCondition condition(QStringLiteral("Cijena > 1 and (Naziv"));
    ASSERT_TRUE(condition.Problem());
    // The bracket that is never closed, counted from 0. Messages count from 1 instead.
    EXPECT_EQ(condition.Problem()->Position, 15);
    const auto empty = TFieldCondition(QStringLiteral("Cijena > Neto_g")).Holds(records.Context(2));
    EXPECT_EQ(std::get<TFieldProblem>(empty).Fault, TFieldFault::NotANumber);
    // Med's Neto_g is blank; the position is where that name starts, not the comparison sign
    // before it.
    EXPECT_EQ(std::get<TFieldProblem>(empty).Position, 9);
}

// A field that cannot be read is a problem before any record: the designer
// marks it, and filling stops at it.
TEST(FieldProblemsTest, FieldsThatCannotBeRead)
{
    const struct {
        // Written without surrounding text, which the loop adds, so that the same string also
        // serves as the expected Field.
        const char *Field;
        // Places in messages count from 1 and start after the "${=": in "${=round(Cijena;2}" the
        // open bracket is character 6. A control character is shown as its escape, so the message
        // stays printable.
        const char *Message;
    } cases[] = {
        {"${=}", "${=}: izraz je prazan"},
        {"${=Cijena*}", "${=Cijena*}: izraz je nepotpun"},
        {"${=(Cijena+1}", "${=(Cijena+1}: zagradi na 1. znaku izraza nedostaje „)”"},
        {"${=round(Cijena;2}", "${=round(Cijena;2}: zagradi na 6. znaku izraza nedostaje „)”"},
        {"${=Cijena 2}", "${=Cijena 2}: „2” na 8. znaku izraza nije na svom mjestu"},
        {"${=Cijena)}", "${=Cijena)}: „)” na 7. znaku izraza nije na svom mjestu"},
        {"${=and Cijena}", "${=and Cijena}: „and” na 1. znaku izraza nije na svom mjestu"},
        {"${=1,5*Cijena}",
         "${=1,5*Cijena}: zarez na 2. znaku izraza: u izrazu se decimale pišu točkom (1.25), a argumenti funkcije "
         "odvajaju s „;”"},
        {"${=Cijena @ 2}", "${=Cijena @ 2}: znak „@” na 8. znaku izraza nije dio izraza"},
        {"${=if(a;\"x)}", "${=if(a;\"x)}: tekstu pod navodnicima od 6. znaka izraza nedostaje završni navodnik"},
        {"${=[Neto g*2}", "${=[Neto g*2}: imenu stupca od 1. znaka izraza nedostaje završna „]”"},
        {"${=a < b < c}",
         "${=a < b < c}: „<” na 7. znaku izraza: uspoređuju se dvije vrijednosti odjednom (više usporedbi spaja and)"},
        {"${=zaokruzi(Cijena;2)}",
         "${=zaokruzi(Cijena;2)}: nepoznata funkcija „zaokruzi” (poznate su min, max, round i if)"},
        {"${=round()}", "${=round()}: round uzima broj i, ako treba, broj decimala: round(x;2)"},
        {"${=round(a;1;2)}", "${=round(a;1;2)}: round uzima broj i, ako treba, broj decimala: round(x;2)"},
        {"${=if(a)}",
         "${=if(a)}: if uzima uvjet, vrijednost kad vrijedi i, ako treba, vrijednost kad ne vrijedi: if(uvjet;a;b)"},
        {"${=MAX()}", "${=MAX()}: max uzima barem jednu vrijednost: max(a;b)"},
        {"${Cijena;€}", "${Cijena;€}: format „€” nema ni znamenki (0, #) ni dijelova datuma (d, M, y)"},
        {"${Cijena;0;0}", "${Cijena;0;0}: „;” se u formatu piše „\\;”"},
        {"${Cijena;#.##0,##0}", "${Cijena;#.##0,##0}: format „#.##0,##0” razdvaja tisućice i točkom i zarezom"},
        {"${Datum;ddd}", "${Datum;ddd}: „ddd” u formatu nije dio datuma (d, dd, M, MM, MMMM, yy, yyyy)"},
        {"${=\x1B}", "${=\\x1B}: znak „\\x1B” na 1. znaku izraza nije dio izraza"},
    };
    const TRecords records;
    for (const auto &c : cases) {
        const QString written = QString::fromUtf8(c.Field);
        // Text before and a good field after check that the bad one ends at its own brace. An
        // unclosed quote or bracket must not swallow "${Naziv}" or add a second problem.
        const TFieldText text(QStringLiteral("Cijena: ") + written + QStringLiteral(" ${Naziv}"));
        // Asked without a context, so only faults of the writing show up. Whether a column exists
        // is known only when filling.
        const auto problems = text.Problems();
        // Fatal, because the lines below read the first problem.
        ASSERT_EQ(problems.size(), 1u) << c.Field;
        EXPECT_EQ(problems[0].Field, written) << c.Field;
        EXPECT_EQ(problems[0].Message, QString::fromUtf8(c.Message)) << c.Field;
        // Record 0 has all its values, so the reading fault is the only thing that can stop the
        // fill. It comes back unchanged and no partly filled text is returned.
        const auto result = text.Fill(records.Context(0));
        ASSERT_TRUE(std::holds_alternative<TFieldProblem>(result)) << c.Field;
        EXPECT_EQ(std::get<TFieldProblem>(result), problems[0]) << c.Field;
    }
    // The fields that can be read are not problems.
    EXPECT_TRUE(TFieldText(QStringLiteral("${Cijena;0,00} ${=round(a;0);0 %} ${=if(a;\"}\")")).Problems().size() == 1);
    // An empty format after the semicolon is accepted, and the column a, which the articles lack,
    // is no problem at this stage.
    EXPECT_TRUE(TFieldText(QStringLiteral("${Cijena;0,00} ${=round(a;0);0 %} ${Naziv;}")).Problems().empty());
}

// The data are not there: no table, a record past its last.
TEST(FieldProblemsTest, NoDataToFillFrom)
{
    const TRecords records;
    TFieldContext none;
    // Without data only fields that name a column fail. Naziv is reported here, while broj and
    // danas come from the context and still fill.
    none.Data = nullptr;
    const auto noTable = TFieldText(QStringLiteral("${Naziv} ${broj}")).Fill(none);
    EXPECT_EQ(std::get<TFieldProblem>(noTable).Message, QStringLiteral("${Naziv}: nema podataka za stupac „Naziv”"));
    // LabelNumber is left at its default of 1, which the format fills to 001.
    EXPECT_EQ(std::get<QString>(TFieldText(QStringLiteral("${broj;000} ${=danas-danas}")).Fill(none)),
              QStringLiteral("001 0"));
    // The articles have records 0 to 3, so 4 is the first one past the end. The message counts
    // from 1 and calls it 5.
    const auto past = TFieldText(QStringLiteral("${Naziv}")).Fill(records.Context(4));
    EXPECT_EQ(std::get<TFieldProblem>(past).Message, QStringLiteral("${Naziv}: zapisa 5 nema u podacima"));
}

}  // namespace
