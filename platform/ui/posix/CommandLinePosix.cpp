#include "platform/ui/CommandLine.h"

#include "platform/core/NativeBytes.h"

// On Linux the arguments are bytes: a path in them keeps every byte, also one
// that is no UTF-8 (a folder named in Latin-1).
QStringList CommandLine::ArgumentsAsGiven(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << DecodeNativeBytes(argv[i]);
    return arguments;
}
