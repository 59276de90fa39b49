#pragma once
// The Windows rows: the cross-built saldivo.exe (build-windows/) started under
// Wine on the X server, beside a plain window cross-built with it.

#include <string>

// Registers the Windows benchmarks where they can run (a Windows build, an X
// display); otherwise registers none and returns why.
std::string RegisterWindowsBenchmarks();
