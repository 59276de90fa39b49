#include "platform/CommandLine.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>

namespace {

// The arguments as the host passed them, in UTF-16. The char** arguments of
// main went through the ANSI code page, which turns a folder such as
// "Łódź Bäckerei" into question marks that name no file.
QStringList WideArguments()
{
    QStringList arguments;
    int count = 0;
    if (wchar_t** wide = CommandLineToArgvW(GetCommandLineW(), &count)) {
        for (int i = 1; i < count; ++i)
            arguments << QString::fromWCharArray(wide[i]);
        LocalFree(wide);
    }
    return arguments;
}

} // namespace
#endif

CommandLine::CommandLine(int argc, char** argv)
{
    static char fallbackName[] = "saldivo";
    qtArgv_ = {argc > 0 ? argv[0] : fallbackName, nullptr};
    qtArgc_ = 1;
#ifdef Q_OS_WIN
    arguments_ = WideArguments();
#else
    for (int i = 1; i < argc; ++i)
        arguments_ << QString::fromLocal8Bit(argv[i]);
#endif
}
