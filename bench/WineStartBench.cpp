// The Windows start-up row: from starting saldivo.exe of the cross build under
// Wine until a window with the program's title is mapped, beside the plain
// window cross-built with it (bench/windows/) started under Wine the same way.
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/PlainWindow.h"
#include "bench/WineBench.h"
#include "bench/WineSession.h"
#include "support/FormDriver.h"

#include <QProcess>
#include <QStringList>
#include <QThread>
#include <stdexcept>

namespace {

bool WindowShown()
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), kTitlePattern});
    xdotool.waitForFinished(10000);
    return !xdotool.readAllStandardOutput().trimmed().isEmpty();
}

// Seconds from starting the Windows program until its window is shown; the
// program is then ended (its data folder lock goes with its process).
TimedRun WineStart(const QString& program, const QStringList& arguments)
{
    return [program, arguments] {
        QProcess wine;
        wine.setProcessEnvironment(WineEnvironment());
        const QString loader = CacheValue(QStringLiteral("SALDIVO_WINE64"));
        const QStringList command = QStringList{kWindowsBuild + QLatin1Char('/') + program} + arguments;
        QElapsedTimer watch;
        watch.start();
        wine.start(loader, command);
        while (!WindowShown()) {
            if (wine.state() == QProcess::NotRunning || SecondsOf(watch) > kWindowSeconds)
                throw std::runtime_error(program.toStdString() + " showed no window under Wine");
            QThread::msleep(5);
        }
        const double seconds = SecondsOf(watch);
        wine.kill();
        wine.waitForFinished();
        // The next start is seen only once this window is gone.
        QElapsedTimer closing;
        closing.start();
        while (WindowShown()) {
            if (SecondsOf(closing) > kWindowSeconds)
                throw std::runtime_error(program.toStdString() + " left its window under Wine");
            QThread::msleep(5);
        }
        return seconds;
    };
}

void BM_StartupWine(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    try {
        DescribeProgramWindow(company.MasterFile());
        const WineSession session;
        const TimedRun program = WineStart(QStringLiteral("saldivo.exe"),
                                           {WindowsPath(company.MasterFile()), QString::fromStdString(LaunchToken())});
        const TimedRun plain = WineStart(QStringLiteral("bench/windows/saldivo_plain_window.exe"),
                                         {WindowsPath(PlainWindowFile(company.MasterFile()))});
        // Once untimed: the first start loads the DLLs from the disk.
        program();
        plain();
        MeasureAgainstFloors(state, "BM_StartupWine", program, {{"plain_ms", plain}});
    } catch (const std::exception& e) {
        Fail(state, e.what());
    }
}

} // namespace

void RegisterWineStartupBenchmark()
{
    benchmark::RegisterBenchmark("BM_StartupWine", BM_StartupWine)->Apply(Settings);
}
