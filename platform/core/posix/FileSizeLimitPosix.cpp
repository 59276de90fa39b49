#include "platform/core/FileSizeLimit.h"

#include <csignal>

void LetWritesBeyondTheFileSizeLimitFail()
{
    std::signal(SIGXFSZ, SIG_IGN);
}
