#pragma once
// The print dialog on the main window: the user chooses the printer the job
// goes to. Tests answer it through the seam (for instance by choosing a PDF
// file) instead of a modal dialog.

#include <functional>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

// Why a PDF file (a path as the system names it) may not be the target of the
// print job, as a message; nothing when it may.
using PrintTargetCheck = std::function<std::optional<std::string>(const std::string& pdfPath)>;

class PrintDialog {
public:
    explicit PrintDialog(QWidget* parent) : parent_(parent) {}
    // Shows the dialog for the printer; true when the user confirmed, and the
    // printer is then set up for the chosen device. A PDF file the check
    // refuses is named in a message while the dialog stays open.
    bool Execute(QPrinter& printer, const PrintTargetCheck& checkTarget = {});

private:
    QWidget* parent_;
};

// The seam: decides in place of the dialog. An empty handler restores the real dialog.
using PrintDialogHandler = std::function<bool(QPrinter& printer)>;
void SetPrintDialogHandler(PrintDialogHandler handler);
