#pragma once

// Programs measured side by side in one run: tessavo-print against a floor
// program of the same work, against itself on one core, or against a
// peer, each round running every one of them once, so that a loaded
// machine weighs on them alike.
#include "PrintProcess.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

// A program to run: its name in the counters, the program (empty:
// tessavo-print, with --force) and its arguments.
struct TSideRun {
    std::string Name;
    QString Program;
    QStringList Arguments;
};

// Runs the program once; its wall time in seconds and, through bench/peak
// where asked, the most memory it held at once in megabytes. A failure
// stops the benchmark and gives a negative time.
inline std::pair<double, double> RunOnce(benchmark::State &state, const TSideRun &run, bool memory)
{
    const bool ours = run.Program.isEmpty();
    const QString program = ours ? QStringLiteral(TESSAVO_PRINT_BINARY) : run.Program;
    const QStringList arguments = ours ? PrintArguments(run.Arguments) : run.Arguments;
    QProcess p;
    QElapsedTimer timer;
    timer.start();
    if (memory)
        p.start(QStringLiteral(TESSAVO_PEAK_MEMORY), QStringList{program} + arguments);
    else
        p.start(program, arguments);
    const bool finished = p.waitForFinished(600000);
    const double seconds = double(timer.nsecsElapsed()) / 1e9;
    if (!finished || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        state.SkipWithError((run.Name + " failed: " + p.readAllStandardError().toStdString()).c_str());
        return {-1, -1};
    }
    bool read = false;
    const double kilobytes = memory ? p.readAllStandardOutput().trimmed().toDouble(&read) : 0;
    return {seconds, read ? kilobytes / 1024 : 0};
}

// Runs every program once in each round and reports the fastest time of
// each (NAME_ms) and the first's over the second's (ratio); with memory,
// each one's peak (NAME_MB) and the first's over the second's
// (memory_ratio).
inline void MeasureSideBySide(benchmark::State &state, const std::vector<TSideRun> &runs, bool memory = false)
{
    std::vector<double> fastest(runs.size(), std::numeric_limits<double>::infinity());
    std::vector<double> peak(runs.size(), 0);
    for (auto _ : state)
        for (std::size_t i = 0; i < runs.size(); ++i) {
            const auto [seconds, megabytes] = RunOnce(state, runs[i], memory);
            if (seconds < 0)
                return;
            fastest[i] = std::min(fastest[i], seconds);
            peak[i] = std::max(peak[i], megabytes);
        }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        state.counters[runs[i].Name + "_ms"] = fastest[i] * 1000;
        if (memory)
            state.counters[runs[i].Name + "_MB"] = peak[i];
    }
    if (runs.size() >= 2) {
        state.counters["ratio"] = fastest[0] / fastest[1];
        if (memory)
            state.counters["memory_ratio"] = peak[0] / peak[1];
    }
}
