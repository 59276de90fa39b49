#include "platform/ui/CommandLine.h"

#include <qt_windows.h>
#include <shellapi.h>

// The arguments as the host passed them, in UTF-16. The char** arguments of
// main went through the ANSI code page, which turns a folder such as
// "Łódź Bäckerei" into question marks that name no file.
QStringList CommandLine::ArgumentsAsGiven(int, char**)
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
