#include "platform/ui/Desktop.h"

#include <QList>

bool NoDesktopForSure(const DesktopEnvironment& environment)
{
    // Without a choice Qt takes X11, or Wayland in a Wayland session.
    const QList<QByteArray> platforms = environment.QtPlatform.isEmpty()
                                            ? QList<QByteArray>{"xcb", "wayland"}
                                            : environment.QtPlatform.split(';');
    for (const QByteArray& entry : platforms) {
        const QByteArray name = entry.split(':').front().trimmed(); // options follow a ":"
        if (name == "xcb") {
            if (!environment.X11Display.isEmpty())
                return false;
        } else if (name.startsWith("wayland")) {
            if (!environment.WaylandDisplay.isEmpty())
                return false;
        } else {
            return false;
        }
    }
    return true;
}
