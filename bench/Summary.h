#pragma once
// The table the benchmark program ends with: every figure beside its floor
// from the same run, as the median of the repetitions with the smallest and
// largest in brackets, their ratio, the goal and whether it was met.

#include "bench/InstructionCounts.h"

#include <benchmark/benchmark.h>
#include <map>
#include <ostream>
#include <string>

class SummaryReporter final : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override;
    // The in-process benchmarks that were timed, for the counting pass.
    std::vector<std::string> CountableBenchmarks() const;
    // The benchmarks whose figure is judged by its instructions.
    static std::vector<std::string> BenchmarksJudgedByInstructions();
    void SetInstructions(InstructionCounts counts) { instructions_ = std::move(counts); }
    // False when a figure that was measured missed its goal, or when no
    // figure was measured at all (a filter that matched nothing). A figure
    // left out of the run, by a filter or for want of the Windows build, is
    // no miss.
    bool PrintSummary(std::ostream& out) const;
    // The figures judged by their instructions, from the counting pass alone:
    // false when one missed its goal or was not counted.
    bool PrintInstructionVerdicts(std::ostream& out) const;

private:
    struct Result {
        double Milliseconds = 0;
        std::map<std::string, double> Counters;
    };
    // By benchmark function, then by aggregate ("median", "min", "max"); a
    // benchmark run once has its only run under each of them.
    std::map<std::string, std::map<std::string, Result>> results_;
    InstructionCounts instructions_;
};
