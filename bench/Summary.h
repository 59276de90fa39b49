#pragma once
// The table the benchmark program ends with: every figure beside its floor
// from the same run, their ratio, the goal and whether it was met.

#include <benchmark/benchmark.h>
#include <map>
#include <ostream>
#include <string>

class SummaryReporter final : public benchmark::ConsoleReporter {
public:
    using ConsoleReporter::ConsoleReporter;
    void ReportRuns(const std::vector<Run>& runs) override;
    // False when a figure missed its goal or was not measured.
    bool PrintSummary(std::ostream& out) const;

private:
    struct Result {
        double Milliseconds = 0;
        std::map<std::string, double> Counters;
    };
    // By benchmark function: the median of the repetitions, or the only run.
    std::map<std::string, Result> results_;
};
