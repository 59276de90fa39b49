#include "print/PrintJob.h"

#include "print/CoverSheet.h"
#include "print/Protocol.h"

bool PrintDocuments(PrinterCanvas& canvas, const TextLines& carryForwardList, const PageValues& values)
{
    if (carryForwardList.empty())
        return false;
    canvas.SetPortrait();
    canvas.BeginDoc();
    // Only a begun job has a canvas whose font sticks for the pages.
    canvas.SetFont(RunFontName, RunFontBold, RunFontPointSize);
    PrintCoverSheet(canvas, carryForwardList.front(), values);
    for (const std::string& record : carryForwardList) {
        canvas.NewPage();
        PrintProtocol(canvas, record, values);
    }
    canvas.EndDoc();
    return true;
}
