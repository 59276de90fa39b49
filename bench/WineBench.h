#pragma once
// The Windows rows: the cross-built saldivo.exe (build-windows/) started under
// Wine on the X server, beside a plain window cross-built with it.

#include <string>

// Registers the Windows benchmarks where they can run (a Windows build, an X
// display; for the print dialog also a PDF printer of a CUPS server of the
// benchmark's own); returns a line that says which are left out and why, or
// nothing when all run.
std::string RegisterWindowsBenchmarks();

// Each row, registered by RegisterWindowsBenchmarks where Wine can run: the
// start-up (WineStartBench.cpp) and the print dialog (WinePrintBench.cpp),
// which says why it is left out, or nothing.
void RegisterWineStartupBenchmark();
std::string RegisterWinePrintDialogBenchmark();
