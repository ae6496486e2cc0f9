#include "core/TextFile.h"
#include "core/IniFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringEncoder>

#include <random>

// A file of any name the file system allows can be written atomically: the
// temporary name beside it stays within the limit on a name's length.
TEST(TextFileTest, NamesUpToTheSystemLimitAreWritten)
{
    // The lengths count bytes, not letters: 125 letters of two bytes and the four of ".pdf" make
    // 254, though the name has only 129 characters.
    const struct {
        const char *Name;
        QString FileName;
    } cases[] = {
        {"240 bytes", QString(236, QLatin1Char('a')) + QStringLiteral(".pdf")},
        {"255 bytes", QString(251, QLatin1Char('b')) + QStringLiteral(".pdf")},
        {"254 bytes of two-byte letters", QString(125, QChar(0x010D)) + QStringLiteral(".pdf")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        TempFolder dir;
        const QString path = dir.File(c.FileName);
        QString error;
        ASSERT_TRUE(TextFile::WriteAtomic(path, QStringLiteral("prvi"), &error)) << error.toStdString();
        // The second write finds the file already there, so replacing is tested as well as
        // creating.
        ASSERT_TRUE(TextFile::WriteAtomic(path, QStringLiteral("drugi"), &error)) << error.toStdString();
        EXPECT_EQ(TextFile::Read(path).value_or(QString()), QStringLiteral("drugi"));
        // Hidden files are listed too, so a temporary file left behind under a dotted name would
        // show.
        EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.FileName});
    }
}

namespace {

QByteArray cp1250(const QString &text)
{
    QStringEncoder encode("windows-1250");
    // The encoder returns a lazy proxy; the conversion to QByteArray does the work here, while the
    // encoder still exists.
    return encode(text);
}

}  // namespace

// Lines that decode both as UTF-8 and as Windows-1250 take the encoding the
// rest of the file shows; whole files and the line-by-line reader agree.
TEST(TextFileTest, LinesValidInBothEncodingsFollowTheFile)
{
    // In Windows-1250 "ČŠ" is C8 8A, which is also a well-formed two-byte UTF-8 sequence; "ćšž" is
    // E6 9A 9E, a three-byte one.
    const QString toc = QStringLiteral("TOČŠ ĐŽ"), kc = QStringLiteral("Kćšž");
    const QString kovac = QStringLiteral("KOVAČ\u00A0100 g");
    // These two can settle the encoding: C8 before a plain "o", or 8A at the start, is not valid
    // UTF-8.
    const QString cokolada = QStringLiteral("Čokolada"), sljive = QStringLiteral("Šljive žute");
    // Guard the premise: each of these Windows-1250 names is valid UTF-8 too.
    for (const QString &name : {toc, kc, kovac}) {
        const QString misread = QString::fromUtf8(cp1250(name));
        ASSERT_FALSE(misread.contains(QChar::ReplacementCharacter)) << name.toStdString();
        ASSERT_NE(misread, name);
    }
    using TextFile::TLeaning;
    // Leaning matters only when the other lines do not decide. In the "even" rows one line is
    // valid only as Windows-1250 and one holds real UTF-8 letters, so the third follows the
    // leaning.
    const struct {
        const char *Name;
        QByteArray Bytes;
        QStringList Lines;
        TLeaning Leaning = TLeaning::Utf8;
    } cases[] = {
        {"Windows-1250 throughout, CRLF",
         cp1250(cokolada + "\r\n" + toc + "\r\n" + kc + "\r\n" + kovac + "\r\n"),
         {cokolada, toc, kc, kovac}},
        {"Windows-1250 names among plain lines",
         cp1250("[STICKY]\r\n2=" + toc + ";\r\n3=" + sljive + ";\r\n"),
         {"[STICKY]", "2=" + toc + ";", "3=" + sljive + ";"}},
        {"UTF-8 throughout", (toc + "\n" + kc + "\n" + kovac + "\n").toUtf8(), {toc, kc, kovac}},
        {"UTF-8 with one stray byte",
         (cokolada + "\n" + sljive + "\n").toUtf8() + "\x8A\n" + cp1250(toc) + "\n",
         {cokolada, sljive, QStringLiteral("Š"), QString::fromUtf8(cp1250(toc))}},
        {"UTF-8 letters of the same names, one stray byte",
         (toc + "\n" + kc + "\n").toUtf8() + "x\x9A\n",
         {toc, kc, QStringLiteral("xš")}},
        {"even: the lines that decode both ways stay UTF-8",
         cp1250(cokolada + "\n") + (sljive + "\n").toUtf8() + cp1250(kc + "\n"),
         {cokolada, sljive, QString::fromUtf8(cp1250(kc))}},
        {"even, leaning to Windows-1250",
         cp1250(cokolada + "\n") + (sljive + "\n").toUtf8() + cp1250(kc + "\n"),
         {cokolada, sljive, kc},
         TLeaning::Cp1250},
        {"one name alone, leaning to Windows-1250",
         cp1250("Text_0='" + kovac + "'\r\n"),
         {"Text_0='" + kovac + "'"},
         TLeaning::Cp1250},
        {"UTF-8 letters, leaning to Windows-1250",
         ("Jagode \U0001F353\n" + sljive + "\n").toUtf8(),
         {QStringLiteral("Jagode \U0001F353"), sljive},
         TLeaning::Cp1250},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.Name);
        QStringList whole = TextFile::Decode(c.Bytes, c.Leaning).split(QRegularExpression(QStringLiteral("\r?\n")));
        // Each case ends with a line break, so the split leaves one empty string at the end.
        ASSERT_EQ(whole.takeLast(), QString());
        EXPECT_EQ(whole, c.Lines);
        if (c.Leaning != TLeaning::Utf8)
            continue;  // the line-by-line reader is for data files, which lean to UTF-8
        QStringList lines;
        // An empty string ends the loop, so a case must hold no blank line. trimmed() drops any
        // line end but outer spaces too, so no expected line may have them.
        TextFile::TDecodedLines reader(c.Bytes);
        for (QString line = reader.Next(); !line.isEmpty(); line = reader.Next())
            lines << line.trimmed();
        EXPECT_EQ(lines, c.Lines);
    }
}

