// The Windows rows: saldivo.exe of the cross build (build-windows/) started
// under Wine on the X server, each beside its floor, the plain window
// cross-built beside it (bench/windows/) and started under Wine the same way.
// Wine's windows are X windows, so both are seen alike, from outside: the
// start-up (WineStartBench.cpp) and the print dialog (WinePrintBench.cpp).
#include "bench/WineBench.h"

#include "bench/WineSession.h"

#include <QFile>
#include <cstdlib>

namespace {

// Why the Windows rows cannot run here, or empty when they can.
QString WhyNotRun()
{
    if (!std::getenv("DISPLAY"))
        return QStringLiteral("no X display: run the benchmarks under xvfb-run, as make bench does");
    for (const char* program : {"saldivo.exe", "bench/windows/saldivo_plain_window.exe"}) {
        if (!QFile::exists(kWindowsBuild + QLatin1Char('/') + QLatin1String(program)))
            return QStringLiteral("no Windows build (%1/%2): build it with make windows").arg(kWindowsBuild, QLatin1String(program));
    }
    if (CacheValue(QStringLiteral("SALDIVO_WINE64")).isEmpty())
        return QStringLiteral("the Windows build names no wine64");
    return {};
}

} // namespace

std::string RegisterWindowsBenchmarks()
{
    const QString why = WhyNotRun();
    if (!why.isEmpty())
        return "The Windows rows are left out: " + why.toStdString();
    RegisterWineStartupBenchmark();
    return RegisterWinePrintDialogBenchmark();
}
