#include "bench/ChildProcess.h"

#include "bench/EntrySteps.h"
#include "bench/PlainWindow.h"
#include "bench/PrintFloor.h"
#include "bench/Window.h"
#include "platform/Application.h"

#include <QTest>
#include <array>
#include <chrono>
#include <cstring>
#include <fstream>
#include <optional>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

constexpr const char* kChildFlag = "--saldivo-child";

constexpr std::array<std::pair<ChildMode, const char*>, 4> kModeNames = {{
    {ChildMode::PlainWindow, "plain-window"},
    {ChildMode::PrintFloor, "print-floor"},
    {ChildMode::Startup, "startup"},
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

// The child reports on this descriptor: one byte when its window is shown,
// then at its end its peak memory as a number of KiB.
constexpr int kReportFd = 3;
constexpr char kShown = '!';

void Report(const std::string& text)
{
    [[maybe_unused]] const auto written = ::write(kReportFd, text.data(), text.size());
}

// The process's own peak resident memory. The resource usage that wait4 gives
// will not do: a child started by posix_spawn shares its parent's memory until
// exec, and the kernel counts the parent's peak into the child's.
long PeakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    }
    return 0;
}

// The data folder of the master data file, for the files the child writes.
std::string DataDirOf(const std::string& masterFile)
{
    return masterFile.substr(0, masterFile.size() - std::strlen("STAMMD"));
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
    case ChildMode::Cycle: {
        Application app(argc, argv);
        RunCycle(masterFile);
        Report({kShown});
        break;
    }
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

// The benchmark program again, with the mode and the write end of the report
// pipe on kReportFd; 0 when it cannot be started.
pid_t SpawnSelf(ChildMode mode, const std::string& masterFile, int reportFd, int otherEnd)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, reportFd, kReportFd);
    posix_spawn_file_actions_addclose(&actions, otherEnd);

    char self[] = "/proc/self/exe";
    std::string flag = kChildFlag, modeName = ModeName(mode), file = masterFile;
    char* argv[] = {self, flag.data(), modeName.data(), file.data(), nullptr};
    pid_t pid = 0;
    const int failed = posix_spawn(&pid, self, &actions, nullptr, argv, environ);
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

std::optional<ChildResult> RunChild(ChildMode mode, const std::string& masterFile)
{
    int report[2];
    if (::pipe(report) != 0)
        return std::nullopt;
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = SpawnSelf(mode, masterFile, report[1], report[0]);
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
