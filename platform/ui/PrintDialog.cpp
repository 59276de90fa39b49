#include "platform/ui/PrintDialog.h"

#include "platform/ui/MessageBox.h"
#include "platform/core/NativePath.h"
#include "platform/ui/WindowActivation.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>

namespace {

PrintDialogHandler& Handler()
{
    static PrintDialogHandler handler;
    return handler;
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

// Qt's dialog on CUPS has a second way to name pages, a free list such as
// "1-2,4" that it hands both to the program and to the CUPS server, which
// would then pick pages again out of those the program printed. The range
// from page to page is the one way offered: the program prints what it says.
void OfferOnlyTheRange(QPrintDialog& dialog)
{
    for (const char* name : {"pagesRadioButton", "pagesLineEdit"}) {
        if (auto* widget = dialog.findChild<QWidget*>(QLatin1String(name)))
            widget->hide();
    }
}

} // namespace

PrintDialogResult PrintDialog::Execute(QPrinter& printer, int pageCount, const PrintTargetCheck& checkTarget)
{
    // The window's printer serves every run: pages chosen for an earlier job
    // are not this one's.
    printer.setPrintRange(QPrinter::AllPages);
    printer.setPageRanges(QPageRanges());
    if (Handler())
        return Handler()(printer);
    if (!DialogHasAPrinter(printer))
        return PrintDialogResult::NoPrinter;
    ModalScope modal;
    QPrintDialog dialog(&printer, parent_);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setMinMax(1, pageCount);
    dialog.setFromTo(1, pageCount);
    OfferOnlyTheRange(dialog);
    if (checkTarget)
        CheckTargetBeforeQt(dialog, checkTarget);
    if (dialog.exec() == QDialog::Accepted)
        return PrintDialogResult::Confirmed;
    return DialogFailed() ? PrintDialogResult::Failed : PrintDialogResult::Cancelled;
}

PageChoice ChosenPages(const QPrinter& printer)
{
    if (printer.printRange() != QPrinter::PageRange || printer.pageRanges().isEmpty())
        return {};
    return [ranges = printer.pageRanges()](int page) { return ranges.contains(page); };
}

void SetPrintDialogHandler(PrintDialogHandler handler)
{
    Handler() = std::move(handler);
}
