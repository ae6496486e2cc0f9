#include <QApplication>

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    // Tests never need a real screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    // The suite runs under the users' own regional settings; a locale that is
    // asked for but not installed would quietly leave every test in "C".
    const char *asked = std::getenv("LC_ALL");
    if (!asked || !*asked)
        asked = std::getenv("LANG");
    if (asked && *asked && !std::setlocale(LC_ALL, "")) {
        std::fprintf(stderr, "The locale %s is not installed: run tools/install-deps, which generates it.\n", asked);
        return 2;
    }
    return RUN_ALL_TESTS();
}
