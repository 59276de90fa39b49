#include "platform/ui/CommandLine.h"

#include "platform/core/NativePath.h"

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <shellapi.h>
#endif

namespace {

#ifdef Q_OS_WIN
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
#else
// On Linux the arguments are bytes: a path in them keeps every byte, also one
// that is no UTF-8 (a folder named in Latin-1).
QString NativeArgument(const char* argument)
{
#ifdef Q_OS_LINUX
    return DecodeNativeBytes(argument);
#else
    return QString::fromLocal8Bit(argument);
#endif
}
#endif

} // namespace

CommandLine::CommandLine(int argc, char** argv)
{
    static char fallbackName[] = "saldivo";
    qtArgv_ = {argc > 0 ? argv[0] : fallbackName, nullptr};
    qtArgc_ = 1;
#ifdef Q_OS_WIN
    arguments_ = WideArguments();
#else
    for (int i = 1; i < argc; ++i)
        arguments_ << NativeArgument(argv[i]);
#endif
}
