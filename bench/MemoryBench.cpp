// Peak memory of a whole cycle (start, 50 funds entered and stored, transfer,
// print into a PDF file, end) beside a process that only shows a bare window
// of the same size, and one whose window shows a line of text. Each runs in a
// process of its own; the figure is the process's peak resident memory.
#include "bench/ChildProcess.h"
#include "bench/Company.h"
#include "bench/Measure.h"

namespace {

void MeasurePeakMemory(benchmark::State& state, ChildMode mode)
{
    Company company;
    double peakKiB = 0;
    for (auto _ : state) {
        const std::optional<ChildResult> child = RunChild(mode, company.MasterFile());
        if (!child) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(child->ReadySeconds);
        peakKiB += static_cast<double>(child->PeakKiB);
        company.RemoveStoreFile(); // every cycle begins as the first start
    }
    state.counters["peak_MiB"] = benchmark::Counter(peakKiB / 1024, benchmark::Counter::kAvgIterations);
}

void BM_PeakMemoryCycle(benchmark::State& state)
{
    MeasurePeakMemory(state, ChildMode::Cycle);
}

void BM_PeakMemoryBareWindow(benchmark::State& state)
{
    MeasurePeakMemory(state, ChildMode::BareWindow);
}

void BM_PeakMemoryTextWindow(benchmark::State& state)
{
    MeasurePeakMemory(state, ChildMode::TextWindow);
}

} // namespace

// Peak memory barely varies: three processes of each, not repeated.
BENCHMARK(BM_PeakMemoryCycle)->Apply(Settings)->Repetitions(1)->Iterations(3);
BENCHMARK(BM_PeakMemoryBareWindow)->Apply(Settings)->Repetitions(1)->Iterations(3);
BENCHMARK(BM_PeakMemoryTextWindow)->Apply(Settings)->Repetitions(1)->Iterations(3);
