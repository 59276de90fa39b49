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

QString SystemStartLine(const std::string& billingMonth)
{
    return AnsiToQString("Systembeginndatum: 01." + Part(billingMonth, 1, 2) + ".20" + Part(billingMonth, 3, 2));
}

QString PrintDateText(QDate date)
{
    // QDate's own format writes digits the same in every locale.
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString HeaderCompanyName(const PrinterCanvas& canvas, const PageFrame& frame, const QString& name)
{
    const int room = frame.X(NumberTextColumn) - frame.X(LeftMarginColumn);
    qsizetype length = name.size();
    while (length > 0 && name.at(length - 1) == QLatin1Char(' '))
        --length;
    if (canvas.TextWidth(name.left(length)) <= room)
        return name;
    while (length > 0 && canvas.TextWidth(name.left(length)) > room)
        --length;
    return name.left(length);
}

void PrintPageHeader(PrinterCanvas& canvas, const PageFrame& frame, const std::string& record,
                     const PageValues& values)
{
    const int nameX = frame.X(LeftMarginColumn);
    // Eight device units, not columns, right of column 32: the gap narrows on
    // a finer printer.
    const int numberX = frame.X(NumberTextColumn) + 8;
    const QString numberText = "   Betriebsnummer " + AnsiToQString(RecordChars(record, CompanyNumberField)) +
                               "    " + PrintDateText(values.PrintDate);
    // The name ends at column 31, before the column where the second text's
    // blanks begin: the three blanks keep the name apart from "Betriebsnummer",
    // as on a printer that paints each character's cell, where the second
    // text covers the name from there.
    canvas.TextOut(nameX, frame.Y(HeaderLine),
                   values.HeaderName ? *values.HeaderName : HeaderCompanyName(canvas, frame, values.CompanyName));
    canvas.TextOut(numberX, frame.Y(HeaderLine), numberText);
}
