#include "print/PrintRun.h"

#include "platform/core/AnsiText.h"
#include "platform/core/FileMessages.h"
#include "platform/core/NativePath.h"
#include "platform/core/ShownError.h"
#include "platform/core/TextFile.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrinterCanvas.h"
#include "print/PrintJob.h"
#include "print/PrintMessages.h"

#include <QDate>
#include <QScopeGuard>

using namespace Qt::Literals::StringLiterals;

void PrintRun(QPrinterCanvas& printer, PrintDialog& dialog, PrintRunValues run, std::size_t recordCount)
{
    // The printer outlives the run: a job an error left open is
    // ended, or the next run could not begin its own.
    const auto openJobEnd = qScopeGuard([&printer] { printer.EndOpenDoc(); });
    printer.ProposePdfFile(run.DataDir + ProtocolPdfName(run.PrevPeriod));
    const auto refusal = [&run](const std::string& pdf) {
        return PrintTargetRefusal(pdf, run.DataDir, run.MasterFile);
    };
    const auto refusalInDialog = [&refusal](const std::string& pdf) -> std::optional<QString> {
        if (auto message = refusal(pdf))
            return *message + ChooseAnotherPdfName();
        return std::nullopt;
    };
    // The job has the cover sheet and one page per record.
    const int pageCount = static_cast<int>(recordCount) + 1;
    switch (dialog.Execute(printer.Printer(), pageCount, refusalInDialog)) {
    case PrintDialogResult::Confirmed:
        break;
    case PrintDialogResult::Cancelled:
        return;
    case PrintDialogResult::NoPrinter:
        return ShowMessage(NoPrinterMessage());
    case PrintDialogResult::Failed:
        return ShowMessage(PrintDialogFailedMessage());
    }
    // The file may have changed since the dialog checked it, or the dialog
    // could not check it: the job must never open a pipe or one of the
    // program's files.
    if (const std::string pdf = printer.PdfFile(); !pdf.empty()) {
        if (const auto message = refusal(pdf)) {
            ShowMessage(*message + PdfRefusedAfterDialog());
            return;
        }
    }

    // The pages are printed from the export file as the host will read it,
    // not from the records in memory.
    if (!PathExists(run.ExportFile))
        return;
    std::optional<TextLines> records = ReadTextFile(run.ExportFile);
    if (!records)
        throw ShownError(FileReadErrorMessage(run.ExportFile));
    const TextLines carryForwardList = std::move(*records);

    printer.SetTitle(u"Saldivo Vorträge "_s + AnsiToQString(BillingMonthText(run.Pages.BillingMonth)));
    run.Pages.PrintDate = QDate::currentDate();
    if (!PrintDocuments(printer, carryForwardList, run.Pages, ChosenPages(printer.Printer())))
        return;
    // Qt's PDF engine reports success even when the disk took only part of
    // the file: only the file itself tells.
    const std::string pdf = printer.PdfFile();
    if (!pdf.empty() && !IsCompletePdfFile(pdf))
        ShowMessage(IncompletePdfMessage(pdf));
}
