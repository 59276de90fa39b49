#include "platform/ui/Desktop.h"

#include <QtGlobal>
#include <cstdio>
#include <cstdlib>

const char* const NoDesktopMessage =
    "Saldivo: Das Programm braucht eine grafische Arbeitsoberfl\xc3\xa4" "che, es ist aber keine erreichbar.\n"
    "Saldivo: the program needs a graphical desktop, but none can be reached.\n";

DesktopEnvironment DesktopEnvironment::OfThisProcess()
{
    return {qgetenv("QT_QPA_PLATFORM"), qgetenv("DISPLAY"), qgetenv("WAYLAND_DISPLAY")};
}

void ExitForNoDesktop()
{
    std::fputs(NoDesktopMessage, stderr);
    std::fflush(stderr);
    std::_Exit(NoDesktopExitCode);
}

namespace {

QtMessageHandler previousHandler = nullptr;

void ExitOnFatal(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Creating the application object fails fatally only when its platform
    // plugin cannot start.
    if (type == QtFatalMsg)
        ExitForNoDesktop();
    if (previousHandler)
        previousHandler(type, context, message);
}

} // namespace

NoDesktopGuard::NoDesktopGuard()
{
    previousHandler = qInstallMessageHandler(ExitOnFatal);
    watch_ = std::thread([this] {
        std::unique_lock<std::mutex> lock(mutex_);
        if (!answered_.wait_for(lock, DisplayPatience, [this] { return done_; }))
            ExitForNoDesktop();
    });
}

NoDesktopGuard::~NoDesktopGuard()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        done_ = true;
    }
    answered_.notify_one();
    watch_.join();
    qInstallMessageHandler(previousHandler);
    previousHandler = nullptr;
}
