// Peak memory of a whole cycle (start, 50 funds entered and stored, transfer,
// print into a PDF file, end) beside a program that shows the same widgets by
// plain Qt code and prints the same pages with QPainter: the floors of
// start-up and of the print run in one process. Each runs in a process of its
// own; the figure is the process's peak resident memory.
#include "bench/ChildProcess.h"
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/PlainWindow.h"
#include "bench/PrintFloor.h"
#include "bench/Window.h"

#include <array>
#include <stdexcept>

namespace {

constexpr std::array<std::pair<ChildMode, const char*>, 2> kProcesses = {{
    {ChildMode::Cycle, "cycle_MiB"},
    {ChildMode::PrintFloor, "floor_MiB"},
}};

// The window as the cycle leaves it (every fund stored) and the pages its
// transfer prints, written for the floor's process.
void WriteFloorFiles(const Company& company)
{
    company.WriteFullStoreFile();
    CancelPrintDialog();
    const auto form = StartWindow(company.MasterFile());
    SaveDescription(Describe(*form), PlainWindowFile(company.MasterFile()));
    form->Button2Click();
    const Pages pages = PagesToPrint(*form, company.File("BNW-212"));
    if (pages.PageCount() != FundCount + 1)
        throw std::runtime_error("the pages to draw are not the cover sheet and 50 protocol pages");
    SavePages(pages, PagesFile(company.MasterFile()));
}

void BM_PeakMemory(benchmark::State& state)
{
    Company company;
    try {
        WriteFloorFiles(company);
    } catch (const std::exception& e) {
        Fail(state, e.what());
        return;
    }
    std::array<double, kProcesses.size()> peakKiB{};
    for (auto _ : state) {
        for (std::size_t i = 0; i < kProcesses.size(); ++i) {
            company.RemoveStoreFile(); // every cycle begins as the first start
            const std::optional<ChildResult> child = RunChild(kProcesses[i].first, company.MasterFile());
            if (!child) {
                Fail(state, "the child process failed");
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

// One process pair per repetition: peak memory barely varies, and each
// repetition is a new pair of processes.
BENCHMARK(BM_PeakMemory)->Apply(Settings)->Iterations(1);
