#include "platform/PrintDialog.h"

#include "platform/WindowActivation.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {

PrintDialogHandler& Handler()
{
    static PrintDialogHandler handler;
    return handler;
}

} // namespace

bool PrintDialog::Execute(QPrinter& printer)
{
    if (Handler())
        return Handler()(printer);
    ModalScope modal;
    QPrintDialog dialog(&printer, parent_);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogHandler(PrintDialogHandler handler)
{
    Handler() = std::move(handler);
}
