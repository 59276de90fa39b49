#include "print/PrintRun.h"

#include "app/ProgramFiles.h"
#include "app/TForm1.h"
#include "platform/core/AnsiText.h"
#include "platform/core/FileIdentity.h"
#include "platform/core/FileMessages.h"
#include "platform/ui/MessageBox.h"
#include "platform/core/NativePath.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrinterCanvas.h"
#include "platform/core/TextFile.h"
#include "print/PrintJob.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <stdexcept>
#include <vector>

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

namespace {

bool SameFolder(const QFileInfo& file, const std::string& folder)
{
    const QString canonical = QFileInfo(folder.empty() ? QStringLiteral(".") : NativePathToQString(folder)).canonicalFilePath();
    return !canonical.isEmpty() && file.absoluteDir().canonicalPath() == canonical;
}

// One name of the same folder, whether or not a file of that name exists yet.
bool SameName(const QFileInfo& file, const std::string& other)
{
    const QFileInfo otherFile(NativePathToQString(other));
    const QString folder = otherFile.absoluteDir().canonicalPath();
    return !folder.isEmpty() && file.absoluteDir().canonicalPath() == folder && file.fileName() == otherFile.fileName();
}

// The program's files now in the data folder, as paths.
std::vector<std::string> ProgramFilesIn(const std::string& dataDir)
{
    const QDir dir(dataDir.empty() ? QStringLiteral(".") : NativePathToQString(dataDir));
    std::vector<std::string> files;
    for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (IsProgramFileName(NativePath(name)))
            files.push_back(NativePath(dir.filePath(name)));
    }
    return files;
}

// The file a write to `written` reaches is the master data file or one of the
// program's files: by name, where it may not exist yet, and by what it is,
// where another name (a hard link) reaches it.
bool IsOwnFile(const std::string& written, const std::string& dataDir, const std::string& masterFile)
{
    const QFileInfo file(NativePathToQString(written));
    if (SameName(file, masterFile) || (SameFolder(file, dataDir) && IsProgramFileName(NativePath(file.fileName()))))
        return true;
    if (!file.exists())
        return false;
    const auto sameFile = [&written](const std::string& own) { return IsSameFile(written, own); };
    const std::vector<std::string> ownFiles = ProgramFilesIn(dataDir);
    return sameFile(masterFile) || std::any_of(ownFiles.begin(), ownFiles.end(), sameFile);
}

} // namespace

std::optional<std::string> PrintTargetRefusal(const std::string& pdfPath, const std::string& dataDir,
                                              const std::string& masterFile)
{
    const std::string named = "Die Datei " + MessageValue(ShownPath(pdfPath)) + Ansi(" kann das Protokoll nicht aufnehmen: ");
    // A link is judged by the file it leads to, and one that leads nowhere by
    // the file the job would create there.
    const std::string written = WrittenPath(pdfPath);
    const QFileInfo file(NativePathToQString(written));
    if (file.isDir())
        return named + Ansi("an ihrer Stelle steht ein Ordner.");
    if (file.exists() && !file.isFile())
        return named + Ansi("sie ist keine gewöhnliche Datei, sondern etwa eine Pipe oder ein Gerät.");
    if (IsOwnFile(written, dataDir, masterFile))
        return named + Ansi("sie gehört zu den Daten des Programms oder ist die Stammdatendatei und bleibt, wie sie ist.");
    return std::nullopt;
}


void PrintRun(TForm1& form, TextLines carryForwardList, const std::string& exportFile)
{
    QPrinterCanvas& printer = form.Printer();
    // The window's printer outlives the run: a job an error left open is
    // ended, or the next run could not begin its own.
    const auto openJobEnd = qScopeGuard([&printer] { printer.EndOpenDoc(); });
    printer.ProposePdfFile(form.DataDir + ProtocolPdfName(form.PrevPeriod));
    const auto refusal = [&form](const std::string& pdf) {
        return PrintTargetRefusal(pdf, form.DataDir, form.MasterFile);
    };
    const auto refusalInDialog = [&refusal](const std::string& pdf) -> std::optional<std::string> {
        if (auto message = refusal(pdf))
            return *message + Ansi("\n\nWählen Sie für das Protokoll einen anderen Dateinamen.");
        return std::nullopt;
    };
    switch (form.PrintDialog1->Execute(printer.Printer(), refusalInDialog)) {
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
            ShowMessage(*message + Ansi("\n\nDas Protokoll wurde nicht gedruckt; die Dateien für Kassiro sind "
                                        "geschrieben. Übergeben Sie die Vorträge erneut und wählen Sie für das "
                                        "Protokoll einen anderen Dateinamen."));
            return;
        }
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
