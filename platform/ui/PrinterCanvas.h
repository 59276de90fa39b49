#pragma once

#include "platform/core/Canvas.h"

#include <QString>
#include <memory>
#include <string>

class QPrinter;

// The sign a byte that would act shows as on the printed page: a white
// square, which Courier New and Liberation Mono both have, so that it keeps
// its column of the page's grid and needs no other font. Shown text's own
// sign (U+FFFD) is in neither: a printer would take it from another font, of
// another width, or, where no font has it, print a blank.
inline constexpr char16_t PrintedReplacement = 0x25A1;

// Text as the printed page shows it: every character that would act
// (IsActingCharacter) as PrintedReplacement.
QString TextAsPrinted(const QString& text);

// The canvas of a system printer or a PDF file. The printer is created at its
// real resolution: Qt's default mode would report the screen's 96 dots per
// inch, and the pages' grid would shrink to a corner of the sheet.
//
// Creating one asks the system for its default printer and that printer's
// description, which can take seconds with network printers: a window sets
// up one canvas and prints every run on it.
class QPrinterCanvas final : public PrinterCanvas {
public:
    QPrinterCanvas();
    // How many canvases this process has created, each with its look-up.
    static int CreatedCount();
    ~QPrinterCanvas() override;
    QPrinterCanvas(const QPrinterCanvas&) = delete;
    QPrinterCanvas& operator=(const QPrinterCanvas&) = delete;

    // For the print dialog, which chooses the device the job goes to.
    QPrinter& Printer();
    // The name of the job in the printer queue (or the PDF's title).
    void SetTitle(const QString& title);
    // The PDF file the print dialog offers to print to. The user may still
    // choose a printer, and the job then goes there. Paths are the system's.
    // Windows' own dialog refuses a printer preset to a file and offers the
    // default printer instead: there nothing is proposed, and a PDF printer
    // of the system writes the PDF.
    void ProposePdfFile(const std::string& path);
    // The PDF file the job goes to; empty when it goes to a printer.
    std::string PdfFile() const;

    // Ends a job an error left open, so that the file or the spooler is not
    // left holding an unfinished document and the next run can begin one.
    void EndOpenDoc();

    void SetPortrait() override;
    void BeginDoc() override;
    void SetFont(const QString& name, bool bold, int pointSize) override;
    void NewPage() override;
    void EndDoc() override;
    int PixelsPerInch() const override;
    int TextWidth(const QString& text) const override;
    void TextOut(int x, int y, const QString& text) override;

private:
    struct Device;
    std::unique_ptr<Device> device_;
};

// True when the file is a whole PDF as far as its end tells: it exists, is not
// empty and ends with the end marker "%%EOF", then at most one line end.
bool IsCompletePdfFile(const std::string& path);
