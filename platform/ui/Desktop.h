#pragma once
// Whether the program's window can be shown here. Qt ends the process with an
// abort, and an English advice to reinstall the program, when its platform
// plugin finds no display; the program says itself, in German and English,
// that it needs a graphical desktop, and ends with exit code 1.

#include <QByteArray>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// The environment that tells Qt where to show its windows.
struct DesktopEnvironment {
    QByteArray QtPlatform;     // QT_QPA_PLATFORM: Qt's platform, or a list of them separated by ";"
    QByteArray X11Display;     // DISPLAY
    QByteArray WaylandDisplay; // WAYLAND_DISPLAY

    static DesktopEnvironment OfThisProcess();
};

// True only when no platform Qt would try can reach a display: X11 without
// DISPLAY and Wayland without WAYLAND_DISPLAY. A platform that needs no
// display (offscreen) or whose display no variable names counts as reachable;
// should it fail all the same, NoDesktopGuard catches it. Windows' own
// platform always has the desktop the user is logged on to: never there.
bool NoDesktopForSure(const DesktopEnvironment& environment);

// The two lines on standard error, German first.
extern const char* const NoDesktopMessage;

// Exit code of a start without a desktop; every other end of the program is 0.
inline constexpr int NoDesktopExitCode = 1;

// Writes the message and ends the process with NoDesktopExitCode.
[[noreturn]] void ExitForNoDesktop();

// How long a display may take to answer before the program gives up on it.
// A desktop answers a new connection in milliseconds, over a slow network in
// a second or two.
inline constexpr std::chrono::seconds DisplayPatience{10};

// While it lives (around the creation of the application object), Qt's fatal
// error that its platform could not start ends the program with the message
// and exit code 1 instead of an abort, and so does a display that accepts the
// connection but does not answer within DisplayPatience: Qt would wait for it
// for ever.
class NoDesktopGuard {
public:
    NoDesktopGuard();
    ~NoDesktopGuard();
    NoDesktopGuard(const NoDesktopGuard&) = delete;
    NoDesktopGuard& operator=(const NoDesktopGuard&) = delete;

private:
    std::mutex mutex_;
    std::condition_variable answered_;
    bool done_ = false;
    std::thread watch_;
};
