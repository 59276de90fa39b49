#include "platform/ui/PrinterCanvas.h"

// Windows' own dialog refuses a printer preset to a file: nothing is
// proposed, and a PDF printer of the system writes the PDF.
void QPrinterCanvas::ProposePdfFile(const std::string&)
{
}