namespace {

// Bytes of the kinds a catalogue's lines are made of: ASCII, line ends of
// every kind, Windows-1250 letters, UTF-8 letters and signs, stray bytes.
QByteArray randomLines(std::mt19937 &random)
{
    static const QByteArray pieces[] = {
        "Text_0='",
        "=",
        ";",
        " ",
        "\r\n",
        "\n",
        "\r",
        "\r\r\n",
        "[1]",
        "\xC8",
        "\x8A",
        "\x9E\xE8",
        "\xC8\x8A",
        "\xD0\x8E",
        QStringLiteral("Šljive").toUtf8(),
        QStringLiteral("★").toUtf8(),
        "\xEF\xBB",
        "\xF0\x9F",
        "\x81",
        "\x98",
        QByteArray("\0", 1),
        "abc",
        "\xFF",
    };
    QByteArray bytes;
    const int count = int(random() % 40);
    for (int i = 0; i < count; ++i)
        bytes += pieces[random() % std::size(pieces)];
    return bytes;
}

}  // namespace

// A text written back over the bytes it was read from keeps every byte, in
// whichever encodings and line ends its lines came: an INI file that a
// change leaves alone is written as it was.
TEST(TextFileTest, WritingBackUnchangedTextKeepsEveryByte)
{
    using TextFile::TLeaning;
    std::mt19937 random(45);
    std::vector<QByteArray> inputs = {
        QByteArray(),
        "\r\n",
        "a",
        "a\r\nb",
        "\n\n\r\r\n",
        cp1250(QStringLiteral("[STICKY]\r\n2=TOČŠ ĐŽ;\r\n")),
        QByteArray("\xEF\xBB\xBF[A]\r\nx=") + QStringLiteral("Čep").toUtf8() + "\n",
    };
    for (int i = 0; i < 2000; ++i)
        inputs.push_back(randomLines(random));
    for (const QByteArray &bytes : inputs) {
        for (const TLeaning leaning : {TLeaning::Utf8, TLeaning::Cp1250}) {
            const QString text = TextFile::Decode(bytes, leaning);
            const QByteArray written = TextFile::EncodeOver(text, bytes, leaning, TextFile::FormOf(bytes, leaning));
            ASSERT_EQ(written, bytes) << bytes.toHex().toStdString()
                                      << (leaning == TLeaning::Utf8 ? " UTF-8" : " 1250");
            // And it reads back the same.
            ASSERT_EQ(TextFile::Decode(written, leaning), text);
        }
    }
    TempFolder dir;
    for (const QByteArray &bytes : {inputs[5], inputs[6], inputs[100]}) {
        dir.Write("cat.ini", bytes);
        IniFile ini(dir.File("cat.ini"));
        ASSERT_TRUE(ini.Update([](IniDocument &) {}));
        EXPECT_EQ(dir.ReadBytes("cat.ini"), bytes) << bytes.toHex().toStdString();
    }
}
