// The brief retry of a file call that another program refuses for a moment.
#include "platform/core/RetryBriefly.h"

#include <chrono>
#include <gtest/gtest.h>
#include <vector>

TEST(RetryBriefly, WaitsOutOnlyAPassingRefusalAndNoLongerThanAThirdOfASecond)
{
    using std::chrono::milliseconds;
    struct Case {
        const char* what;
        int failures;      // tries that fail before one succeeds (-1: none does)
        bool passing;      // the failure is one that passes
        bool succeeds;
        int tries;
        std::vector<int> waits; // in milliseconds
    };
    const Case cases[] = {
        {"done at once", 0, true, true, 1, {}},
        {"a hold of a moment", 3, true, true, 4, {10, 20, 40}},
        {"held for good", -1, true, false, 7, {10, 20, 40, 80, 100, 100}},
        {"refused for another reason", -1, false, false, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int tries = 0;
        std::vector<int> waits;
        const bool done = RetryBriefly([&] { return ++tries > c.failures && c.failures >= 0; },
                                       [&] { return c.passing; },
                                       [&](milliseconds wait) { waits.push_back(static_cast<int>(wait.count())); });
        EXPECT_EQ(done, c.succeeds);
        EXPECT_EQ(tries, c.tries);
        EXPECT_EQ(waits, c.waits);
    }
}
