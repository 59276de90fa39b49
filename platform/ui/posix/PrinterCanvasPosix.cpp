#include "platform/ui/PrinterCanvas.h"

#include "platform/core/NativePath.h"

#include <QPrinter>

void QPrinterCanvas::ProposePdfFile(const std::string& path)
{
    // A name ending in ".pdf" also turns the printer to PDF output, which is
    // what makes Qt's dialog preselect printing to that file.
    Printer().setOutputFileName(NativePathToQString(path));
}
