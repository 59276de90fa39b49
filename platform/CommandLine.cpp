#include "platform/CommandLine.h"

CommandLine::CommandLine(int argc, char** argv)
{
    static char fallbackName[] = "saldivo";
    qtArgv_ = {argc > 0 ? argv[0] : fallbackName, nullptr};
    qtArgc_ = 1;
    for (int i = 1; i < argc; ++i)
        arguments_ << QString::fromLocal8Bit(argv[i]);
}
