// The benchmarks of Saldivo on a company with 50 funds, each figure beside its
// floor measured in the same run, ending with a table of figures and goals.
//   saldivo_bench [Google Benchmark options, e.g. --benchmark_filter=Print]
//   saldivo_bench --check-instructions
// The first exits with 1 when a figure measured missed its goal, or when the
// filter matched no benchmark. The second runs the counting pass alone and
// judges the figures judged by their instructions: those do not move with
// the machine's load, so a check on a busy machine still means something.
// Runs headless: QT_QPA_PLATFORM is "offscreen" unless set otherwise.
#include "bench/ChildProcess.h"
#include "bench/InstructionCounts.h"
#include "bench/Measure.h"
#include "bench/Summary.h"
#include "bench/WineBench.h"
#include "platform/ui/Application.h"

#include <QStandardPaths>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <unistd.h>

namespace {

// Takes the program's own option out of the arguments Google Benchmark sees.
bool TakeOption(int& argc, char** argv, const char* option)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], option) == 0) {
            for (int j = i; j + 1 < argc; ++j)
                argv[j] = argv[j + 1];
            argv[--argc] = nullptr;
            return true;
        }
    }
    return false;
}

// The counting pass alone, every figure judged by its instructions against
// its goal.
int CheckInstructions()
{
    if (QStandardPaths::findExecutable(QStringLiteral("valgrind")).isEmpty()) {
        std::cerr << "valgrind is not installed (Debian package valgrind): there is nothing to count with."
                  << std::endl;
        return 1;
    }
    std::cout << "Counting instructions under callgrind..." << std::endl;
    SummaryReporter reporter;
    reporter.SetInstructions(CountInstructions(SummaryReporter::BenchmarksJudgedByInstructions()));
    return reporter.PrintInstructionVerdicts(std::cout) ? 0 : 1;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    int childExitCode = 0;
    if (RunAsChildIfAsked(argc, argv, childExitCode))
        return childExitCode;

    // Qt wants a private runtime folder and warns in every process without one.
    QTemporaryDir runtimeDir;
    if (!std::getenv("XDG_RUNTIME_DIR") && runtimeDir.isValid())
        setenv("XDG_RUNTIME_DIR", runtimeDir.path().toLocal8Bit().constData(), 1);

    const bool checkInstructions = TakeOption(argc, argv, "--check-instructions");
    Application app(argc, argv);
    if (checkInstructions)
        return CheckInstructions();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::string windowsLeftOut = RegisterWindowsBenchmarks();
    if (!windowsLeftOut.empty())
        std::cout << windowsLeftOut << std::endl;
    SummaryReporter reporter(isatty(STDOUT_FILENO) ? benchmark::ConsoleReporter::OO_ColorTabular
                                                   : benchmark::ConsoleReporter::OO_Tabular);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (CountingInstructions())
        return 0; // this is the counting pass: the run that started it reports
    std::cout << "Counting instructions under callgrind..." << std::endl;
    reporter.SetInstructions(CountInstructions(reporter.CountableBenchmarks()));
    return reporter.PrintSummary(std::cout) ? 0 : 1;
}
