#pragma once
// What every benchmark of this program shares: its settings, and a stopwatch
// for the benchmarks that time only a part of each iteration.

#include <benchmark/benchmark.h>
#include <chrono>

// Times in milliseconds, each benchmark repeated and summed up by its median,
// so that one disturbed repetition on a busy machine does not decide a figure.
inline void Settings(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(5)->ReportAggregatesOnly(true);
}

class Stopwatch {
public:
    Stopwatch() : start_(std::chrono::steady_clock::now()) {}
    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count(); }

private:
    std::chrono::steady_clock::time_point start_;
};
