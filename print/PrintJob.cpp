#include "print/PrintJob.h"

#include "print/CoverSheet.h"
#include "print/Protocol.h"

namespace {

bool AnyPagePrinted(std::size_t pageCount, const PageFilter& printsPage)
{
    for (std::size_t page = 1; page <= pageCount; ++page) {
        if (printsPage(static_cast<int>(page)))
            return true;
    }
    return false;
}

} // namespace

bool PrintDocuments(PrinterCanvas& canvas, const TextLines& carryForwardList, const PageValues& values,
                    const PageFilter& printsPage)
{
    if (carryForwardList.empty())
        return false;
    if (printsPage && !AnyPagePrinted(carryForwardList.size() + 1, printsPage))
        return false;
    canvas.SetPortrait();
    canvas.BeginDoc();
    // Only a begun job has a canvas whose font sticks for the pages.
    canvas.SetFont(RunFontName, RunFontBold, RunFontPointSize);
    // Every page has the run font, and so the same header name: measured
    // character by character once, not on each page.
    PageValues pages = values;
    pages.HeaderName = HeaderCompanyName(canvas, MeasurePageFrame(canvas), values.CompanyName);
    // A page break goes between two printed pages only.
    int page = 0;
    bool printedOne = false;
    const auto startPage = [&]() {
        ++page;
        if (printsPage && !printsPage(page))
            return false;
        if (printedOne)
            canvas.NewPage();
        printedOne = true;
        return true;
    };
    if (startPage())
        PrintCoverSheet(canvas, carryForwardList.front(), pages);
    for (const std::string& record : carryForwardList) {
        if (startPage())
            PrintProtocol(canvas, record, pages);
    }
    canvas.EndDoc();
    return true;
}
