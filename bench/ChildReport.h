#pragma once
// How a child process of the benchmarks reports to its parent, shared by the
// benchmark program's own children and by the probe loaded into the program
// itself (StartProbe.cpp): on descriptor 3, one byte when the window is
// shown, then at the end the process's peak resident memory in KiB.

#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>
#include <valgrind/callgrind.h>

inline constexpr int kReportFd = 3;
inline constexpr char kShown = '!';

// In the counting pass a child runs under callgrind from its first
// instruction, and this names the count it files once its window is shown.
inline constexpr const char* kCountNameVariable = "SALDIVO_BENCH_COUNT_AS";

// Files what callgrind counted since the process started under the name the
// parent gave, so that the count ends with the shown window; nothing outside
// the counting pass.
inline void FileCountOfStart()
{
    if (const char* name = std::getenv(kCountNameVariable))
        CALLGRIND_DUMP_STATS_AT(name);
}

inline void Report(const std::string& text)
{
    [[maybe_unused]] const auto written = ::write(kReportFd, text.data(), text.size());
}

// The process's own peak resident memory. The resource usage that wait4 gives
// will not do: a child shares its parent's memory until exec, and the kernel
// counts the parent's peak into the child's.
inline long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}
