// How fast tessavo-print answers what draws nothing, against the least a
// QtCore program costs to start (bench/floor), side by side in one run.
#include "PrintProcess.h"

namespace {

void runProgram(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    QProcess p;
    p.start(program, arguments);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        state.SkipWithError(p.readAllStandardError().constData());
}

void BM_QtCoreFloor(benchmark::State &state)
{
    for (auto _ : state)
        runProgram(state, QStringLiteral(TESSAVO_QTCORE_FLOOR), {});
}
BENCHMARK(BM_QtCoreFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PrintVersion(benchmark::State &state)
{
    for (auto _ : state)
        RunPrintProcess(state, {"--version"});
}
BENCHMARK(BM_PrintVersion)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
