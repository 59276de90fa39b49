// Saldivo: started by the payroll program Kassiro as
//   saldivo MASTERFILE TOKEN
// Opens the one window; the exit code is 0 in every case but one: without a
// graphical desktop it says so on standard error and ends with 1. Asked for
// help (--help), it writes its usage on standard error first.
#include "app/TForm1.h"
#include "app/Usage.h"
#include "platform/ui/Application.h"
#include "platform/ui/CommandLine.h"
#include "platform/ui/Desktop.h"
#include "platform/core/FileSizeLimit.h"

#include <QIcon>
#include <optional>

int main(int argc, char** argv)
{
    LetWritesBeyondTheFileSizeLimitFail();
    CommandLine commandLine(argc, argv);
    if (AsksForUsage(commandLine.Arguments()))
        PrintUsage();
    if (NoDesktopForSure(DesktopEnvironment::OfThisProcess()))
        ExitForNoDesktop();
    // Only while the application object finds its display: a later fatal
    // error of Qt has other causes.
    std::optional<NoDesktopGuard> noDesktop(std::in_place);
    Application app(commandLine.QtArgc(), commandLine.QtArgv());
    noDesktop.reset();
    // The icon is built in. The desktop entry's name is also the window's WM
    // class on X11 and its app id on Wayland, by which the desktop finds the entry.
    Application::setWindowIcon(QIcon(QStringLiteral(":/icons/saldivo.svg")));
    Application::setDesktopFileName(QStringLiteral("saldivo"));
    try {
        TForm1 form(commandLine.Arguments());
        // Start-up runs as the window is shown. One that ended needs no event
        // loop, whose end it would rely on a queued close to reach.
        form.show();
        if (!form.StartupRefused())
            Application::exec();
    } catch (...) {
        // The same text as every other error box: a file name in it keeps
        // the letters cp1252 lacks.
        ShowException(CurrentExceptionMessage());
    }
    return 0;
}
