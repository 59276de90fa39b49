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
    // Every page has the run font, and so the same header name: measured
    // character by character once, not on each page.
    PageValues pages = values;
    pages.HeaderName = HeaderCompanyName(canvas, MeasurePageFrame(canvas), values.CompanyName);
    PrintCoverSheet(canvas, carryForwardList.front(), pages);
    for (const std::string& record : carryForwardList) {
        canvas.NewPage();
        PrintProtocol(canvas, record, pages);
    }
    canvas.EndDoc();
    return true;
}
