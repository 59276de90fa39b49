#pragma once
// Well-kept programs try a step on a file again for a moment when another
// program's short hold refuses it, before they report it.

#include <chrono>
#include <functional>

// Tries `step` until it succeeds, or until it fails for a reason other than
// a passing one (`passing` is asked right after the failure), or until the
// waits between tries have come to about a third of a second: 10, 20, 40,
// 80, 100 and 100 ms. A hold of tens of milliseconds is waited out; a file
// someone keeps open is reported without a wait the clerk would notice.
using RetryWait = std::function<void(std::chrono::milliseconds)>;
bool RetryBriefly(const std::function<bool()>& step, const std::function<bool()>& passing,
                  const RetryWait& wait = {});
