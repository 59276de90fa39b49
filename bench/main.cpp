// The benchmarks of Saldivo on a company with 50 funds, each figure beside its
// floor measured in the same run, ending with a table of figures and goals.
//   saldivo_bench [Google Benchmark options, e.g. --benchmark_filter=Print]
// Runs headless: QT_QPA_PLATFORM is "offscreen" unless set otherwise.
#include "bench/ChildProcess.h"
#include "bench/InstructionCounts.h"
#include "bench/Measure.h"
#include "bench/Summary.h"
#include "bench/WineBench.h"
#include "platform/ui/Application.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <iostream>
#include <unistd.h>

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

    Application app(argc, argv);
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
    reporter.PrintSummary(std::cout);
    return 0;
}
