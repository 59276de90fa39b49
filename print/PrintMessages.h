#pragma once
// The messages of the print run: a run that printed nothing or only part of
// its PDF, and a PDF file the pages may not go to. Paths are the system's.

#include <QString>
#include <string>

// The message for a PDF that the print run could not write whole.
QString IncompletePdfMessage(const std::string& path);
// The messages for a print dialog that has no printer to offer, or that the
// system cannot show.
QString NoPrinterMessage();
QString PrintDialogFailedMessage();

// Why a PDF file may not take the pages (PrintTargetRefusal).
enum class PdfTargetFault {
    Folder,        // a folder stands at its name
    NoRegularFile, // a pipe, a device
    ProgramFile,   // one of the program's files or the master data file
};
QString PdfTargetRefusalMessage(const std::string& pdfPath, PdfTargetFault fault);

// What follows a refusal while the print dialog is open, and after it closed
// (the file changed meanwhile): the export files are written all the same.
QString ChooseAnotherPdfName();
QString PdfRefusedAfterDialog();
