#include "bench/Summary.h"

#include "bench/Company.h"

#include <cstdio>
#include <optional>

namespace {

enum class Goal {
    RatioToFloor, // the figure stays at most Bound times its floor
    Below,        // the figure stays under Bound
    None,         // a comparison that explains another row
};

// One row: a figure beside its floor, both from the same benchmark (the floor
// is measured alternately with the figure and reported as a counter).
struct Figure {
    const char* What;
    const char* Benchmark;
    const char* Counter;  // the figure's counter, or nullptr for the time per iteration
    const char* Floor;    // the floor's counter, or nullptr when there is none
    double PerIteration;  // an iteration holds this many steps of the figure
    const char* Unit;
    Goal Kind;
    double Bound;
};

const Figure kFigures[] = {
    {"start-up (process start to shown window)", "BM_Startup", nullptr, "bare_ms", 1, "ms", Goal::RatioToFloor, 1.3},
    {"  the same beside a window with one text", "BM_Startup", nullptr, "text_ms", 1, "ms", Goal::None, 0},
    {"  the window alone, Qt warm", "BM_StartupWarm", nullptr, "bare_ms", 1, "ms", Goal::None, 0},
    {"select a fund and store it, per fund", "BM_SelectAndStore50Funds", nullptr, nullptr, FundCount, "ms",
     Goal::Below, 1.0},
    {"transfer: 50 record pairs, 4 safe files", "BM_Transfer", nullptr, "floor_ms", 1, "ms", Goal::RatioToFloor, 1.5},
    {"  the same beside writes synced to disk", "BM_Transfer", nullptr, "synced_ms", 1, "ms", Goal::None, 0},
    {"print run: cover sheet, 50 pages to PDF", "BM_PrintRun", nullptr, "floor_ms", 1, "ms", Goal::RatioToFloor, 1.2},
    {"peak memory of a whole cycle", "BM_PeakMemory", "cycle_MiB", "bare_MiB", 1, "MiB", Goal::RatioToFloor, 1.2},
    {"  the same beside a window with one text", "BM_PeakMemory", "cycle_MiB", "text_MiB", 1, "MiB", Goal::None, 0},
};

constexpr const char* kRowFormat = "%-42s %12s %12s %6s  %-15s %s\n";

std::string Formatted(const char* format, double value, const char* unit = "")
{
    char text[64];
    std::snprintf(text, sizeof text, format, value, unit);
    return text;
}

std::string Row(const std::string& what, const std::string& measured, const std::string& floor,
                const std::string& ratio, const std::string& goal, const std::string& verdict)
{
    char line[256];
    std::snprintf(line, sizeof line, kRowFormat, what.c_str(), measured.c_str(), floor.c_str(), ratio.c_str(),
                  goal.c_str(), verdict.c_str());
    return line;
}

} // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
        if (!single && !median)
            continue;
        Result& result = results_[run.run_name.function_name];
        result.Milliseconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        for (const auto& [name, counter] : run.counters)
            result.Counters[name] = counter.value;
    }
}

bool SummaryReporter::PrintSummary(std::ostream& out) const
{
    const auto value = [this](const Figure& figure, const char* counter) -> std::optional<double> {
        const auto found = results_.find(figure.Benchmark);
        if (found == results_.end())
            return std::nullopt;
        if (!counter)
            return found->second.Milliseconds / figure.PerIteration;
        const auto named = found->second.Counters.find(counter);
        if (named == found->second.Counters.end())
            return std::nullopt;
        return named->second / figure.PerIteration;
    };

    out << "\nSaldivo on a company with " << FundCount << " funds (times: medians of the repetitions)\n\n"
        << Row("figure", "measured", "floor", "ratio", "goal", "");
    bool allMet = true;
    for (const Figure& figure : kFigures) {
        const std::optional<double> measured = value(figure, figure.Counter);
        const std::optional<double> floor = figure.Floor ? value(figure, figure.Floor) : std::nullopt;
        if (!measured || (figure.Floor && !floor)) {
            out << Row(figure.What, "not run", "", "", "", "");
            allMet = allMet && figure.Kind == Goal::None;
            continue;
        }
        const std::optional<double> ratio = floor ? std::optional(*measured / *floor) : std::nullopt;
        const std::string measuredText = Formatted("%.3f %s", *measured, figure.Unit);
        const std::string floorText = floor ? Formatted("%.3f %s", *floor, figure.Unit) : "-";
        const std::string ratioText = ratio ? Formatted("%.2f", *ratio) : "-";
        bool met = true;
        std::string goalText = "-";
        if (figure.Kind == Goal::RatioToFloor) {
            met = ratio && *ratio <= figure.Bound;
            goalText = Formatted("<= %.1f x floor", figure.Bound);
        } else if (figure.Kind == Goal::Below) {
            met = *measured < figure.Bound;
            goalText = Formatted("< %g %s", figure.Bound, figure.Unit);
        }
        const char* verdict = figure.Kind == Goal::None ? "" : met ? "met" : "MISSED";
        out << Row(figure.What, measuredText, floorText, ratioText, goalText, verdict);
        allMet = allMet && met;
    }
    return allMet;
}
