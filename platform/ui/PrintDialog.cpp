#include "platform/ui/PrintDialog.h"

#include "platform/ui/MessageBox.h"
#include "platform/core/TextFile.h"
#include "platform/ui/WindowActivation.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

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
// had no printer at all when it was set up, and the window sets it up once:
// a printer set up since, or the one the printer was set up for gone since,
// is looked for again, so that the dialog opens on a printer there is now.
// Qt's own dialog elsewhere lists the printers as it opens, and can always
// print to a PDF file.
bool DialogHasAPrinter([[maybe_unused]] QPrinter& printer)
{
#ifdef Q_OS_WIN
    // The names alone are the cheapest question: the spooler's own list, no
    // printer asked. Looking the kept printer up by its name
    // (QPrinterInfo::printerInfo) lists them all the same, then opens it.
    const QStringList printers = QPrinterInfo::availablePrinterNames();
    if (printers.isEmpty())
        return false;
    if (printer.outputFormat() == QPrinter::NativeFormat && printers.contains(printer.printerName()))
        return true;
    const QString defaultPrinter = QPrinterInfo::defaultPrinterName();
    printer.setPrinterName(printers.contains(defaultPrinter) ? defaultPrinter : printers.front());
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

// Qt's dialog tests the chosen file by opening it for writing before it
// closes: a named pipe would hold the whole program in that open for good.
// The file is checked first, and Qt's own test runs only for a file that
// passes. The dialog's parts are found by the names Qt gives them; where they
// are not found, the dialog works as Qt made it, and the print run still
// checks the file before the job opens it.
void CheckTargetBeforeQt(QPrintDialog& dialog, const PrintTargetCheck& checkTarget)
{
    const auto boxes = dialog.findChildren<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (boxes.size() != 1 || !fileName ||
        !QObject::disconnect(boxes.front(), SIGNAL(accepted()), &dialog, SLOT(_q_checkFields())))
        return;
    QObject::connect(boxes.front(), &QDialogButtonBox::accepted, &dialog, [&dialog, fileName, checkTarget] {
        if (fileName->isEnabled()) {
            if (const auto refusal = checkTarget(NativePath(fileName->text()))) {
                ShowMessage(*refusal);
                return;
            }
        }
        QMetaObject::invokeMethod(&dialog, "_q_checkFields");
    });
}

} // namespace

PrintDialogResult PrintDialog::Execute(QPrinter& printer, const PrintTargetCheck& checkTarget)
{
    if (Handler())
        return Handler()(printer);
    if (!DialogHasAPrinter(printer))
        return PrintDialogResult::NoPrinter;
    ModalScope modal;
    QPrintDialog dialog(&printer, parent_);
    if (checkTarget)
        CheckTargetBeforeQt(dialog, checkTarget);
    if (dialog.exec() == QDialog::Accepted)
        return PrintDialogResult::Confirmed;
    return DialogFailed() ? PrintDialogResult::Failed : PrintDialogResult::Cancelled;
}

void SetPrintDialogHandler(PrintDialogHandler handler)
{
    Handler() = std::move(handler);
}
