#pragma once

// tessavo-print run as the user runs it: a whole process.
#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

// Runs tessavo-print once; a failure stops the benchmark with its message.
// Returns what it wrote to standard output.
inline QByteArray RunPrintProcess(benchmark::State &state, const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(TESSAVO_PRINT_BINARY), arguments);
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        state.SkipWithError(p.readAllStandardError().constData());
        return {};
    }
    return p.readAllStandardOutput();
}
