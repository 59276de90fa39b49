#pragma once
// How a child process of the benchmarks reports to its parent, shared by the
// benchmark program's own children and by the probe loaded into the program
// itself (StartProbe.cpp): on descriptor 3, one byte when the window is
// shown, then at the end the process's peak resident memory in KiB.

#include <fstream>
#include <string>
#include <unistd.h>

inline constexpr int kReportFd = 3;
inline constexpr char kShown = '!';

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
