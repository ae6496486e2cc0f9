#include "core/TextFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

// A file of any name the file system allows can be written atomically: the
// temporary name beside it stays within the limit on a name's length.
TEST(TextFileTest, NamesUpToTheSystemLimitAreWritten)
{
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
        ASSERT_TRUE(TextFile::WriteAtomic(path, QStringLiteral("drugi"), &error)) << error.toStdString();
        EXPECT_EQ(TextFile::Read(path).value_or(QString()), QStringLiteral("drugi"));
        EXPECT_EQ(QDir(dir.Path()).entryList(QDir::Files | QDir::Hidden), QStringList{c.FileName});
    }
}
