#pragma once
// The floor of the print run, and of the peak memory of a whole cycle: the
// texts the print run draws, at the same device positions in the same font,
// drawn with QPainter directly into a PDF file on a printer set up the same
// way. The texts are recorded once from the program's own page layout; the
// memory floor's process gets them in a file.

#include "app/TForm1.h"

#include <QFont>
#include <QPoint>
#include <QPrinter>
#include <QString>
#include <string>
#include <vector>

struct PlacedText {
    int Page; // 0 for the cover sheet
    QPoint Baseline;
    QString Text;
};

struct Pages {
    QFont Font;
    std::vector<PlacedText> Texts;
    int PageCount() const { return Texts.empty() ? 0 : Texts.back().Page + 1; }
};

// What the print run draws for the window after a transfer, from the export
// file it wrote, measured with the fonts of a real PDF printer.
Pages PagesToPrint(const TForm1& form, const std::string& exportFile);

// A printer writing the PDF file, set up as the window sets up its printer:
// once, before any run prints on it.
void SetUpPdfPrinter(QPrinter& printer, const std::string& pdf);

// Draws the pages with QPainter on the printer, no more.
void DrawDirectly(const Pages& pages, QPrinter& printer);
// The same on a printer of its own, set up for the PDF file first.
void DrawDirectly(const Pages& pages, const std::string& pdf);

// The file beside the company's master data file that hands the pages to the
// memory floor's process.
std::string PagesFile(const std::string& masterFile);
void SavePages(const Pages& pages, const std::string& path);
Pages LoadPages(const std::string& path);
