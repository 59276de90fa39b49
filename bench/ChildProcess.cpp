#include "bench/ChildProcess.h"

#include "bench/ChildReport.h"
#include "bench/EntrySteps.h"
#include "bench/PlainWindow.h"
#include "bench/PrintFloor.h"
#include "bench/Window.h"
#include "platform/ui/Application.h"
#include "support/FormDriver.h"

#include <QFile>
#include <QIcon>
#include <QTest>
#include <array>
#include <chrono>
#include <cstring>
#include <memory>
#include <optional>
#include <spawn.h>
#include <stdexcept>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--saldivo-child";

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
    QTest::mouseClick(form->Button2, Qt::LeftButton); // transfer and print
    QTest::mouseClick(form->Button4, Qt::LeftButton); // "Ende"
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

std::string ReadToEnd(int fd)
{
    std::string text;
    char buffer[64];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

// The environment of a child: this process's, with the platform plugin and
// the libraries to preload replaced where given.
std::vector<std::string> ChildEnvironment(const char* platform, const char* preload)
{
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if ((platform && entry.rfind("QT_QPA_PLATFORM=", 0) == 0) || (preload && entry.rfind("LD_PRELOAD=", 0) == 0))
            continue;
        environment.push_back(entry);
    }
    if (platform)
        environment.push_back(std::string("QT_QPA_PLATFORM=") + platform);
    if (preload)
        environment.push_back(std::string("LD_PRELOAD=") + preload);
    return environment;
}

std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The mode's process, with the write end of the report pipe on kReportFd:
// the benchmark program again with the mode, or the program itself with the
// probe; 0 when it cannot be started.
pid_t Spawn(ChildMode mode, const std::string& masterFile, const char* platform, int reportFd, int otherEnd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, reportFd, kReportFd);
    posix_spawn_file_actions_addclose(&actions, otherEnd);

    const bool program = mode == ChildMode::Program;
    std::vector<std::string> arguments =
        program ? std::vector<std::string>{SALDIVO_PROGRAM, masterFile, LaunchToken()}
                : std::vector<std::string>{"/proc/self/exe", kChildFlag, ModeName(mode), masterFile};
    std::vector<std::string> environment = ChildEnvironment(platform, program ? SALDIVO_START_PROBE : nullptr);
    const std::vector<char*> argv = Pointers(arguments);
    const std::vector<char*> envp = Pointers(environment);
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    return failed ? 0 : pid;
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
    int report[2];
    if (::pipe(report) != 0)
        return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = Spawn(mode, masterFile, platform, report[1], report[0]);
    ::close(report[1]);
    if (pid == 0) {
        ::close(report[0]);
        return std::nullopt;
    }

    char first = 0;
    const bool shown = ::read(report[0], &first, 1) == 1 && first == kShown;
    const auto shownAt = std::chrono::steady_clock::now();
    const std::string peak = ReadToEnd(report[0]);
    ::close(report[0]);

    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!shown || peak.empty() || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;

    ChildResult result;
    result.ReadySeconds = std::chrono::duration<double>(shownAt - start).count();
    result.PeakKiB = std::stol(peak);
    return result;
}
