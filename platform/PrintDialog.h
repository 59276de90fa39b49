#pragma once
// The print dialog on the main window: the user chooses the printer the job
// goes to. Tests answer it through the seam (for instance by choosing a PDF
// file) instead of a modal dialog.

#include <functional>

class QPrinter;
class QWidget;

enum class PrintDialogResult {
    Confirmed, // the printer is set up for the chosen device
    Cancelled, // the user closed the dialog without printing
    NoPrinter, // the system has no printer the dialog could offer
    Failed,    // the system could not show its dialog
};

class PrintDialog {
public:
    explicit PrintDialog(QWidget* parent) : parent_(parent) {}
    // Shows the dialog for the printer, on the system's default printer.
    PrintDialogResult Execute(QPrinter& printer);

private:
    QWidget* parent_;
};

// The seam: decides in place of the dialog. An empty handler restores the real dialog.
using PrintDialogHandler = std::function<PrintDialogResult(QPrinter& printer)>;
void SetPrintDialogHandler(PrintDialogHandler handler);
