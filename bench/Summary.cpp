#include "bench/Summary.h"

#include "bench/Company.h"

#include <array>
#include <cstdio>
#include <optional>

namespace {

enum class Goal {
    RatioToFloor, // the figure stays at most Bound times its floor
    AboveFloor,   // the figure stays at most Bound above its floor
    AtMost,       // the figure stays at most Bound
    None,         // a comparison that explains another row
};

// Whether a figure's instructions are counted, and whether they judge it.
enum class Counting { None, Shown, Judged };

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
    // Its instructions are counted beside its floor's (it runs inside the
    // benchmark program, not in a process of its own), and judge it.
    // Callgrind counts the program's own instructions, not the kernel's: a
    // figure whose floor makes the same system calls (the transfer's writes,
    // syncs and renames) is judged by what it adds in user space.
    Counting Counted;
};

const Figure kFigures[] = {
    // Counted whole, each start a process of its own under callgrind, from
    // its first instruction to its shown window (CountChild).
    {"start-up, process start to shown window", "BM_Startup", nullptr, "plain_ms", 1, "ms", Goal::RatioToFloor, 1.05, Counting::Judged},
    {"  the same on an X server (xcb, Xvfb)", "BM_StartupOnX", nullptr, "plain_ms", 1, "ms", Goal::RatioToFloor, 1.2, Counting::None},
    {"  saldivo.exe under Wine (Xvfb)", "BM_StartupWine", nullptr, "plain_ms", 1, "ms", Goal::RatioToFloor, 1.2, Counting::None},
    // The floor reads no file: the bound leaves room for what only the
    // program does (its two files, the lock, the folder's sweep, its own
    // controls), about 6 % of the floor, and little more.
    {"  the two windows alone, Qt warm", "BM_StartupWarm", nullptr, "plain_ms", 1, "ms", Goal::RatioToFloor, 1.08, Counting::Judged},
    {"start on a 1,000,000-line store file", "BM_StartupLongStoreFile", nullptr, "stream_ms", 1, "ms",
     Goal::RatioToFloor, 1.5, Counting::None},
    {"  the same, the file not in the cache", "BM_StartupLongStoreFileCold", nullptr, "stream_ms", 1, "ms",
     Goal::RatioToFloor, 1.5, Counting::None},
    {"  its peak memory beside a normal start", "BM_StartupLongStoreFile", "long_MiB", "normal_MiB", 1, "MiB",
     Goal::AboveFloor, 4, Counting::None},
    {"start on 300,000 store lines of one fund", "BM_StartupOneFundStoreFile", nullptr, "normal_ms", 1, "ms",
     Goal::RatioToFloor, 1.5, Counting::None},
    {"start on a store line of 30 MB", "BM_StartupStoreLineOf30MB", nullptr, "normal_ms", 1, "ms",
     Goal::RatioToFloor, 2, Counting::None},
    {"  its peak memory beside a normal start", "BM_StartupStoreLineOf30MB", "damaged_MiB", "normal_MiB", 1, "MiB",
     Goal::AboveFloor, 4, Counting::None},
    {"refused start on a company name of 20 MB", "BM_StartupCompanyNameOf20MB", nullptr, "normal_ms", 1, "ms",
     Goal::RatioToFloor, 2, Counting::None},
    {"  its peak memory beside a normal start", "BM_StartupCompanyNameOf20MB", "damaged_MiB", "normal_MiB", 1,
     "MiB", Goal::AboveFloor, 4, Counting::None},
    {"refused start on a fund name of 400 MB", "BM_StartupMasterDataLineOf400MB", nullptr, "normal_ms", 1, "ms",
     Goal::RatioToFloor, 2, Counting::None},
    {"  its peak memory beside a normal start", "BM_StartupMasterDataLineOf400MB", "damaged_MiB", "normal_MiB", 1,
     "MiB", Goal::AboveFloor, 4, Counting::None},
    {"select a fund and store it, per fund", "BM_SelectAndStore50Funds", nullptr, "plain_ms", FundCount, "ms",
     Goal::RatioToFloor, 1.2, Counting::Judged},
    // The transfer's floor checks the same lines and builds the same records
    // by plain means, and writes them as durably: its time is mostly the
    // syncs, alike in both, so its instructions judge what the program adds.
    {"transfer: 50 record pairs, 4 files", "BM_Transfer", nullptr, "durable_ms", 1, "ms", Goal::RatioToFloor, 1.5, Counting::Judged},
    {"print dialog: run start to shown dialog", "BM_PrintDialog", nullptr, "prepared_ms", 1, "ms",
     Goal::RatioToFloor, 1.1, Counting::Judged},
    {"  saldivo.exe under Wine, from the click", "BM_PrintDialogWine", nullptr, "prepared_ms", 1, "ms",
     Goal::RatioToFloor, 1.1, Counting::None},
    {"print run: cover sheet, 50 pages to PDF", "BM_PrintRun", nullptr, "floor_ms", 1, "ms", Goal::RatioToFloor, 1.05, Counting::Judged},
    {"peak memory of a whole cycle", "BM_PeakMemory", "cycle_MiB", "floor_MiB", 1, "MiB", Goal::RatioToFloor, 1.2, Counting::None},
};

