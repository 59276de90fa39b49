// Start-up: the program itself started as the host starts it (its main, its
// window icon and all), with the master data of 50 funds and a full store
// file, until its window is shown, beside its floor, the plain window: the
// same widgets with the same texts and icon built by plain Qt code, shown the
// same way (PlainWindow.h). Measured as the clerk waits for it, from starting
// the process to the shown window, offscreen and on an X server; beside it
// the two windows alone inside one process, where Qt is already warm. And a
// start on a store file of 1,000,000 lines, edited outside the program,
// beside a plain window that streams the same file, with the file in the page
// cache and out of it, and the peak memory of that start beside a normal one.
// And starts on files with one damaged line of megabytes (a store line set
// aside, a master data line refused) beside a normal start, in time and peak
// memory. And a start on a store file of 300,000 lines of one fund beside a
// normal start: what each store line costs.
#include "bench/ChildProcess.h"
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/PlainWindow.h"
#include "bench/Window.h"

#include <QApplication>
#include <array>
#include <cstdlib>
#include <functional>
#include <fcntl.h>
#include <stdexcept>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int kLongStoreFileLines = 1'000'000;
constexpr int kOneFundStoreFileLines = 300'000;

// Seconds from starting a child process until its window is shown.
TimedRun ProcessStart(ChildMode mode, const Company& company, const char* platform)
{
    return [mode, &company, platform] {
        const std::optional<ChildResult> child = RunChild(mode, company.MasterFile(), platform);
        if (!child)
            throw std::runtime_error("the child process failed");
        return child->ReadySeconds;
    };
}

// In the counting pass, each start once more under callgrind of its own,
// counted from its first instruction to its shown window; each once
// uncounted first, as the timed run repeats them: what a first start leaves
// behind for the next (a font cache) counts for neither.
void CountProcessStarts(benchmark::State& state, const char* benchmark, const Company& company)
{
    for (const ChildMode mode : {ChildMode::Program, ChildMode::PlainWindow}) {
        if (!RunChild(mode, company.MasterFile()))
            throw std::runtime_error("the child process failed");
    }
    if (!CountChild(ChildMode::Program, company.MasterFile(), std::string(benchmark) + "/figure") ||
        !CountChild(ChildMode::PlainWindow, company.MasterFile(), std::string(benchmark) + "/plain_ms"))
        throw std::runtime_error("a start counted under callgrind failed");
    state.SkipWithError("instructions counted");
}

void ProgramStart(benchmark::State& state, const char* benchmark, const char* platform)
{
    Company company;
    company.WriteFullStoreFile();
    try {
        DescribeProgramWindow(company.MasterFile());
        if (CountingInstructions())
            return CountProcessStarts(state, benchmark, company);
        MeasureAgainstFloors(state, benchmark, ProcessStart(ChildMode::Program, company, platform),
                             {{"plain_ms", ProcessStart(ChildMode::PlainWindow, company, platform)}});
    } catch (const std::exception& e) {
        Fail(state, e.what());
    }
}

void BM_Startup(benchmark::State& state)
{
    ProgramStart(state, "BM_Startup", "offscreen");
}

// On the X server of the display (xcb, as under Xvfb without a window
// manager), where the window and its icon go to a real server.
void BM_StartupOnX(benchmark::State& state)
{
    if (!std::getenv("DISPLAY")) {
        Fail(state, "no X display: run the benchmarks under xvfb-run, as make bench does");
        return;
    }
    ProgramStart(state, "BM_StartupOnX", "xcb");
}

// Seconds to start and show a window; closing it is neither timed nor counted.
template <typename Start>
TimedRun WindowStart(Start start)
{
    return [start] {
        QElapsedTimer watch;
        watch.start();
        auto window = start();
        const double seconds = SecondsOf(watch);
        Untimed([&window] {
            window.reset();
            QApplication::processEvents(); // the deletions the window left
        });
        return seconds;
    };
}

