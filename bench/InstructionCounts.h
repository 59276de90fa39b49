#pragma once
// The counting pass: the benchmark program started again under valgrind's
// callgrind, in which each in-process figure and floor runs once with the
// counting on (Measure.h, CountedRun). Its counts are read back from the
// files callgrind writes at each count.

#include <map>
#include <string>
#include <vector>

// Where the pass's children counted under callgrind of their own (CountChild)
// write their counts: the files' path without its ending, handed to the pass
// in its environment.
inline constexpr const char* kCountFilesVariable = "SALDIVO_BENCH_COUNT_FILES";

// Instructions by the name each count was filed under ("BM_Transfer/figure").
using InstructionCounts = std::map<std::string, double>;

// Runs the pass over the named benchmarks; empty when valgrind is not
// installed or the pass failed.
InstructionCounts CountInstructions(const std::vector<std::string>& benchmarks);
