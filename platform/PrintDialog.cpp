#include "platform/PrintDialog.h"

#include "platform/WindowActivation.h"

#include <QPrintDialog>
#include <QPrinter>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#include <commdlg.h>
#endif

namespace {

PrintDialogHandler& Handler()
{
    static PrintDialogHandler handler;
    return handler;
}

// Windows' own dialog offers only the system's printers and refuses a printer
// that writes a file. Qt's printer falls back to writing a PDF when the system
// has no printer at all, so a printer that is not the system's means none is
// set up. Qt's own dialog elsewhere can always print to a PDF file.
bool DialogHasAPrinter([[maybe_unused]] const QPrinter& printer)
{
#ifdef Q_OS_WIN
    return printer.outputFormat() == QPrinter::NativeFormat;
#else
    return true;
#endif
}

// True when the dialog just closed without the user: the system reports why
// its common dialogs fail, and a cancel leaves no such report.
bool DialogFailed()
{
#ifdef Q_OS_WIN
    return CommDlgExtendedError() != 0;
#else
    return false;
#endif
}

} // namespace

PrintDialogResult PrintDialog::Execute(QPrinter& printer)
{
    if (Handler())
        return Handler()(printer);
    if (!DialogHasAPrinter(printer))
        return PrintDialogResult::NoPrinter;
    ModalScope modal;
    QPrintDialog dialog(&printer, parent_);
    if (dialog.exec() == QDialog::Accepted)
        return PrintDialogResult::Confirmed;
    return DialogFailed() ? PrintDialogResult::Failed : PrintDialogResult::Cancelled;
}

void SetPrintDialogHandler(PrintDialogHandler handler)
{
    Handler() = std::move(handler);
}