void BM_StartupWarm(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    try {
        const WindowDescription description = DescribeProgramWindow(company.MasterFile());
        // The floor is fair only while it is the program's window without the program.
        if (Describe(*StartPlainWindow(description)) != description)
            throw std::runtime_error("the plain window does not describe as the program's window");
        MeasureAgainstFloors(state, "BM_StartupWarm", WindowStart([&company] { return StartWindow(company.MasterFile()); }),
                             {{"plain_ms", WindowStart([&description] { return StartPlainWindow(description); })}});
    } catch (const std::exception& e) {
        Fail(state, e.what());
    }
}

// Takes the file out of the page cache, so that reading it has to wait for
// the disk, as on the first start after the computer was switched on. Only
// this file: the libraries stay cached, as they are for the clerk who has
// just used the payroll program. Throws when the cache keeps it.
void DropFromPageCache(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0)
        throw std::runtime_error("cannot open " + path);
    // Pages not yet written cannot be dropped.
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    struct stat info {};
    ::fstat(fd, &info);
    const auto size = static_cast<std::size_t>(info.st_size);
    void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_SHARED, fd, 0);
    ::close(fd);
    if (mapped == MAP_FAILED)
        throw std::runtime_error("cannot map " + path);
    const long page = ::sysconf(_SC_PAGESIZE);
    std::vector<unsigned char> resident((size + static_cast<std::size_t>(page) - 1) / static_cast<std::size_t>(page));
    const int asked = ::mincore(mapped, size, resident.data());
    ::munmap(mapped, size);
    std::size_t cached = 0;
    for (const unsigned char flags : resident)
        cached += flags & 1;
    if (asked != 0 || cached * 100 > resident.size())
        throw std::runtime_error("the page cache keeps " + path + ": the cold figure would be a warm one");
}

// A child process measured per iteration: its time as the benchmark's own
// (no counter name) or as a counter in milliseconds, and its peak memory.
struct Process {
    ChildMode Mode;
    const Company& Of;
    const char* Milliseconds; // counter names; nullptr for the figure's own time
    const char* MiB;
    double Seconds = 0, PeakKiB = 0;
};

// Runs each process once per iteration, by turns; `cold` takes the store
// file out of the page cache before each.
template <std::size_t N>
void MeasureProcesses(benchmark::State& state, std::array<Process, N>& processes, bool cold)
{
    try {
        for (auto _ : state) {
            for (Process& process : processes) {
                if (cold)
                    DropFromPageCache(process.Of.File("BNWZW.TMP"));
                const std::optional<ChildResult> child = RunChild(process.Mode, process.Of.MasterFile());
                if (!child)
                    throw std::runtime_error("the child process failed");
                if (!process.Milliseconds)
                    state.SetIterationTime(child->ReadySeconds);
                process.Seconds += child->ReadySeconds;
                process.PeakKiB += static_cast<double>(child->PeakKiB);
            }
        }
    } catch (const std::exception& e) {
        Fail(state, e.what());
        return;
    }
    for (const Process& process : processes) {
        if (process.Milliseconds)
            state.counters[process.Milliseconds] =
                benchmark::Counter(process.Seconds * 1e3, benchmark::Counter::kAvgIterations);
        state.counters[process.MiB] = benchmark::Counter(process.PeakKiB / 1024, benchmark::Counter::kAvgIterations);
    }
}

// Per iteration: the program on the long store file (the figure), the plain
// window that streams the same file (its floor), and the program on the
// normal store file (the floor of its peak memory).
void LongStoreFileStart(benchmark::State& state, bool cold)
{
    Company normal;
    normal.WriteFullStoreFile();
    Company edited;
    edited.WriteLongStoreFile(kLongStoreFileLines);
    try {
        // Both show the same store list: only reading the long file differs.
        const auto form = StartWindow(edited.MasterFile());
        if (form->StoreList != StartWindow(normal.MasterFile())->StoreList)
            throw std::runtime_error("the long store file does not give the full store list");
        SaveDescription(Describe(*form), PlainWindowFile(edited.MasterFile()));
    } catch (const std::exception& e) {
        Fail(state, e.what());
        return;
    }
    std::array<Process, 3> processes = {{
        {ChildMode::Startup, edited, nullptr, "long_MiB"},
        {ChildMode::StreamWindow, edited, "stream_ms", "stream_MiB"},
        {ChildMode::Startup, normal, "normal_ms", "normal_MiB"},
    }};
    MeasureProcesses(state, processes, cold);
}

