#include "platform/ui/PrinterCanvas.h"

#include "platform/core/AnsiText.h"
#include "platform/core/NativePath.h"
#include "platform/core/ShownError.h"

#include <QFile>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <optional>

QString TextAsPrinted(const QString& text)
{
    QString printed = text;
    for (qsizetype i = 0; i < printed.size(); ++i) {
        if (IsActingCharacter(printed.at(i).unicode()))
            printed[i] = QChar(PrintedReplacement);
    }
    return printed;
}

struct QPrinterCanvas::Device {
    QPrinter Printer{QPrinter::HighResolution};
    QPainter Painter;
    QFont Font;
    // The font's metrics on the printer, made once per font and printer: a
    // page measures and places dozens of texts in the same font.
    std::optional<QFontMetrics> Metrics;

    const QFontMetrics& FontMetrics()
    {
        if (!Metrics)
            Metrics.emplace(Font, &Printer);
        return *Metrics;
    }
};

namespace {

int createdCanvases = 0;

// The printer as a user knows it: the queue's name, or the file a PDF goes to.
QString DeviceName(const QPrinter& printer)
{
    const QString name =
        printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName();
    // The name of a printer or a file is the system's: shown as a name.
    return MessageName(ShownName(name));
}

} // namespace

QPrinterCanvas::QPrinterCanvas()
    : device_(std::make_unique<Device>())
{
    ++createdCanvases;
    // Faces drawn to the metrics of Courier New, for a system that lacks it
    // (Windows without its core fonts, Wine): the grid stays the same. Where
    // Courier New is installed, it is the face.
    QFont::insertSubstitutions(QStringLiteral("Courier New"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("Cousine")});
}

QPrinterCanvas::~QPrinterCanvas()
{
    EndOpenDoc();
}

int QPrinterCanvas::CreatedCount()
{
    return createdCanvases;
}

void QPrinterCanvas::EndOpenDoc()
{
    if (device_->Painter.isActive())
        device_->Painter.end();
}

QPrinter& QPrinterCanvas::Printer()
{
    return device_->Printer;
}

void QPrinterCanvas::SetTitle(const QString& title)
{
    device_->Printer.setDocName(TextAsPrinted(title));
}

std::string QPrinterCanvas::PdfFile() const
{
    if (device_->Printer.outputFormat() != QPrinter::PdfFormat)
        return {};
    return NativePath(device_->Printer.outputFileName());
}

void QPrinterCanvas::SetPortrait()
{
    device_->Printer.setPageOrientation(QPageLayout::Portrait);
}

void QPrinterCanvas::BeginDoc()
{
    if (!device_->Painter.begin(&device_->Printer))
        throw ShownError("Der Druckauftrag an " + DeviceName(device_->Printer) +
                                 " kann nicht begonnen werden.");
    // The dialog may have chosen another printer, of another resolution.
    device_->Metrics.reset();
    device_->Painter.setFont(device_->Font);
}

void QPrinterCanvas::SetFont(const QString& name, bool bold, int pointSize)
{
    QFont font(name, pointSize, bold ? QFont::Bold : QFont::Normal);
    // The pages are laid out on a fixed-pitch grid; where the named face is
    // missing, another fixed-pitch face keeps the columns aligned.
    font.setStyleHint(QFont::TypeWriter);
    device_->Font = font;
    device_->Metrics.reset();
    if (device_->Painter.isActive())
        device_->Painter.setFont(font);
}

void QPrinterCanvas::NewPage()
{
    if (!device_->Printer.newPage())
        throw ShownError("Der Drucker " + DeviceName(device_->Printer) +
                                 " kann keine neue Seite beginnen.");
}

void QPrinterCanvas::EndDoc()
{
    device_->Painter.end();
}

int QPrinterCanvas::PixelsPerInch() const
{
    return device_->Printer.logicalDpiY();
}

int QPrinterCanvas::TextWidth(const QString& text) const
{
    return device_->FontMetrics().horizontalAdvance(TextAsPrinted(text));
}

void QPrinterCanvas::TextOut(int x, int y, const QString& text)
{
    // QPainter places text on its baseline; the canvas places its top.
    const int ascent = device_->FontMetrics().ascent();
    device_->Painter.drawText(QPoint(x, y + ascent), TextAsPrinted(text));
}

bool IsCompletePdfFile(const std::string& path)
{
    QFile file(NativePathToQString(path));
    if (!file.open(QIODevice::ReadOnly) || file.size() == 0)
        return false;
    constexpr qint64 tailSize = 7; // "%%EOF" and CR LF
    if (!file.seek(std::max<qint64>(0, file.size() - tailSize)))
        return false;
    QByteArray tail = file.readAll();
    if (tail.endsWith("\r\n"))
        tail.chop(2);
    else if (tail.endsWith('\n') || tail.endsWith('\r'))
        tail.chop(1);
    return tail.endsWith("%%EOF");
}
