// Start-up: the program's window created and shown offscreen, with the master
// data of 50 funds and a full store file read, beside its floor, a bare window
// of the same size shown the same way. Measured as the clerk waits for it,
// from starting the process to the shown window, and inside one process,
// where Qt is already warm and only the window's own work is left.
#include "bench/ChildProcess.h"
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/Window.h"

#include <QApplication>

namespace {

void MeasureProcessStart(benchmark::State& state, ChildMode mode)
{
    Company company;
    company.WriteFullStoreFile();
    for (auto _ : state) {
        const std::optional<ChildResult> child = RunChild(mode, company.MasterFile());
        if (!child) {
            state.SkipWithError("the child process failed");
            break;
        }
        state.SetIterationTime(child->ReadySeconds);
    }
}

void BM_StartupProcess(benchmark::State& state)
{
    MeasureProcessStart(state, ChildMode::Startup);
}

void BM_StartupBareProcess(benchmark::State& state)
{
    MeasureProcessStart(state, ChildMode::BareWindow);
}

void BM_StartupTextProcess(benchmark::State& state)
{
    MeasureProcessStart(state, ChildMode::TextWindow);
}

void BM_StartupWindow(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    for (auto _ : state) {
        const Stopwatch watch;
        auto form = StartWindow(company.MasterFile());
        state.SetIterationTime(watch.Seconds());
        // A form description that changed size would make the floor unfair.
        if (form->size() != WindowSize || form->StoreList.size() != FundCount) {
            state.SkipWithError("the window is not the one the floor stands for");
            break;
        }
        form.reset();
        QApplication::processEvents();
    }
}

void BM_StartupBareWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const Stopwatch watch;
        auto window = StartBareWindow();
        state.SetIterationTime(watch.Seconds());
        window.reset();
        QApplication::processEvents();
    }
}

} // namespace

BENCHMARK(BM_StartupProcess)->Apply(Settings);
BENCHMARK(BM_StartupBareProcess)->Apply(Settings);
BENCHMARK(BM_StartupTextProcess)->Apply(Settings);
BENCHMARK(BM_StartupWindow)->Apply(Settings);
BENCHMARK(BM_StartupBareWindow)->Apply(Settings);
