// The least a Qt program on QtCore alone costs to start: an application
// object and one line out. tessavo-print's commands that draw nothing are
// measured against it.
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    std::puts("qtcore-floor 1");
    return 0;
}
