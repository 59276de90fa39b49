#include "print/PageFrame.h"

#include "platform/AnsiText.h"

PageFrame MeasurePageFrame(const PrinterCanvas& canvas)
{
    return PageFrame{canvas.TextWidth("M"), canvas.PixelsPerInch() / 6};
}

std::string RecordChars(const std::string& record, int start, int count)
{
    std::string chars = Part(record, start, count);
    chars.resize(static_cast<std::size_t>(count), ' ');
    return chars;
}

std::string SystemStartLine(const std::string& billingMonth)
{
    return "Systembeginndatum: 01." + Part(billingMonth, 1, 2) + ".20" + Part(billingMonth, 3, 2);
}

std::string PrintDateText(QDate date)
{
    // QDate's own format writes digits the same in every locale.
    return QStringToAnsi(date.toString(QStringLiteral("dd.MM.yyyy")));
}

void PrintPageHeader(PrinterCanvas& canvas, const PageFrame& frame, const std::string& record,
                     const PageValues& values)
{
    canvas.TextOut(frame.X(LeftMarginColumn), frame.Y(HeaderLine), values.CompanyName);
    // Eight device units, not columns, right of column 32: the gap narrows on
    // a finer printer. Nothing stops a company name running under this text.
    canvas.TextOut(frame.X(32) + 8, frame.Y(HeaderLine),
                   "   Betriebsnummer " + RecordChars(record, 4, 8) + "    " + PrintDateText(values.PrintDate));
}
