#include "print/PrintRun.h"

#include "app/TForm1.h"
#include "platform/AnsiText.h"
#include "platform/MessageBox.h"
#include "platform/PrintDialog.h"
#include "platform/PrinterCanvas.h"
#include "print/PrintJob.h"

#include <QDate>
#include <stdexcept>

PageValues PageValuesOf(const TForm1& form, QDate printDate)
{
    PageValues values;
    values.CompanyName = form.CompanyName;
    values.BillingMonth = form.BillingMonth;
    values.FundList = form.FundList;
    for (std::size_t row = 0; row < ContributionLines.size(); ++row) {
        values.Labels[row] = QStringToAnsi(form.Rows[row].Label->text());
        values.GroupCodes[row] = QStringToAnsi(form.Rows[row].GroupCode->text());
    }
    values.PrintDate = printDate;
    return values;
}

std::string ProtocolPdfName(const std::string& prevPeriod)
{
    return "Vortraege-" + Part(prevPeriod, 1, 2) + "-" + Part(prevPeriod, 3, 4) + ".pdf";
}

namespace {

// The export files are written before anything is printed: a print run that
// fails says so, and what to do to get the protocol.
std::string ProtocolMissing(const std::string& remedy)
{
    return Ansi(" Die Dateien für Kassiro sind geschrieben, nur das Protokoll fehlt: ") + remedy +
           Ansi(" und übergeben Sie die Vorträge erneut, um es zu drucken.");
}

} // namespace

std::string IncompletePdfMessage(const std::string& path)
{
    return "Die PDF-Datei " + MessageValue(ShownPath(path)) +
           Ansi(" konnte nicht vollständig geschrieben werden. Vermutlich ist der Datenträger voll.") +
           ProtocolMissing(Ansi("Schaffen Sie Platz oder wählen Sie einen anderen Speicherort"));
}

std::string NoPrinterMessage()
{
    return Ansi("Es ist kein Drucker eingerichtet.") +
           ProtocolMissing(Ansi("Richten Sie einen Drucker ein (auch ein PDF-Drucker genügt)"));
}

std::string PrintDialogFailedMessage()
{
    return Ansi("Der Druckdialog lässt sich nicht öffnen.") +
           ProtocolMissing(Ansi("Prüfen Sie den Standarddrucker in den Druckereinstellungen des Systems"));
}

void PrintRun(TForm1& form, TextLines carryForwardList, const std::string& exportFile)
{
    QPrinterCanvas printer;
    printer.ProposePdfFile(form.DataDir + ProtocolPdfName(form.PrevPeriod));
    switch (form.PrintDialog1->Execute(printer.Printer())) {
    case PrintDialogResult::Confirmed:
        break;
    case PrintDialogResult::Cancelled:
        return;
    case PrintDialogResult::NoPrinter:
        return ShowMessage(NoPrinterMessage());
    case PrintDialogResult::Failed:
        return ShowMessage(PrintDialogFailedMessage());
    }

    // The pages are printed from the export file as the host will read it,
    // not from the records in memory.
    if (!PathExists(exportFile))
        return;
    std::optional<TextLines> records = ReadTextFile(exportFile);
    if (!records)
        throw std::runtime_error(FileReadErrorMessage(exportFile));
    carryForwardList = std::move(*records);

    printer.SetTitle(Ansi("Saldivo Vorträge ") + BillingMonthText(form.BillingMonth));
    if (!PrintDocuments(printer, carryForwardList, PageValuesOf(form, QDate::currentDate())))
        return;
    // Qt's PDF engine reports success even when the disk took only part of
    // the file: only the file itself tells.
    const std::string pdf = printer.PdfFile();
    if (!pdf.empty() && !IsCompletePdfFile(pdf))
        ShowMessage(IncompletePdfMessage(pdf));
}
