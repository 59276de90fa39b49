#include "platform/core/RetryBriefly.h"

#include <thread>

bool RetryBriefly(const std::function<bool()>& step, const std::function<bool()>& passing, const RetryWait& wait)
{
    using std::chrono::milliseconds;
    static constexpr milliseconds waits[] = {milliseconds(10), milliseconds(20),  milliseconds(40),
                                              milliseconds(80), milliseconds(100), milliseconds(100)};
    for (const milliseconds pause : waits) {
        if (step())
            return true;
        if (!passing())
            return false;
        if (wait)
            wait(pause);
        else
            std::this_thread::sleep_for(pause);
    }
    return step();
}
