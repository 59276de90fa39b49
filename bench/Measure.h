#pragma once
// What every benchmark of this program shares: its settings, reading a
// QElapsedTimer in seconds, and measuring a figure alternately with its floors.

#include <QElapsedTimer>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <functional>
#include <iostream>
#include <string>
#include <utility>
#include <vector>
#include <valgrind/callgrind.h>

// Instructions are counted in a pass of their own (InstructionCounts.h): the
// benchmark program started again under valgrind's callgrind, where each
// figure and each floor runs once with the counting on. Times on a shared
// machine swing with its load; the instructions a step runs do not.
inline bool CountingInstructions()
{
    return RUNNING_ON_VALGRIND != 0;
}

// Whether callgrind counts now: inside CountedRun, outside Untimed.
inline bool& CountingNow()
{
    static bool counting = false;
    return counting;
}

// Runs the call with callgrind counting, and files its count under the name.
inline void CountedRun(const std::string& name, const std::function<void()>& call)
{
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_TOGGLE_COLLECT;
    CountingNow() = true;
    call();
    CountingNow() = false;
    CALLGRIND_TOGGLE_COLLECT;
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    CALLGRIND_STOP_INSTRUMENTATION;
}

// A part of a figure's run that its time leaves out (typing between the
// steps timed) is left out of its count as well: the instruction ratio must
// compare what the time ratio compares.
inline void Untimed(const std::function<void()>& call)
{
    const bool pause = CountingNow();
    if (pause) {
        CALLGRIND_TOGGLE_COLLECT;
        CountingNow() = false;
    }
    call();
    if (pause) {
        CountingNow() = true;
        CALLGRIND_TOGGLE_COLLECT;
    }
}

// Times in milliseconds, each benchmark repeated and summed up by its median,
// so that one disturbed repetition on a busy machine does not decide a figure,
// and by the smallest and largest repetition, its spread.
inline void Settings(benchmark::internal::Benchmark* b)
{
    b->Unit(benchmark::kMillisecond)->UseManualTime()->Repetitions(CountingInstructions() ? 1 : 5)->ReportAggregatesOnly(true);
    b->ComputeStatistics("min", [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); });
    b->ComputeStatistics("max", [](const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); });
}

// The seconds since the timer was started, to the nanosecond where the
// clock has it (QElapsedTimer's monotonic clock).
inline double SecondsOf(const QElapsedTimer& timer)
{
    return static_cast<double>(timer.nsecsElapsed()) * 1e-9;
}

// Ends the repetition as failed, for the reason given, which goes to the
// error output too: the table shows the figure as not run. Google Benchmark
// 1.7 stops the whole program when the repetitions of one benchmark report
// different numbers of iterations, and a repetition that fails before its
// loop reports none: the loop is closed here, without running, so that every
// repetition reports the same.
inline void Fail(benchmark::State& state, const std::string& reason)
{
    std::cerr << "A benchmark failed: " << reason << std::endl;
    state.SkipWithError(reason.c_str());
    state.KeepRunning(); // false after the failure: closes the loop, or finds it closed
}

// One run of what is measured; returns the seconds that count.
using TimedRun = std::function<double()>;

// Seconds a call takes, for runs that count all of it.
inline double Timed(const std::function<void()>& call)
{
    QElapsedTimer watch;
    watch.start();
    call();
    return SecondsOf(watch);
}

using Floors = std::vector<std::pair<std::string, TimedRun>>;

// In the counting pass: the figure and each floor once, counted under
// "<benchmark>/figure" and "<benchmark>/<floor's counter>"; the benchmark
// then ends without times. False in the timed run.
inline bool CountedInstead(benchmark::State& state, const std::string& benchmark, const TimedRun& figure,
                           const Floors& floors)
{
    if (!CountingInstructions())
        return false;
    // Once uncounted first, as the timed run repeats them: what Qt does only
    // the first time (loading a plugin, a dialog's icons) counts for neither.
    figure();
    for (const auto& floor : floors)
        floor.second();
    CountedRun(benchmark + "/figure", [&figure] { figure(); });
    for (const auto& [name, floor] : floors)
        CountedRun(benchmark + "/" + name, [&floor = floor] { floor(); });
    state.SkipWithError("instructions counted");
    return true;
}

// Runs the figure and then each floor once per iteration, so that a machine
// that speeds up or slows down during the run moves them alike. The time of
// the benchmark is the figure's; each floor becomes a counter, in
// milliseconds per iteration, named as given.
inline void MeasureAgainstFloors(benchmark::State& state, const std::string& benchmark, const TimedRun& figure,
                                 const Floors& floors)
{
    if (CountedInstead(state, benchmark, figure, floors))
        return;
    std::vector<double> floorSeconds(floors.size());
    for (auto _ : state) {
        state.SetIterationTime(figure());
        for (std::size_t i = 0; i < floors.size(); ++i)
            floorSeconds[i] += floors[i].second();
    }
    for (std::size_t i = 0; i < floors.size(); ++i)
        state.counters[floors[i].first] = benchmark::Counter(floorSeconds[i] * 1e3, benchmark::Counter::kAvgIterations);
}
