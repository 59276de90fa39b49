// Start-up: the program's window created and shown offscreen, with the master
// data of 50 funds and a full store file read, beside its floor, a bare window
// of the same size shown the same way. Measured as the clerk waits for it,
// from starting the process to the shown window; beside it the same floor
// with one line of text, and the window alone inside one process, where Qt is
// already warm.
#include "bench/ChildProcess.h"
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/Window.h"

#include <QApplication>
#include <stdexcept>

namespace {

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

void BM_Startup(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    try {
        MeasureAgainstFloors(state, ProcessStart(ChildMode::Startup, company),
                             {{"bare_ms", ProcessStart(ChildMode::BareWindow, company)},
                              {"text_ms", ProcessStart(ChildMode::TextWindow, company)}});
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
        QSize size;
        {
            const Stopwatch watch;
            const auto window = start();
            seconds = watch.Seconds();
            size = window->size();
        }
        QApplication::processEvents(); // the deletions the window left
        // A form description that changed size would make the floor unfair.
        if (size != WindowSize)
            throw std::runtime_error("the window is not the size the floor stands for");
        return seconds;
    };
}

void BM_StartupWarm(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    try {
        MeasureAgainstFloors(state, WindowStart([&company] { return StartWindow(company.MasterFile()); }),
                             {{"bare_ms", WindowStart(StartBareWindow)}});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

BENCHMARK(BM_Startup)->Apply(Settings);
BENCHMARK(BM_StartupWarm)->Apply(Settings);
