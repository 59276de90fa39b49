// Peak memory of a whole cycle (start, 50 funds entered and stored, transfer,
// print into a PDF file, end) beside a process that only shows a bare window
// of the same size, and one whose window shows a line of text. Each runs in a
// process of its own; the figure is the process's peak resident memory.
#include "bench/ChildProcess.h"
#include "bench/Company.h"
#include "bench/Measure.h"

#include <array>

namespace {

constexpr std::array<std::pair<ChildMode, const char*>, 3> kProcesses = {{
    {ChildMode::Cycle, "cycle_MiB"},
    {ChildMode::BareWindow, "bare_MiB"},
    {ChildMode::TextWindow, "text_MiB"},
}};

void BM_PeakMemory(benchmark::State& state)
{
    Company company;
    std::array<double, kProcesses.size()> peakKiB{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < kProcesses.size(); ++i) {
            company.RemoveStoreFile(); // every cycle begins as the first start
            const std::optional<ChildResult> child = RunChild(kProcesses[i].first, company.MasterFile());
            if (!child) {
                state.SkipWithError("the child process failed");
                return;
            }
            if (i == 0)
                state.SetIterationTime(child->ReadySeconds);
            peakKiB[i] += static_cast<double>(child->PeakKiB);
        }
    }
    for (std::size_t i = 0; i < kProcesses.size(); ++i) {
        const double mebibytes = peakKiB[i] / 1024;
        state.counters[kProcesses[i].second] = benchmark::Counter(mebibytes, benchmark::Counter::kAvgIterations);
    }
}

} // namespace

// Peak memory barely varies: three rounds of processes, not repeated.
BENCHMARK(BM_PeakMemory)->Apply(Settings)->Repetitions(1)->Iterations(3);
