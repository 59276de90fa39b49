#pragma once
// The real printer canvas writing a PDF file, its job begun with the run font,
// for tests that measure or draw on it as a print run does.

#include "platform/ui/PrinterCanvas.h"

#include <QPrinter>
#include <QString>
#include <string>

inline void BeginPdfJob(QPrinterCanvas& canvas, const std::string& pdf)
{
    canvas.Printer().setOutputFormat(QPrinter::PdfFormat);
    canvas.Printer().setOutputFileName(QString::fromStdString(pdf));
    canvas.BeginDoc();
    canvas.SetFont("Courier New", true, 12);
}
