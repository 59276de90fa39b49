#include "platform/CommandLine.h"

#include "platform/NativePath.h"

namespace {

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

} // namespace

CommandLine::CommandLine(int argc, char** argv)
{
    static char fallbackName[] = "saldivo";
    qtArgv_ = {argc > 0 ? argv[0] : fallbackName, nullptr};
    qtArgc_ = 1;
    for (int i = 1; i < argc; ++i)
        arguments_ << NativeArgument(argv[i]);
}
