// The X11 or Wayland display a window needs on Linux: when the program can
// tell for sure that there is no desktop to show it on.
#include "platform/ui/Desktop.h"

#include <gtest/gtest.h>
#include <string>

TEST(Desktop, OnlyAPlatformThatNeedsADisplayNobodyNamedIsNoDesktopForSure)
{
    const struct {
        const char* Platform;
        const char* X11;
        const char* Wayland;
        bool NoDesktop;
    } cases[] = {
        {"", "", "", true},
        {"", ":0", "", false},
        {"", "", "wayland-0", false},
        {"xcb", "", "", true},
        {"xcb", "", "wayland-0", true},
        {"xcb", ":0", "", false},
        {"wayland", ":0", "", true},
        {"wayland-egl", "", "wayland-0", false},
        {"wayland;xcb", "", "", true},
        {"wayland;xcb", ":1", "", false},
        {"xcb:nomitshm", "", "", true},
        {"offscreen", "", "", false},
        {"vnc:size=800x600", "", "", false},
        {"xcb;offscreen", "", "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Platform) + " DISPLAY=" + c.X11 + " WAYLAND_DISPLAY=" + c.Wayland);
        EXPECT_EQ(NoDesktopForSure({c.Platform, c.X11, c.Wayland}), c.NoDesktop);
    }
}
