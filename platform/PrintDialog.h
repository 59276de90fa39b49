#pragma once
// The print dialog on the main window: the user chooses the printer the job
// goes to. Tests answer it through the seam (for instance by choosing a PDF
// file) instead of a modal dialog.

#include <functional>

class QPrinter;
class QWidget;

class PrintDialog {
public:
    explicit PrintDialog(QWidget* parent) : parent_(parent) {}
    // Shows the dialog for the printer; true when the user confirmed, and the
    // printer is then set up for the chosen device.
    bool Execute(QPrinter& printer);

private:
    QWidget* parent_;
};

// The seam: decides in place of the dialog. An empty handler restores the real dialog.
using PrintDialogHandler = std::function<bool(QPrinter& printer)>;
void SetPrintDialogHandler(PrintDialogHandler handler);
