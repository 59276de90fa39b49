#pragma once
// The print run at the end of the transfer: the print dialog, then one job
// with the cover sheet and one protocol page per carry-forward record. It
// needs the printer and the print dialog of the platform's widgets part;
// what it prints, and where, it is given as plain values.

#include "platform/core/TextLines.h"
#include "print/PageFrame.h"
#include "print/PrintTarget.h"

#include <string>

class PrintDialog;
class QPrinterCanvas;

// What a print run needs besides the printer, the dialog and the records.
struct PrintRunValues {
    std::string DataDir;    // the PDF is proposed in it, and its program files are never replaced
    std::string MasterFile; // never replaced by the PDF
    std::string PrevPeriod; // names the proposed PDF
    // The file the transfer wrote the carry-forward records to: the pages
    // come from it as the host will read it.
    std::string ExportFile;
    // What the pages print of the window; the run dates them when it prints.
    PageValues Pages;
};

// Shows the print dialog for the printer, then prints the pages in one job:
// recordCount is how many records the transfer wrote to the export file, for
// the pages the dialog offers; the pages come from the file.
// Cancelled, or no export file: nothing printed, nothing said. A dialog that
// cannot offer a printer, a PDF file the pages may not go to and a PDF that
// was not written whole are named in a message.
void PrintRun(QPrinterCanvas& printer, PrintDialog& dialog, PrintRunValues run, std::size_t recordCount);