// Per iteration: the program on a file with one damaged line of megabytes
// (the figure) beside a normal start on the same company, in time and peak
// memory. `mode` is how the damaged start ends: with the window (a store line
// set aside) or refused (the master data file).
void DamagedLineStart(benchmark::State& state, ChildMode mode, const std::function<void(const Company&)>& damage)
{
    Company normal;
    normal.WriteFullStoreFile();
    Company damaged;
    damaged.WriteFullStoreFile();
    try {
        damage(damaged);
    } catch (const std::exception& e) {
        Fail(state, e.what());
        return;
    }
    std::array<Process, 2> processes = {{
        {mode, damaged, nullptr, "damaged_MiB"},
        {ChildMode::Startup, normal, "normal_ms", "normal_MiB"},
    }};
    MeasureProcesses(state, processes, /*cold=*/false);
}

// A store line of 30 MB of the first fund, after its own line.
void BM_StartupStoreLineOf30MB(benchmark::State& state)
{
    DamagedLineStart(state, ChildMode::Startup,
                     [](const Company& company) { company.WriteStoreFileWithLongLine(30'000'000); });
}

// Line 12 of the master data file, the company name, of 20 MB.
void BM_StartupCompanyNameOf20MB(benchmark::State& state)
{
    DamagedLineStart(state, ChildMode::Refused,
                     [](const Company& company) { company.WriteMasterDataWithLongLine(12, 20'000'000); });
}

// Line 252 of the master data file, the first fund's name, of 400 MB.
void BM_StartupMasterDataLineOf400MB(benchmark::State& state)
{
    DamagedLineStart(state, ChildMode::Refused,
                     [](const Company& company) { company.WriteMasterDataWithLongLine(252, 400'000'000); });
}

// Per iteration: the program on 300,000 store lines of one fund (the
// figure) beside its normal start on the same company's full store file.
// Every line but the last of each fund is replaced by a later one: each is
// found, placed and set aside, the most a line can cost.
void BM_StartupOneFundStoreFile(benchmark::State& state)
{
    Company normal;
    normal.WriteFullStoreFile();
    Company edited;
    try {
        edited.WriteOneFundStoreFile(kOneFundStoreFileLines);
        if (StartWindow(edited.MasterFile())->StoreList != StartWindow(normal.MasterFile())->StoreList)
            throw std::runtime_error("the store file of one fund does not give the full store list");
    } catch (const std::exception& e) {
        Fail(state, e.what());
        return;
    }
    std::array<Process, 2> processes = {{
        {ChildMode::Startup, edited, nullptr, "one_fund_MiB"},
        {ChildMode::Startup, normal, "normal_ms", "normal_MiB"},
    }};
    MeasureProcesses(state, processes, /*cold=*/false);
}

void BM_StartupLongStoreFile(benchmark::State& state)
{
    LongStoreFileStart(state, /*cold=*/false);
}

void BM_StartupLongStoreFileCold(benchmark::State& state)
{
    LongStoreFileStart(state, /*cold=*/true);
}

} // namespace

BENCHMARK(BM_Startup)->Apply(Settings);
BENCHMARK(BM_StartupOnX)->Apply(Settings);
BENCHMARK(BM_StartupWarm)->Apply(Settings);
BENCHMARK(BM_StartupLongStoreFile)->Apply(Settings);
BENCHMARK(BM_StartupLongStoreFileCold)->Apply(Settings);
BENCHMARK(BM_StartupOneFundStoreFile)->Apply(Settings);
BENCHMARK(BM_StartupStoreLineOf30MB)->Apply(Settings);
BENCHMARK(BM_StartupCompanyNameOf20MB)->Apply(Settings);
BENCHMARK(BM_StartupMasterDataLineOf400MB)->Apply(Settings);
