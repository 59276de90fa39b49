// The Windows program's start under Wine: saldivo.exe of the cross build
// (build-windows/), started as the host starts it on the company of 50 funds
// with a full store file, until its window is visible on the X server, beside
// its floor, the plain window cross-built beside it (bench/windows/) and
// started under Wine the same way. Wine's windows are X windows, so both are
// seen alike: the stopwatch runs from starting the process until a window
// with the program's title is mapped.
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/PlainWindow.h"
#include "bench/WineBench.h"
#include "support/FormDriver.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <cstdlib>
#include <stdexcept>

namespace {

const QString kBuild = QStringLiteral(SALDIVO_WINDOWS_BUILD);
// Part of the window's title that both windows carry, plain ASCII for xdotool's pattern.
const QString kTitlePattern = QStringLiteral("Krankenkassen beim Wechsel");
constexpr int kWindowSeconds = 120;

// A value of the cross build's CMake cache, empty when it is not there.
QString CacheValue(const QString& name)
{
    QFile cache(kBuild + QStringLiteral("/CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = name.toUtf8() + ':';
    while (!cache.atEnd()) {
        const QByteArray line = cache.readLine().trimmed();
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(line.indexOf('=') + 1));
    }
    return {};
}

QString WindowsPath(const std::string& path)
{
    return QStringLiteral("Z:") + QString::fromStdString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Why the Windows rows cannot run here, or empty when they can.
QString WhyNotRun()
{
    if (!std::getenv("DISPLAY"))
        return QStringLiteral("no X display: run the benchmarks under xvfb-run, as make bench does");
    for (const char* program : {"saldivo.exe", "bench/windows/saldivo_plain_window.exe"}) {
        if (!QFile::exists(kBuild + QLatin1Char('/') + QLatin1String(program)))
            return QStringLiteral("no Windows build (%1/%2): build it with make windows").arg(kBuild, QLatin1String(program));
    }
    if (CacheValue(QStringLiteral("SALDIVO_WINE64")).isEmpty())
        return QStringLiteral("the Windows build names no wine64");
    return {};
}

// Wine as the cross build's tests run it: its own prefix, Qt's DLLs on the
// path, and Qt's Windows platform, whose windows Wine makes X windows.
QProcessEnvironment WineEnvironment()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList dllDirs = CacheValue(QStringLiteral("SALDIVO_DLL_DIRS")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& dir : dllDirs)
        dir.prepend(QStringLiteral("Z:"));
    environment.insert(QStringLiteral("WINEPATH"), dllDirs.join(QLatin1Char(';')));
    environment.insert(QStringLiteral("WINEPREFIX"), kBuild + QStringLiteral("/wineprefix"));
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    return environment;
}

int RunWine(const QStringList& arguments)
{
    QProcess wine;
    wine.setProcessEnvironment(WineEnvironment());
    wine.start(CacheValue(QStringLiteral("SALDIVO_WINE64")), arguments);
    wine.waitForFinished(kWindowSeconds * 1000);
    return wine.exitCode();
}

// The wineserver of the build's prefix: "-p" keeps it when no program runs,
// "-k" ends it and Wine's services with it.
void WineServer(const QStringList& arguments)
{
    QProcess server;
    server.setProcessEnvironment(WineEnvironment());
    server.start(QStringLiteral("wineserver"), arguments);
    server.waitForFinished(kWindowSeconds * 1000);
}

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
        const QStringList command = QStringList{kBuild + QLatin1Char('/') + program} + arguments;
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
        // Wine's services started once and kept, as on a running Windows:
        // neither start pays for them.
        WineServer({QStringLiteral("-p")});
        RunWine({QStringLiteral("wineboot")});
        const TimedRun program = WineStart(QStringLiteral("saldivo.exe"),
                                           {WindowsPath(company.MasterFile()), QString::fromStdString(LaunchToken())});
        const TimedRun plain = WineStart(QStringLiteral("bench/windows/saldivo_plain_window.exe"),
                                         {WindowsPath(PlainWindowFile(company.MasterFile()))});
        // Once untimed: the first start loads the DLLs from the disk.
        program();
        plain();
        MeasureAgainstFloors(state, "BM_StartupWine", program, {{"plain_ms", plain}});
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
    WineServer({QStringLiteral("-k")});
}

} // namespace

std::string RegisterWindowsBenchmarks()
{
    const QString why = WhyNotRun();
    if (why.isEmpty())
        benchmark::RegisterBenchmark("BM_StartupWine", BM_StartupWine)->Apply(Settings);
    return why.toStdString();
}
