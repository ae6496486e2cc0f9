/*
 * Drops Qt's messages below critical, names the application, and takes the number format and the
 * language from the system locale.
 */
#include "print/ProgramSetup.h"

#include "core/Language.h"
#include "core/NumberFormat.h"

#include <QCoreApplication>
#include <QLocale>

#include <cstdio>

namespace {

void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Installing a handler replaces Qt's own output, so whatever this test lets fall is printed
    // nowhere.
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "tessavo-print: %s\n", message.toLocal8Bit().constData());
}

}  // namespace

void SetUpMessages() { qInstallMessageHandler(quietMessages); }

void FollowTheDesktop()
{
    QCoreApplication::setApplicationName(QStringLiteral("Tessavo"));
    Numbers::SetFormat(NumberFormat::FromLocale(QLocale::system()));
    // What the sheets and designs report follows the desktop's language.
    if (LanguageOfLocale(QLocale::system()) == TLanguage::English)
        InstallLanguage(TLanguage::English);
}
