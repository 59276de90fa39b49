#pragma once
// The counting pass: the benchmark program started again under valgrind's
// callgrind, in which each in-process figure and floor runs once with the
// counting on (Measure.h, CountedRun). Its counts are read back from the
// files callgrind writes at each count.

#include <map>
#include <string>
#include <vector>

// Instructions by the name each count was filed under ("BM_Transfer/figure").
using InstructionCounts = std::map<std::string, double>;

// Runs the pass over the named benchmarks; empty when valgrind is not
// installed or the pass failed.
InstructionCounts CountInstructions(const std::vector<std::string>& benchmarks);
