#include "platform/ui/PrintDialog.h"

#include <QPrinter>
#include <QPrinterInfo>

#include <qt_windows.h>
#include <commdlg.h>

// Windows' own dialog offers only the system's printers and refuses a printer
// that writes a file. Qt's printer falls back to writing a PDF when the system
// had no printer at all when it was set up, and the window sets it up once:
// a printer set up since, or the one the printer was set up for gone since,
// is looked for again, so that the dialog opens on a printer there is now.
bool PrintDialog::DialogHasAPrinter(QPrinter& printer)
{
    // The names alone are the cheapest question: the spooler's own list, no
    // printer asked. Looking the kept printer up by its name
    // (QPrinterInfo::printerInfo) lists them all the same, then opens it.
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty())
        return false;
    // The spooler takes a printer's name in any case.
    if (printer.outputFormat() == QPrinter::NativeFormat && printers.contains(printer.printerName(), Qt::CaseInsensitive))
        return true;
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    printer.setPrinterName(printers.contains(defaultPrinter) ? defaultPrinter : printers.front());
    return printer.outputFormat() == QPrinter::NativeFormat;
}

// True when the dialog just closed without the user: the system reports why
// its common dialogs fail, and a cancel leaves no such report.
bool PrintDialog::DialogFailed()
{
    return CommDlgExtendedError() != 0;
}
