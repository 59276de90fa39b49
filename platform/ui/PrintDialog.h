#pragma once
// The print dialog on the main window: the user chooses the printer the job
// goes to. Tests answer it through the seam (for instance by choosing a PDF
// file) instead of a modal dialog.

#include <QString>
#include <functional>
#include <optional>
#include <string>

class QPrinter;
class QWidget;

enum class PrintDialogResult {
    Confirmed, // the printer is set up for the chosen device
    Cancelled, // the user closed the dialog without printing
    NoPrinter, // the system has no printer the dialog could offer
    Failed,    // the system could not show its dialog
};

// Why a PDF file (a path as the system names it) may not be the target of the
// print job, as a message; nothing when it may.
using PrintTargetCheck = std::function<std::optional<QString>(const std::string& pdfPath)>;

class PrintDialog {
public:
    explicit PrintDialog(QWidget* parent) : parent_(parent) {}
    // Shows the dialog for the printer, on the printer it was last set to
    // (first the system's default) while the system still has it, offering
    // the pages 1 to pageCount of the job, all of them chosen. A PDF file the
    // check refuses is named in a message while the dialog stays open.
    PrintDialogResult Execute(QPrinter& printer, int pageCount, const PrintTargetCheck& checkTarget = {});

private:
    // Where each system's dialog differs (posix/, windows/): whether it has a
    // printer to offer, with the printer set to one it offers; and whether
    // it just closed because the system could not show it.
    static bool DialogHasAPrinter(QPrinter& printer);
    static bool DialogFailed();

    QWidget* parent_;
};

// Whether the page of that number (1 for the first) is to be printed, as the
// user chose in the dialog; an empty one when every page is.
using PageChoice = std::function<bool(int page)>;
PageChoice ChosenPages(const QPrinter& printer);

// The seam: decides in place of the dialog. An empty handler restores the real dialog.
using PrintDialogHandler = std::function<PrintDialogResult(QPrinter& printer)>;
void SetPrintDialogHandler(PrintDialogHandler handler);
