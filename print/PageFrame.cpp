#include "print/PageFrame.h"

#include "platform/core/AnsiText.h"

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

std::string RecordChars(const std::string& record, RecordField field)
{
    return RecordChars(record, field.First, field.Width);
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

std::string HeaderCompanyName(const PrinterCanvas& canvas, const PageFrame& frame, const std::string& name)
{
    const int room = frame.X(NumberTextColumn) - frame.X(LeftMarginColumn);
    const std::size_t lastMark = name.find_last_not_of(' ');
    std::size_t length = lastMark == std::string::npos ? 0 : lastMark + 1;
    if (canvas.TextWidth(name.substr(0, length)) <= room)
        return name;
    while (length > 0 && canvas.TextWidth(name.substr(0, length)) > room)
        --length;
    return name.substr(0, length);
}

void PrintPageHeader(PrinterCanvas& canvas, const PageFrame& frame, const std::string& record,
                     const PageValues& values)
{
    const int nameX = frame.X(LeftMarginColumn);
    // Eight device units, not columns, right of column 32: the gap narrows on
    // a finer printer.
    const int numberX = frame.X(NumberTextColumn) + 8;
    const std::string numberText =
        "   Betriebsnummer " + RecordChars(record, CompanyNumberField) + "    " + PrintDateText(values.PrintDate);
    // The name ends at column 31, before the column where the second text's
    // blanks begin: the three blanks keep the name apart from "Betriebsnummer",
    // as on a printer that paints each character's cell, where the second
    // text covers the name from there.
    canvas.TextOut(nameX, frame.Y(HeaderLine),
                   values.HeaderName ? *values.HeaderName : HeaderCompanyName(canvas, frame, values.CompanyName));
    canvas.TextOut(numberX, frame.Y(HeaderLine), numberText);
}
