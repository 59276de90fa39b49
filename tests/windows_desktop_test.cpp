// Windows always has its desktop: the system's own platform never needs a
// display named in the environment.
#include "platform/ui/Desktop.h"

#include <gtest/gtest.h>
#include <string>

TEST(Desktop, TheSystemsOwnPlatformAlwaysHasADesktop)
{
    // The environments in which the Linux program says it has no desktop.
    const struct {
        const char* Platform;
        const char* X11;
        const char* Wayland;
    } cases[] = {
        {"", "", ""},
        {"xcb", "", ""},
        {"wayland", ":0", ""},
        {"wayland;xcb", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Platform) + " DISPLAY=" + c.X11 + " WAYLAND_DISPLAY=" + c.Wayland);
        EXPECT_FALSE(NoDesktopForSure({c.Platform, c.X11, c.Wayland}));
    }
}
