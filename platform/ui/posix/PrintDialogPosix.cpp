#include "platform/ui/PrintDialog.h"

// Qt's own dialog lists the printers as it opens, and can always print to a
// PDF file.
bool PrintDialog::DialogHasAPrinter(QPrinter&)
{
    return true;
}

// Qt's own dialog has no failure of the system's to report.
bool PrintDialog::DialogFailed()
{
    return false;
}
