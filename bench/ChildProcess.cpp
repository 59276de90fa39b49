#include "bench/ChildProcess.h"

#include "bench/ChildReport.h"
#include "bench/InstructionCounts.h"
#include "bench/EntrySteps.h"
#include "bench/Measure.h"
#include "bench/PlainWindow.h"
#include "bench/PrintFloor.h"
#include "bench/Window.h"
#include "platform/ui/Application.h"
#include "support/FormDriver.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QIcon>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <array>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include <unistd.h>

namespace {

constexpr const char* kChildFlag = "--saldivo-child";
// A start takes a second at most and a whole cycle a few: a child that has
// not reported, or not ended, after two minutes hangs, and is ended.
constexpr int kChildMilliseconds = 120'000;

constexpr std::array<std::pair<ChildMode, const char*>, 6> kModeNames = {{
    {ChildMode::PlainWindow, "plain-window"},
    {ChildMode::StreamWindow, "stream-window"},
    {ChildMode::PrintFloor, "print-floor"},
    {ChildMode::Startup, "startup"},
    {ChildMode::Refused, "refused"},
    {ChildMode::Cycle, "cycle"},
}};

const char* ModeName(ChildMode mode)
{
    for (const auto& [m, name] : kModeNames) {
        if (m == mode)
            return name;
    }
    return "";
}

std::optional<ChildMode> ModeNamed(const char* name)
{
    for (const auto& [mode, n] : kModeNames) {
        if (std::strcmp(n, name) == 0)
            return mode;
    }
    return std::nullopt;
}

// The data folder of the master data file, for the files the child writes.
std::string DataDirOf(const std::string& masterFile)
{
    return masterFile.substr(0, masterFile.size() - std::strlen("STAMMD"));
}

// The program's window icon and desktop name, set as its main sets them.
void SetProgramIcon()
{
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/saldivo.svg")));
    QApplication::setDesktopFileName(QStringLiteral("saldivo"));
}

// The store file read as the program reads it, in blocks of the same size
// through one buffer aligned as the program's, its line feeds found by the C
// library's memchr.
void StreamStoreFile(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        throw std::runtime_error("cannot read " + path);
    struct alignas(4096) Block {
        char Bytes[128 * 1024];
    };
    const auto block = std::make_unique<Block>();
    long lineEnds = 0;
    for (qint64 got; (got = file.read(block->Bytes, sizeof block->Bytes)) > 0;) {
        const char* const end = block->Bytes + got;
        for (const char* at = block->Bytes;
             (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))); ++at)
            ++lineEnds;
    }
    if (lineEnds == 0)
        throw std::runtime_error("no lines in " + path);
}

void RunCycle(const std::string& masterFile)
{
    ChoosePdfPrinter(DataDirOf(masterFile) + "cycle.pdf");
    const auto form = StartWindow(masterFile);
    PrepareForTyping(*form);
    EnterAllFunds(*form);
    QTest::mouseClick(ControlsOf(*form).Button2, Qt::LeftButton); // transfer and print
    QTest::mouseClick(ControlsOf(*form).Button4, Qt::LeftButton); // "Ende"
    Repaint();
}

// The floors use Qt's own application object: what the program's adds counts
// against the program.
void RunMode(ChildMode mode, const std::string& masterFile, int argc, char** argv)
{
    switch (mode) {
    case ChildMode::PlainWindow: {
        QApplication app(argc, argv);
        SetProgramIcon();
        const auto window = StartPlainWindow(LoadDescription(PlainWindowFile(masterFile)));
        FileCountOfStart();
        Report({kShown});
        break;
    }
    case ChildMode::StreamWindow: {
        QApplication app(argc, argv);
        SetProgramIcon();
        StreamStoreFile(DataDirOf(masterFile) + "BNWZW.TMP");
        const auto window = StartPlainWindow(LoadDescription(PlainWindowFile(masterFile)));
        Report({kShown});
        break;
    }
    case ChildMode::PrintFloor: {
        QApplication app(argc, argv);
        const auto window = StartPlainWindow(LoadDescription(PlainWindowFile(masterFile)));
        DrawDirectly(LoadPages(PagesFile(masterFile)), DataDirOf(masterFile) + "floor.pdf");
        Report({kShown});
        break;
    }
    case ChildMode::Startup: {
        Application app(argc, argv);
        const auto form = StartWindow(masterFile);
        Report({kShown});
        break;
    }
    case ChildMode::Refused: {
        Application app(argc, argv);
        RefuseStart(masterFile);
        Report({kShown});
        break;
    }
    case ChildMode::Cycle: {
        Application app(argc, argv);
        RunCycle(masterFile);
        Report({kShown});
        break;
    }
    case ChildMode::Program: // not a mode of this program
        break;
    }
    Report(std::to_string(PeakResidentKiB()));
}

