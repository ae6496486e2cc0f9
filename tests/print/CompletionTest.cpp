// The bash completion of tessavo-print, sourced into bash as
// bash-completion sources it: the options, the folders and files they
// take, and the sheets of the catalogue on the command line by number and
// by name, escaped as the shell needs them.
#include "support/PrintProgram.h"
#include "support/SheetFixture.h"

#include "catalogue/CatalogueStore.h"

#include <QDir>
#include <QProcess>

namespace {

// Runs the completion script in a real bash against a catalogue saved in m_dir. SetUp stores the
// sheets, a data file and a folder; Complete then plays the part of the shell, filling in the
// variables that bash sets for a completion function and reading back its replies.
class CompletionTest : public SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        WriteBuiltInCatalogue();
        TDimension *size = Catalogue.FindDimension("70,00 x 37,00");
        TSticky *design = Design("3", size, [] { NumberedText({"Cijena %x%"}, 1); });
        ASSERT_TRUE(SaveSticky(Catalogue, *design, false));
        // 12 and 15 share their first digit, so that "1" matches two sheets and not the third. The
        // name with a space and quotes needs escaping.
        for (const auto &[id, name] : {std::pair{"4", "Cijene A4"}, {"12", "Džem \"domaći\""}, {"15", "Police"}}) {
            TQuire &sheet = Sheet(id, size);
            sheet.SetName(QString::fromUtf8(name));
            ASSERT_TRUE(SaveQuire(Catalogue, sheet, false));
        }
        m_dir.Write("podaci.csv", "Naziv\n");
        QDir(m_dir.Path()).mkdir("izlaz");
    }

    // What the completion offers for the words typed so far, the last one
    // being completed; sorted.
    QStringList Complete(const QStringList &words)
    {
        QString line = QStringLiteral("COMP_WORDS=('%1'").arg(QStringLiteral(TESSAVO_PRINT_BINARY));
        // A single quote cannot stand inside a single-quoted bash word, so it closes the word,
        // adds an escaped quote and reopens it: a'b becomes 'a'\''b'. Backslashes pass through as
        // typed.
        for (const QString &word : words)
            line += QStringLiteral(" '%1'").arg(QString(word).replace("'", "'\\''"));
        // The program is word 0, so the number of words is also the index of the last one: for
        // "--dpi" and "6" it is 2.
        line +=
            QStringLiteral("); COMP_CWORD=%1; _tessavo_print; printf '%s\\n' \"${COMPREPLY[@]}\"").arg(words.size());
        QProcess bash;
        bash.setProcessEnvironment(PrintProgramEnvironment());
        // Relative names such as "po" and "iz" are completed from this folder.
        bash.setWorkingDirectory(m_dir.Path());
        bash.start("bash",
                   {"-c",
                    QStringLiteral("source '%1' && complete -p tessavo-print >/dev/null && %2")
                        .arg(QStringLiteral(TESSAVO_COMPLETION), line)});
        // ADD_FAILURE is used because the ASSERT macros return nothing and cannot stand in a
        // function with a result.
        if (!bash.waitForFinished(60000) || bash.exitCode() != 0) {
            ADD_FAILURE() << "bash failed: " << bash.readAllStandardError().toStdString();
            return {};
        }
        // With no replies printf still prints one empty line, which is dropped here.
        QStringList offered = QString::fromUtf8(bash.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
        offered.sort();
        return offered;
    }
};

TEST_F(CompletionTest, OptionsFilesAndSheetsAreOffered)
{
    const QString catalog = m_dir.Path();
    const struct {
        const char *Name;
        QStringList Words;
        QStringList Offered;
    } cases[] = {
        {"options", {"--pd"}, {"--pdf", "--pdf-dir"}},
        {"every sheet",
         {"--catalog", catalog, ""},
         {"12", "15", "4", "Cijene\\ A4", "Džem\\ \\\"domaći\\\"", "Police"}},
        {"a sheet by its number", {"--catalog", catalog, "1"}, {"12", "15"}},
        {"a sheet by its name", {"--catalog", catalog, "Ci"}, {"Cijene\\ A4"}},
        {"a name typed escaped", {"--catalog", catalog, "Cijene\\ "}, {"Cijene\\ A4"}},
        {"after another sheet", {"--catalog", catalog, "4", "--copies", "2", "P"}, {"Police"}},
        {"a folder", {"--catalog", catalog, "--watch", "iz"}, {"izlaz"}},
        {"a data file", {"--catalog", catalog, "4", "--data", "po"}, {"podaci.csv"}},
        {"standard input", {"--catalog", catalog, "4", "--data", "-"}, {"-"}},
        {"a resolution", {"--dpi", "6"}, {"600"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        // Both lists are sorted, so the order of the offers is not checked, but one too many or
        // too few fails.
        QStringList expected = c.Offered;
        expected.sort();
        EXPECT_EQ(Complete(c.Words), expected);
    }
}

}  // namespace
