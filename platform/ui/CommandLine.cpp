#include "platform/ui/CommandLine.h"

CommandLine::CommandLine(int argc, char** argv)
{
    static char fallbackName[] = "saldivo";
    qtArgv_ = {argc > 0 ? argv[0] : fallbackName, nullptr};
    qtArgc_ = 1;
    arguments_ = ArgumentsAsGiven(argc, argv);
}