// The environment of a child: this process's, with the platform plugin and
// the libraries to preload replaced where given.
QProcessEnvironment ChildEnvironment(const char* platform, const char* preload)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (platform)
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLocal8Bit(platform));
    if (preload)
        environment.insert(QStringLiteral("LD_PRELOAD"), QString::fromLocal8Bit(preload));
    return environment;
}

// Sets up the mode's process: the benchmark program again with the mode, or
// the program itself with the probe. The child reports on kReportFd, which
// becomes the pipe QProcess reads as its output; what the child itself might
// write to its standard output goes to the benchmark's error output with the
// child's errors, so that nothing else can come into the report.
void SetUp(QProcess& child, ChildMode mode, const std::string& masterFile, const char* platform)
{
    const bool program = mode == ChildMode::Program;
    const QString master = QString::fromStdString(masterFile);
    if (program) {
        child.setProgram(QStringLiteral(SALDIVO_PROGRAM));
        child.setArguments({master, QString::fromStdString(LaunchToken())});
    } else {
        child.setProgram(QCoreApplication::applicationFilePath());
        child.setArguments({QLatin1String(kChildFlag), QLatin1String(ModeName(mode)), master});
    }
    child.setProcessEnvironment(ChildEnvironment(platform, program ? SALDIVO_START_PROBE : nullptr));
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.setChildProcessModifier([] {
        ::dup2(STDOUT_FILENO, kReportFd);
        ::dup2(STDERR_FILENO, STDOUT_FILENO);
    });
}

// Waits for the child's report and its end; nothing when it failed or hung.
std::optional<ChildResult> Await(QProcess& child)
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    child.start();
    // The first byte of the report comes when the window is shown.
    const bool reported = child.waitForReadyRead(kChildMilliseconds);
    const double readySeconds = SecondsOf(sinceStart);
    const bool ended =
        reported && (child.state() == QProcess::NotRunning || child.waitForFinished(kChildMilliseconds));
    if (!ended) {
        child.kill();
        child.waitForFinished();
        return std::nullopt;
    }
    // The shown window's byte, then the peak memory.
    const QByteArray report = child.readAllStandardOutput();
    bool isNumber = false;
    const long peakKiB = report.mid(1).toLong(&isNumber);
    if (!report.startsWith(kShown) || !isNumber || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return std::nullopt;

    ChildResult result;
    result.ReadySeconds = readySeconds;
    result.PeakKiB = peakKiB;
    return result;
}

} // namespace

bool RunAsChildIfAsked(int argc, char** argv, int& exitCode)
{
    if (argc < 4 || std::strcmp(argv[1], kChildFlag) != 0)
        return false;
    const std::optional<ChildMode> mode = ModeNamed(argv[2]);
    exitCode = mode ? 0 : 2;
    if (mode)
        RunMode(*mode, argv[3], argc, argv);
    return true;
}

std::optional<ChildResult> RunChild(ChildMode mode, const std::string& masterFile, const char* platform)
{
    QProcess child;
    SetUp(child, mode, masterFile, platform);
    return Await(child);
}

bool CountChild(ChildMode mode, const std::string& masterFile, const std::string& name)
{
    const char* countFiles = std::getenv(kCountFilesVariable);
    if (!countFiles)
        return false;
    QProcess child;
    SetUp(child, mode, masterFile, nullptr);
    // Callgrind's own start is not the child's: it counts the child's
    // instructions only, from the first, as the outer pass counts its figures.
    QStringList arguments = {QStringLiteral("--tool=callgrind"),
                             QStringLiteral("--callgrind-out-file=") + QString::fromLocal8Bit(countFiles) +
                                 QStringLiteral(".%p"),
                             child.program()};
    arguments += child.arguments();
    child.setProgram(QStandardPaths::findExecutable(QStringLiteral("valgrind")));
    child.setArguments(arguments);
    QProcessEnvironment environment = child.processEnvironment();
    environment.insert(QLatin1String(kCountNameVariable), QString::fromStdString(name));
    child.setProcessEnvironment(environment);
    return !child.program().isEmpty() && Await(child).has_value();
}

