#pragma once

// tessavo-print run as the user runs it: a whole process.
#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

// The benchmarks' labels carry codes narrower than till scanners need (an
// EAN-8 on a 17.8 mm label) and measure the printing, not the refusal: they
// print with --force.
inline QStringList PrintArguments(QStringList arguments)
{
    if (!arguments.contains(QStringLiteral("--list")))
        arguments << QStringLiteral("--force");
    return arguments;
}

// Runs tessavo-print once; a failure stops the benchmark with its message.
// Returns what it wrote to standard output.
inline QByteArray RunPrintProcess(benchmark::State &state, const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(TESSAVO_PRINT_BINARY), PrintArguments(arguments));
    if (!p.waitForFinished(600000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        state.SkipWithError(p.readAllStandardError().constData());
        return {};
    }
    return p.readAllStandardOutput();
}

// Runs tessavo-print once and returns the most memory it held resident at
// once, in megabytes, as the kernel counted it for that process alone
// (wait4); -1, with the benchmark stopped, when it failed. It is started by
// the small bench/peak program, since a child of this large process would
// count this process's peak as its own.
inline double PrintPeakMegabytes(benchmark::State &state, const QStringList &arguments)
{
    QProcess p;
    p.start(QStringLiteral(TESSAVO_PEAK_MEMORY),
            QStringList{QStringLiteral(TESSAVO_PRINT_BINARY)} + PrintArguments(arguments));
    bool read = false;
    const double kilobytes = p.waitForFinished(600000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0
        ? p.readAllStandardOutput().trimmed().toDouble(&read)
        : 0;
    if (!read) {
        state.SkipWithError(("tessavo-print failed: " + p.readAllStandardError()).constData());
        return -1;
    }
    return kilobytes / 1024;
}

// The benchmark's runs of tessavo-print, their peak memory as its counter
// peak_MB.
inline void MeasurePeakMemory(benchmark::State &state, const QStringList &arguments)
{
    double peak = 0;
    for (auto _ : state)
        peak = PrintPeakMegabytes(state, arguments);
    state.counters["peak_MB"] = peak;
}
