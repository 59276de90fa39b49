#include "platform/ui/Desktop.h"

// The system's own platform always has the desktop the user is logged on to.
bool NoDesktopForSure(const DesktopEnvironment&)
{
    return false;
}
