#pragma once

// tessavo-print run as the user runs it: a whole process.
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char **environ;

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
// (wait4); -1, with the benchmark stopped, when it failed.
inline double PrintPeakMegabytes(benchmark::State &state, const QStringList &arguments)
{
    std::vector<QByteArray> owned{QFile::encodeName(QStringLiteral(TESSAVO_PRINT_BINARY))};
    for (const QString &a : PrintArguments(arguments))
        owned.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    for (QByteArray &a : owned)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        state.SkipWithError("tessavo-print did not start");
        return -1;
    }
    int status = 0;
    rusage usage{};
    while (::wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        state.SkipWithError("tessavo-print failed");
        return -1;
    }
    return double(usage.ru_maxrss) / 1024;  // kilobytes on Linux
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
