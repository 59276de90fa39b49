// Start-up: the program's window created and shown offscreen, with the master
// data of 50 funds and a full store file read, beside its floor, the plain
// window: the same widgets with the same texts built by plain Qt code, shown
// the same way (PlainWindow.h). Measured as the clerk waits for it, from
// starting the process to the shown window; beside it the two windows alone
// inside one process, where Qt is already warm. And a start on a store file
// of 300,000 lines, edited outside the program, beside a normal start.
#include "bench/ChildProcess.h"
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/PlainWindow.h"
#include "bench/Window.h"

#include <QApplication>
#include <stdexcept>

namespace {

constexpr int kLongStoreFileLines = 300000;

// Seconds from starting a child process until its window is shown.
TimedRun ProcessStart(ChildMode mode, const Company& company)
{
    return [mode, &company] {
        const std::optional<ChildResult> child = RunChild(mode, company.MasterFile());
        if (!child)
            throw std::runtime_error("the child process failed");
        return child->ReadySeconds;
    };
}

// The description of the program's window on the company, started here, for
// the plain window of the floors' processes.
WindowDescription DescribeProgramWindow(const Company& company)
{
    const auto form = StartWindow(company.MasterFile());
    WindowDescription description = Describe(*form);
    SaveDescription(description, PlainWindowFile(company.MasterFile()));
    return description;
}

void BM_Startup(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    try {
        DescribeProgramWindow(company);
        MeasureAgainstFloors(state, ProcessStart(ChildMode::Startup, company),
                             {{"plain_ms", ProcessStart(ChildMode::PlainWindow, company)}});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

// Seconds to start and show a window; closing it is not counted.
template <typename Start>
TimedRun WindowStart(Start start)
{
    return [start] {
        double seconds = 0;
        {
            const Stopwatch watch;
            const auto window = start();
            seconds = watch.Seconds();
        }
        QApplication::processEvents(); // the deletions the window left
        return seconds;
    };
}

void BM_StartupWarm(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    try {
        const WindowDescription description = DescribeProgramWindow(company);
        // The floor is fair only while it is the program's window without the program.
        if (Describe(*StartPlainWindow(description)) != description)
            throw std::runtime_error("the plain window does not describe as the program's window");
        MeasureAgainstFloors(state, WindowStart([&company] { return StartWindow(company.MasterFile()); }),
                             {{"plain_ms", WindowStart([&description] { return StartPlainWindow(description); })}});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

void BM_StartupLongStoreFile(benchmark::State& state)
{
    Company normal;
    normal.WriteFullStoreFile();
    Company edited;
    edited.WriteLongStoreFile(kLongStoreFileLines);
    try {
        // Both show the same store list: only reading the long file differs.
        if (StartWindow(edited.MasterFile())->StoreList != StartWindow(normal.MasterFile())->StoreList)
            throw std::runtime_error("the long store file does not give the full store list");
        MeasureAgainstFloors(state, ProcessStart(ChildMode::Startup, edited),
                             {{"normal_ms", ProcessStart(ChildMode::Startup, normal)}});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

BENCHMARK(BM_Startup)->Apply(Settings);
BENCHMARK(BM_StartupWarm)->Apply(Settings);
BENCHMARK(BM_StartupLongStoreFile)->Apply(Settings);
