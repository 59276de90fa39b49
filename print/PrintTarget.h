#pragma once
// Where the pages of a print run may go: the PDF file the print dialog
// proposes, and the files the pages must never replace.

#include <QString>
#include <optional>
#include <string>

// The PDF file the print dialog proposes in the data folder, named after the
// month the amounts belong to: "Vortraege-05-2012.pdf" for PrevPeriod 052012
// (without the "/" of 05/2012, which would name a folder).
std::string ProtocolPdfName(const std::string& prevPeriod);

// Why the PDF file (a path as the system names it) may not take the pages:
// a folder, or no regular file (a pipe, a device), is no place for them, and
// the program's own files in the data folder and the master data file must
// not be replaced by them, under any name the system takes for theirs (on
// Windows in any case). Nothing when it may: a regular file or a new name.
// The message that says why (PdfTargetRefusalMessage).
std::optional<QString> PrintTargetRefusal(const std::string& pdfPath, const std::string& dataDir,
                                          const std::string& masterFile);