constexpr std::array<const char*, 3> kAggregates = {"median", "min", "max"};

constexpr const char* kRowFormat = "%-40s %24s %24s %6s %7s  %-26s %s\n";

std::string Row(const std::string& what, const std::string& measured, const std::string& floor,
                const std::string& ratio, const std::string& instructions, const std::string& goal,
                const std::string& verdict)
{
    char line[320];
    std::snprintf(line, sizeof line, kRowFormat, what.c_str(), measured.c_str(), floor.c_str(), ratio.c_str(),
                  instructions.c_str(), goal.c_str(), verdict.c_str());
    return line;
}

// Median, smallest and largest of the repetitions.
struct Spread {
    double Median, Min, Max;
};

std::string Formatted(const Spread& s, const char* unit)
{
    // Three digits, but whole numbers from 1000 on (a start under Wine
    // takes seconds), where %g would switch to an exponent.
    const auto number = [](double value) {
        char text[32];
        std::snprintf(text, sizeof text, value >= 1000 ? "%.0f" : "%.3g", value);
        return std::string(text);
    };
    return number(s.Median) + " " + unit + " [" + number(s.Min) + "-" + number(s.Max) + "]";
}

std::string Formatted(const char* format, double value)
{
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

} // namespace

void SummaryReporter::ReportRuns(const std::vector<Run>& runs)
{
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        if (run.error_occurred)
            continue;
        const bool single = run.run_type == Run::RT_Iteration && run.repetitions <= 1;
        const bool aggregate = run.run_type == Run::RT_Aggregate;
        if (!single && !aggregate)
            continue;
        Result result;
        result.Milliseconds = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e3;
        for (const auto& [name, counter] : run.counters)
            result.Counters[name] = counter.value;
        auto& byAggregate = results_[run.run_name.function_name];
        if (single) {
            for (const char* name : kAggregates)
                byAggregate[name] = result;
        } else {
            byAggregate[run.aggregate_name] = result;
        }
    }
}

std::vector<std::string> SummaryReporter::CountableBenchmarks() const
{
    std::vector<std::string> names;
    for (const Figure& figure : kFigures) {
        if (figure.Counted != Counting::None && results_.count(figure.Benchmark))
            names.emplace_back(figure.Benchmark);
    }
    return names;
}

std::vector<std::string> SummaryReporter::BenchmarksJudgedByInstructions()
{
    std::vector<std::string> names;
    for (const Figure& figure : kFigures) {
        if (figure.Counted == Counting::Judged)
            names.emplace_back(figure.Benchmark);
    }
    return names;
}

namespace {

// The figure's instructions over its floor's, from the counting pass.
std::optional<double> InstructionRatio(const InstructionCounts& instructions, const Figure& figure)
{
    if (figure.Counted == Counting::None || !figure.Floor)
        return std::nullopt;
    const auto measured = instructions.find(std::string(figure.Benchmark) + "/figure");
    const auto floor = instructions.find(std::string(figure.Benchmark) + "/" + figure.Floor);
    if (measured == instructions.end() || floor == instructions.end() || floor->second <= 0)
        return std::nullopt;
    return measured->second / floor->second;
}

} // namespace

