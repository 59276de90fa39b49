#include "platform/core/FileSizeLimit.h"

#include <csignal>

void LetWritesBeyondTheFileSizeLimitFail()
{
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}
