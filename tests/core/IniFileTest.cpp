/*
 * Checks INI handling at two levels: IniDocument holds parsed text and edits it in memory, and
 * IniFile reads a file into such a document, applies a change and writes the result back. The
 * document tests compare the full text after an edit, which fixes where new lines go and what is
 * left alone. The file tests mostly compare raw bytes, because encoding, line ends and untouched
 * lines must survive a write. File tests work in temporary folders of their own, so they do not
 * depend on the order they run in.
 */
#include "core/IniFile.h"
#include "core/TextFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <functional>

namespace {

// One edit with the document before and after it. Name also becomes part of the test's name, so it
// must be unique and made of letters, digits and underscores, as GoogleTest requires.
struct EditCase {
    const char *Name;
    const char *Before;
    std::function<void(IniDocument &)> Edit;
    const char *After;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// EditCase. Without it a failure would print the parameter as raw bytes.
void PrintTo(const EditCase &c, std::ostream *os) { *os << c.Name; }

class IniEditTest : public ::testing::TestWithParam<EditCase> {};

TEST_P(IniEditTest, EditsFollowPrivateProfileRules)
{
    const EditCase &c = GetParam();
    IniDocument doc = IniDocument::Parse(QString::fromUtf8(c.Before));
    c.Edit(doc);
    EXPECT_EQ(doc.Text().toStdString(), std::string(c.After));
}

// A replaced line is written anew with the caller's spelling of the key, so Style=0 becomes
// STYLE=2, while the section header keeps its own. DeleteKey stays within the named section: b in
// [B] survives the deletion from [A].
INSTANTIATE_TEST_SUITE_P(
    Cases, IniEditTest,
    ::testing::Values(
        EditCase{"ReplaceInPlace", "[A]\na=1\nb=2\nc=3\n", [](IniDocument &d) { d.WriteString("A", "b", "22"); },
                 "[A]\na=1\nb=22\nc=3\n"},
        EditCase{"AppendToEndOfSection", "[A]\na=1\n[B]\nx=1\n", [](IniDocument &d) { d.WriteString("A", "n", "new"); },
                 "[A]\na=1\nn=new\n[B]\nx=1\n"},
        EditCase{"AppendBeforeTrailingBlankLines", "[A]\na=1\n\n[B]\n",
                 [](IniDocument &d) { d.WriteString("A", "n", "v"); }, "[A]\na=1\nn=v\n\n[B]\n"},
        EditCase{"NewSectionAtEnd", "[A]\na=1\n", [](IniDocument &d) { d.WriteString("Z", "k", "v"); },
                 "[A]\na=1\n[Z]\nk=v\n"},
        EditCase{"CaseInsensitiveNames", "[Settings]\nStyle=0\n",
                 [](IniDocument &d) { d.WriteString("SETTINGS", "STYLE", "2"); }, "[Settings]\nSTYLE=2\n"},
        EditCase{"DeleteKey", "[A]\na=1\nb=2\n[B]\nb=3\n", [](IniDocument &d) { d.DeleteKey("a", "B"); },
                 "[A]\na=1\n[B]\nb=3\n"},
        EditCase{"DeleteMissingKeyChangesNothing", "[A]\na=1\n",
                 [](IniDocument &d) {
                     // First a missing key in a section that exists, then a section that does not
                     // exist; neither call may create anything.
                     d.DeleteKey("A", "zz");
                     d.DeleteKey("Q", "a");
                 },
                 "[A]\na=1\n"},
        EditCase{"CommentsAndPreambleKept", "; top\n[A]\n; note\na = 1\n",
                 [](IniDocument &d) { d.WriteString("A", "b", "2"); }, "; top\n[A]\n; note\na = 1\nb=2\n"},
        EditCase{"EmptyDocument", "", [](IniDocument &d) { d.WriteString("S", "k", "v"); }, "[S]\nk=v\n"}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(IniDocumentTest, ReadsTrimmedValuesCaseInsensitively)
{
    // The input holds the awkward forms together: spaces around key, value and section name, mixed
    // line ends, a line without an equals sign, and a second section whose name differs in case
    // alone.
    const IniDocument doc =
        IniDocument::Parse(QStringLiteral("[DIM]\n 1 =  17,80;10,00;10;27;  \r\n2=x\r\nnot a key line\n[dim]\n9=second "
                                          "section of that name\n[ Other ]\nk=\n"));
    EXPECT_EQ(doc.ReadString("dim", "1"), QStringLiteral("17,80;10,00;10;27;"));
    EXPECT_EQ(doc.ReadString("Dim", "2"), QStringLiteral("x"));
    // Key 9 stands in the second [dim]. The first section of a name is the one read, so the
    // default comes back.
    EXPECT_EQ(doc.ReadString("DIM", "9", "none"), QStringLiteral("none"));
    // A key with an empty value is present, so the result is empty and not the fallback.
    EXPECT_EQ(doc.ReadString("other", "k", "fallback"), QString());
    EXPECT_EQ(doc.ReadString("missing", "k", "fallback"), QStringLiteral("fallback"));
    const auto entries = doc.SectionEntries("DIM");
    // The line without an equals sign is no entry, and the second [dim] is not merged in, which
    // leaves keys 1 and 2.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Key, QStringLiteral("1"));
    EXPECT_EQ(entries[1].Value, QStringLiteral("x"));
}

TEST(IniFileTest, MissingFileReadsEmptyAndIsCreatedByTheFirstWrite)
{
    TempFolder dir;
    IniFile ini(dir.File("cat.ini"));
    EXPECT_EQ(ini.ReadString("A", "b", "default"), QStringLiteral("default"));
    ASSERT_TRUE(ini.WriteString("A", "b", "Čep"));
    // A new file is UTF-8 without a byte-order mark and with LF ends. The literal is split after
    // \x8C because the escape would otherwise take the following "e" as another hex digit.
    EXPECT_EQ(dir.ReadBytes("cat.ini"),
              QByteArray("[A]\nb=\xC4\x8C"
                         "ep\n"));
    // A second IniFile reads from the disk, so this does not rest on anything the first object
    // holds.
    EXPECT_EQ(IniFile(dir.File("cat.ini")).ReadString("a", "B"), QStringLiteral("Čep"));
}

TEST(IniFileTest, WindowsFileWithCrlfAndCodePage1250KeepsItsLetters)
{
    TempFolder dir;
    // "Čep" and "Šibenik" in Windows-1250, CRLF line ends.
    dir.Write("old.ini",
              QByteArray("[STICKY]\r\n2=\xC8"
                         "ep;70,00 x 37,00;0;0;0;0;\r\n3=\x8A"
                         "ibenik;x;\r\n"));
    IniFile ini(dir.File("old.ini"));
    EXPECT_EQ(ini.ReadString("STICKY", "2"), QStringLiteral("Čep;70,00 x 37,00;0;0;0;0;"));
    // The file's older lines are in Windows-1250. Adding a line must not change how they decode,
    // so all three are read again below through a new object.
    ASSERT_TRUE(ini.WriteString("STICKY", "4", "Žut;"));
    const IniDocument again = IniFile(dir.File("old.ini")).Read();
    EXPECT_EQ(again.ReadString("STICKY", "2"), QStringLiteral("Čep;70,00 x 37,00;0;0;0;0;"));
    EXPECT_EQ(again.ReadString("STICKY", "3"), QStringLiteral("Šibenik;x;"));
    EXPECT_EQ(again.ReadString("STICKY", "4"), QStringLiteral("Žut;"));
}

// Left in place, the mark would stand before the opening bracket, and the line would not be taken
// as a section header.
TEST(IniFileTest, Utf8ByteOrderMarkIsNotPartOfTheFirstSection)
{
    TempFolder dir;
    dir.Write("bom.ini", QByteArray("\xEF\xBB\xBF[SETTINGS]\nStyle=1\n"));
    EXPECT_EQ(IniFile(dir.File("bom.ini")).ReadString("SETTINGS", "Style"), QStringLiteral("1"));
}

// Missing parent folders are not created: the write returns false and leaves its reason in
// ErrorString.
TEST(IniFileTest, FailedWriteIsReportedAndCreatesNothing)
{
    TempFolder dir;
    IniFile ini(dir.File("no/such/folder/cat.ini"));
    EXPECT_FALSE(ini.WriteString("A", "b", "c"));
    EXPECT_FALSE(ini.ErrorString().isEmpty());
    EXPECT_FALSE(QFile::exists(dir.File("no/such/folder/cat.ini")));
}

TEST(IniFileTest, AnUnreadableFileIsNotOverwritten)
{
    // A folder where the file should be cannot be read as a file: the write
    // must refuse rather than replace it with a file holding only one key.
    TempFolder dir;
    QDir(dir.Path()).mkdir("cat.ini");
    IniFile ini(dir.File("cat.ini"));
    EXPECT_FALSE(ini.WriteString("A", "b", "c"));
    EXPECT_TRUE(QFileInfo(dir.File("cat.ini")).isDir());
}

TEST(IniFileTest, UpdateWritesSeveralChangesAtOnce)
{
    TempFolder dir;
    IniFile ini(dir.File("cat.ini"));
    // The changes are made on one document and written together after the callback returns. The
    // first WriteString creates the section, and the next two append to it in order.
    ASSERT_TRUE(ini.Update([](IniDocument &d) {
        for (int i = 1; i <= 3; ++i)
            d.WriteString("DIM", QString::number(i), QString::number(i * 10));
    }));
    EXPECT_EQ(dir.ReadBytes("cat.ini"), QByteArray("[DIM]\n1=10\n2=20\n3=30\n"));
}

}  // namespace

namespace {

// A file's bytes, what must be read from them, and what one added line must append. Added is in
// the encoding and line end expected of that file, so it differs from case to case for the same
// text.
struct EncodingCase {
    const char *Name;
    QByteArray Bytes;
    QString Line2, Line3;  // what keys 2 and 3 of [STICKY] read
    QByteArray Added;      // the bytes that a new line adds at the end
};

// Writes the byte-order mark and then two bytes for each UTF-16 unit: Č, U+010D, becomes 0D 01 in
// little-endian order and 01 0D in big-endian. Callers that need just a line's bytes drop the mark
// with mid(2).
QByteArray utf16(const QString &text, bool littleEndian)
{
    QByteArray out(littleEndian ? "\xFF\xFE" : "\xFE\xFF");
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xFF), hi = char(c.unicode() >> 8);
        out.append(littleEndian ? lo : hi).append(littleEndian ? hi : lo);
    }
    return out;
}

// Every encoding and line end a catalogue comes in: what is read, and what a
// save writes: the file in its own encoding and line ends, a new line in
// them, every other line byte for byte as it was.
TEST(IniFileTest, EncodingsAndLineEnds)
{
    const QString text = QStringLiteral("[STICKY]\n2=Čokolada žuta;x;\n3=Šljive;y;\n");
    const QString second = QStringLiteral("Čokolada žuta;x;"), third = QStringLiteral("Šljive;y;");
    const QString added = QStringLiteral("4=Žir;z;\n");
    const QByteArray oneBadByte =
        QByteArray("[STICKY]\n2=") + QStringLiteral("Čokolada žuta").toUtf8() + ";x;\n3=\x8Aljive;y;\n";
    // One CR LF, one lone CR and one LF. All three end a line when read, and the new line is
    // expected to end in LF.
    const QByteArray mixedEnds = QByteArray("[STICKY]\r\n2=") + QStringLiteral("Čokolada žuta").toUtf8()
        + ";x;\r3=" + QStringLiteral("Šljive").toUtf8() + ";y;\n";
    const EncodingCase cases[] = {
        {"UTF-8", text.toUtf8(), second, third, added.toUtf8()},
        {"UTF-8 with a BOM", "\xEF\xBB\xBF" + text.toUtf8(), second, third, added.toUtf8()},
        {"UTF-8, one bad byte in another line", oneBadByte, second, third, added.toUtf8()},
        {"Windows-1250", QByteArray("[STICKY]\r\n2=\xC8okolada \x9Euta;x;\r\n3=\x8Aljive;y;\r\n"), second, third,
         "4=\x8Eir;z;\r\n"},
        {"UTF-16 LE with a BOM", utf16(text, true), second, third, utf16(added, true).mid(2)},
        {"UTF-16 BE with a BOM", utf16(text, false), second, third, utf16(added, false).mid(2)},
        {"CR only", QString(text).replace('\n', '\r').toUtf8(), second, third,
         QString(added).replace('\n', '\r').toUtf8()},
        {"mixed line ends: LF and CR outnumber CR LF", mixedEnds, second, third, added.toUtf8()},
    };
    for (const auto &c : cases) {
        TempFolder dir;
        dir.Write("cat.ini", c.Bytes);
        IniFile ini(dir.File("cat.ini"));
        EXPECT_EQ(ini.ReadString("STICKY", "2"), c.Line2) << c.Name;
        EXPECT_EQ(ini.ReadString("STICKY", "3"), c.Line3) << c.Name;
        ASSERT_TRUE(ini.WriteString("STICKY", "4", QStringLiteral("Žir;z;"))) << c.Name;
        // Comparing the whole file shows that the old bytes were kept as a prefix, not merely that
        // they decode to the same text.
        EXPECT_EQ(dir.ReadBytes("cat.ini"), c.Bytes + c.Added) << c.Name;
        EXPECT_EQ(ini.ReadString("STICKY", "4"), QStringLiteral("Žir;z;")) << c.Name;
    }
}

// Keys are found through an index that ignores case; new keys go before the
// blank lines and comments that close their section.
TEST(IniDocumentTest, KeysAreFoundByIndexWhateverTheirCase)
{
    IniDocument doc = IniDocument::Parse("[A]\nKey=1\n\n; closing comment\n[B]\nx=2\n");
    // Goes in above the blank line and the closing comment, which stay next to [B].
    doc.WriteString("a", "NEW", "3");
    doc.WriteString("A", "key", "4");
    EXPECT_EQ(doc.Text(), QStringLiteral("[A]\nkey=4\nNEW=3\n\n; closing comment\n[B]\nx=2\n"));
    EXPECT_EQ(doc.ReadString("a", "new"), QStringLiteral("3"));
    // Removing this line moves NEW up by one, so the index has to follow; the next read would
    // otherwise miss NEW or find the wrong line.
    doc.DeleteKey("A", "KEY");
    EXPECT_EQ(doc.ReadString("A", "new"), QStringLiteral("3"));
    // Value returns an optional, which tells a missing key from an empty one without a fallback
    // text.
    EXPECT_FALSE(doc.Value("A", "key").has_value());
    EXPECT_EQ(doc.Text(), QStringLiteral("[A]\nNEW=3\n\n; closing comment\n[B]\nx=2\n"));
}

}  // namespace