bool SummaryReporter::PrintInstructionVerdicts(std::ostream& out) const
{
    out << "\nSaldivo on a company with " << FundCount << " funds: instructions beside the floor's\n\n"
        << Row("figure", "", "", "", "instr.", "goal", "");
    bool allMet = true;
    for (const Figure& figure : kFigures) {
        if (figure.Counted != Counting::Judged)
            continue;
        const std::optional<double> ratio = InstructionRatio(instructions_, figure);
        const bool met = ratio && *ratio <= figure.Bound;
        out << Row(figure.What, "", "", "", ratio ? Formatted("%.3f", *ratio) : "not counted",
                   Formatted("<= %g x floor (instr.)", figure.Bound), met ? "met" : "MISSED");
        allMet = allMet && met;
    }
    return allMet;
}

bool SummaryReporter::PrintSummary(std::ostream& out) const
{
    const auto instructionRatio = [this](const Figure& figure) { return InstructionRatio(instructions_, figure); };
    const auto one = [this](const Figure& figure, const char* counter, const char* aggregate) -> std::optional<double> {
        const auto found = results_.find(figure.Benchmark);
        if (found == results_.end())
            return std::nullopt;
        const auto result = found->second.find(aggregate);
        if (result == found->second.end())
            return std::nullopt;
        if (!counter)
            return result->second.Milliseconds / figure.PerIteration;
        const auto named = result->second.Counters.find(counter);
        if (named == result->second.Counters.end())
            return std::nullopt;
        return named->second / figure.PerIteration;
    };
    const auto spread = [&one](const Figure& figure, const char* counter) -> std::optional<Spread> {
        const auto median = one(figure, counter, "median"), min = one(figure, counter, "min"),
                   max = one(figure, counter, "max");
        if (!median || !min || !max)
            return std::nullopt;
        return Spread{*median, *min, *max};
    };

    out << "\nSaldivo on a company with " << FundCount
        << " funds: medians of the repetitions, [smallest-largest]\n\n"
        << Row("figure", "measured", "floor", "ratio", "instr.", "goal", "");
    bool allMet = true;
    for (const Figure& figure : kFigures) {
        const std::optional<Spread> measured = spread(figure, figure.Counter);
        const std::optional<Spread> floor = figure.Floor ? spread(figure, figure.Floor) : std::nullopt;
        if (!measured || (figure.Floor && !floor)) {
            out << Row(figure.What, "not run", "", "", "", "", "");
            continue;
        }
        const std::optional<double> ratio = floor ? std::optional(measured->Median / floor->Median) : std::nullopt;
        bool met = true;
        std::string goalText = "-";
        // A figure judged by its instructions is judged by what does not
        // swing with the machine's load as its time does.
        const std::optional<double> instructions = instructionRatio(figure);
        if (figure.Kind == Goal::RatioToFloor) {
            const bool byInstructions = instructions && figure.Counted == Counting::Judged;
            const std::optional<double> judged = byInstructions ? instructions : ratio;
            met = judged && *judged <= figure.Bound;
            goalText = Formatted("<= %g x floor", figure.Bound) + (byInstructions ? " (instr.)" : "");
        } else if (figure.Kind == Goal::AboveFloor) {
            met = floor && measured->Median - floor->Median <= figure.Bound;
            goalText = Formatted("<= floor + %g ", figure.Bound) + figure.Unit;
        } else if (figure.Kind == Goal::AtMost) {
            met = measured->Median <= figure.Bound;
            goalText = Formatted("<= %g ", figure.Bound) + figure.Unit;
        }
        const char* verdict = figure.Kind == Goal::None ? "" : met ? "met" : "MISSED";
        out << Row(figure.What, Formatted(*measured, figure.Unit), floor ? Formatted(*floor, figure.Unit) : "-",
                   ratio ? Formatted("%.2f", *ratio) : "-", instructions ? Formatted("%.3f", *instructions) : "-", goalText, verdict);
        allMet = allMet && met;
    }
    if (results_.empty()) {
        out << "\nNo benchmark ran: the filter matched none.\n";
        return false;
    }
    return allMet;
}
