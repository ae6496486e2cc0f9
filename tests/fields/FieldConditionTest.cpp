// "Ispiši ako": whether an object prints on a record's label. A bare
// column is true where the field is filled, so that the old price and the
// lowest price of 30 days print only where the data has them.
#include "core/CsvFile.h"
#include "fields/FieldText.h"

#include "support/Formats.h"

#include <gtest/gtest.h>

namespace {

// The blanks matter: Med's old price is one space and its note two spaces, while Kava's note is
// empty. Sok's note is "0", which is filled. Sok's old price equals its price, and its date is
// written year first, unlike the other two.
const char *const Prices = "Naziv;Cijena;StaraCijena;Najniza30;Do;Napomena\n"
                           "Kava;4,99;6,49;5,99;31.12.2026;\n"
                           "Med;2,49; ;;1.12.2026;  \n"
                           "Sok;1,99;1,99;2,19;2026-11-30;0\n";

TEST(FieldConditionTest, ConditionsDecidePerRecord)
{
    const TDataTable table = *ParseCsv(QString::fromUtf8(Prices));
    const TFieldData data(table, table.Columns());
    const struct {
        const char *Condition;
        // One answer for each record of Prices, in its order: Kava, Med, Sok. A bare column asks
        // whether it is filled, so Napomena holds for Sok's "0", while the computed Cijena - 1.99
        // is false for Sok because the number is 0. Spaces alone count as not filled.
        bool Holds[3];
    } cases[] = {
        {"", {true, true, true}},
        {"  ", {true, true, true}},
        {"StaraCijena", {true, false, true}},
        {"Napomena", {false, false, true}},
        {"not StaraCijena", {false, true, false}},
        {"ne StaraCijena", {false, true, false}},
        {"StaraCijena and StaraCijena > Cijena", {true, false, false}},
        {"StaraCijena i Cijena < StaraCijena", {true, false, false}},
        {"Najniza30 ili Cijena < 2", {true, false, true}},
        {"Naziv = \"KAVA\"", {true, false, false}},
        {"Naziv <> \"kava\"", {false, true, true}},
        {"Naziv != \"kava\" and Naziv ≠ \"med\"", {false, false, true}},
        {"Cijena >= 2.49", {true, true, false}},
        {"Cijena <= 2.49", {false, true, true}},
        {"Cijena = 1.99", {false, false, true}},
        {"Cijena = StaraCijena", {false, false, true}},
        {"Do < \"1.12.2026\"", {false, false, true}},
        {"Do >= danas", {true, true, false}},
        {"Do - danas > 7", {true, false, false}},
        {"broj > 1", {true, true, true}},
        {"zapis = 2", {false, true, false}},
        {"Cijena", {true, true, true}},
        {"Cijena - 1.99", {true, true, false}},
        {"not (StaraCijena or Najniza30)", {false, true, false}},
        {"if(StaraCijena; StaraCijena > Cijena; Cijena > 2)", {true, true, false}},
    };
    // The if case takes both branches: Kava compares 6.49 > 4.99, Med has no old price and falls
    // to 2.49 > 2, and Sok compares 1.99 > 1.99 and fails.
    for (const auto &c : cases) {
        // Read once and then asked for all three records; what changes between them comes in
        // through the context.
        const TFieldCondition condition(QString::fromUtf8(c.Condition));
        for (int record = 0; record < 3; ++record) {
            TFieldContext context;
            context.Data = &data;
            // Record counts from 0 and picks the row, while RecordNumber counts from 1 and is what
            // zapis reads, so "zapis = 2" holds for Med at Record 1.
            context.Record = record;
            context.RecordNumber = record + 1;
            // The same for all records and different from their numbers, so that "broj > 1"
            // holding for the first record shows broj reads the label's number and not the
            // record's.
            context.LabelNumber = 5;
            // Fixed so that danas gives the same answers on any day: Do - danas is 30, 0 and -1
            // for the three records.
            context.Today = QDate(2026, 12, 1);
            const auto holds = condition.Holds(context);
            // Fatal, because reading a bool out of a result that holds a problem would throw. The
            // problem's message is taken only when the check fails.
            ASSERT_TRUE(std::holds_alternative<bool>(holds))
                << c.Condition << ": " << std::get<TFieldProblem>(holds).Message.toStdString();
            EXPECT_EQ(std::get<bool>(holds), c.Holds[record]) << c.Condition << " of record " << record;
        }
    }
}

// The condition's problems name it as "Ispiši ako" writes it; "and" stops
// at a false left side, so a condition may guard what it compares.
TEST(FieldConditionTest, ProblemsOfConditions)
{
    const TDataTable table = *ParseCsv(QString::fromUtf8(Prices));
    const TFieldData data(table, table.Columns());
    TFieldContext context;
    context.Data = &data;
    // Med, whose old price is blank: false as a bare column, but a problem where a number is
    // needed.
    context.Record = 1;
    const TFieldCondition incomplete(QStringLiteral("Cijena >"));
    // A condition that can't be read has its problem from construction, before any context, and
    // Holds below returns that same problem.
    ASSERT_TRUE(incomplete.Problem());
    EXPECT_EQ(incomplete.Problem()->Message, QStringLiteral("Ispiši ako „Cijena >”: izraz je nepotpun"));
    EXPECT_EQ(std::get<TFieldProblem>(incomplete.Holds(context)), *incomplete.Problem());
    const auto empty = TFieldCondition(QStringLiteral("StaraCijena > Cijena")).Holds(context);
    EXPECT_EQ(std::get<TFieldProblem>(empty).Message,
              QStringLiteral("Ispiši ako „StaraCijena > Cijena”: stupac „StaraCijena” je prazan, a treba broj"));
    EXPECT_EQ(std::get<TFieldProblem>(empty).Column, QStringLiteral("StaraCijena"));
    // The left side is false for Med, so the comparison that failed just above is not evaluated.
    // The or below works the other way round and stops at its true left side.
    EXPECT_FALSE(
        std::get<bool>(TFieldCondition(QStringLiteral("StaraCijena and StaraCijena > Cijena")).Holds(context)));
    EXPECT_TRUE(
        std::get<bool>(TFieldCondition(QStringLiteral("not StaraCijena or StaraCijena > Cijena")).Holds(context)));
    // Names come from the condition's text alone, so Neto g is listed though the table lacks it.
    // Each is listed once, in order of first use and without its brackets.
    EXPECT_EQ(TFieldCondition(QStringLiteral("StaraCijena > Cijena and [Neto g]")).Columns(),
              (QStringList{"StaraCijena", "Cijena", "Neto g"}));
    EXPECT_TRUE(TFieldCondition().IsAlways());
}

// The shelf label of the README, line by line with the condition of each
// line: the reduced-price block prints only where the data has it, and
// the discount counts from the lowest price of 30 days.
TEST(FieldConditionTest, AShelfLabelFromAPriceList)
{
    // The prices mix a decimal comma and a decimal point. Two digits after the sign can't be a
    // group of thousands, so 1,99 and 1.49 each read one way only.
    const TDataTable table = *ParseCsv(QStringLiteral("Naziv;Cijena;Neto_g;StaraCijena;Najniza30\n"
                                                      "Kava;1,99;250;2,49;2,29\n"
                                                      "Sok;1.49;1000;;\n"));
    const struct {
        const char *Text;
        // Empty prints the line on every record.
        const char *PrintIf;
    } lines[] = {
        {"${Naziv}", ""},
        {"${Cijena;0,00 €}", ""},
        {"${=Cijena/Neto_g*1000;0,00 €/kg}", ""},
        {"Najniža cijena u zadnjih 30 dana: ${Najniza30;0,00 €}", "Najniza30"},
        {"${=round((Najniza30-Cijena)/Najniza30*100;0);-0 %}", "Najniza30 and Najniza30 > Cijena"},
        {"Stara cijena: ${StaraCijena;0,00 €}", "StaraCijena"},
        {"Vrijedi do ${=danas+30;dd.MM.yyyy.}, naljepnica ${broj;0000}", ""},
    };
    // Kava's unit price is 1.99 / 250 * 1000 = 7.96, and its discount is 0.30 / 2.29 * 100 = 13.1,
    // rounded to 13; the minus sign is the format's own text. Sok has neither old nor lowest
    // price, so three of the seven lines are missing.
    const QStringList expected[] = {
        {"Kava", "1,99 €", "7,96 €/kg", "Najniža cijena u zadnjih 30 dana: 2,29 €", "-13 %", "Stara cijena: 2,49 €",
         "Vrijedi do 31.12.2026., naljepnica 0001"},
        {"Sok", "1,49 €", "1,49 €/kg", "Vrijedi do 31.12.2026., naljepnica 0002"},
    };
    // Columns are gathered from the texts and the conditions alike, since a condition may read one
    // its text does not. Names used by several lines are repeated in the list.
    QStringList columns;
    for (const auto &line : lines)
        columns << TFieldText(QString::fromUtf8(line.Text)).Columns()
                << TFieldCondition(QString::fromUtf8(line.PrintIf)).Columns();
    const TFieldData data(table, columns);
    for (int record = 0; record < 2; ++record) {
        TFieldContext context;
        context.Data = &data;
        context.Record = record;
        context.LabelNumber = record + 1;
        context.RecordNumber = record + 1;
        context.Today = QDate(2026, 12, 1);
        QStringList printed;
        for (const auto &line : lines) {
            // The condition is decided before the text is filled. Sok's discount line would
            // compute with a blank Najniza30, which is a problem and not an empty text.
            const auto holds = TFieldCondition(QString::fromUtf8(line.PrintIf)).Holds(context);
            ASSERT_TRUE(std::holds_alternative<bool>(holds)) << line.PrintIf;
            // A line that does not hold leaves nothing behind, not even an empty string, so the
            // comparison below also checks the count and order of the lines.
            if (!std::get<bool>(holds))
                continue;
            const auto filled = TFieldText(QString::fromUtf8(line.Text)).Fill(context);
            ASSERT_TRUE(std::holds_alternative<QString>(filled))
                << std::get<TFieldProblem>(filled).Message.toStdString();
            printed << std::get<QString>(filled);
        }
        EXPECT_EQ(printed, expected[record]) << "record " << record;
    }
}

}  // namespace
