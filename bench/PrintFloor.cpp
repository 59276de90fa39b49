#include "bench/PrintFloor.h"

#include "platform/ui/PrinterCanvas.h"
#include "platform/core/TextFile.h"
#include "print/PrintJob.h"
#include "print/PrintRun.h"

#include <QDataStream>
#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <stdexcept>

namespace {

// Lists what the pages draw, measured with the fonts of a real PDF printer.
class TextRecorder final : public PrinterCanvas {
public:
    TextRecorder() { real_.Printer().setOutputFormat(QPrinter::PdfFormat); }

    Pages Recorded;

    void SetPortrait() override {}
    void BeginDoc() override {}
    void SetFont(const QString& name, bool bold, int pointSize) override
    {
        real_.SetFont(name, bold, pointSize);
        Recorded.Font = QFont(name, pointSize, bold ? QFont::Bold : QFont::Normal);
        Recorded.Font.setStyleHint(QFont::TypeWriter);
    }
    void NewPage() override { ++page_; }
    void EndDoc() override {}
    int PixelsPerInch() const override { return real_.PixelsPerInch(); }
    int TextWidth(const QString& text) const override { return real_.TextWidth(text); }
    void TextOut(int x, int y, const QString& text) override
    {
        const int ascent = QFontMetrics(Recorded.Font, &real_.Printer()).ascent();
        Recorded.Texts.push_back({page_, QPoint(x, y + ascent), TextAsPrinted(text)});
    }

private:
    QPrinterCanvas real_;
    int page_ = 0;
};

} // namespace

Pages PagesToPrint(const TForm1& form, const std::string& exportFile)
{
    const std::optional<TextLines> records = ReadTextFile(exportFile);
    if (!records)
        throw std::runtime_error("cannot read " + exportFile);
    TextRecorder recorder;
    PrintDocuments(recorder, *records, form.PageValuesAt(QDate::currentDate()));
    return recorder.Recorded;
}

void SetUpPdfPrinter(QPrinter& printer, const std::string& pdf)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
}

void DrawDirectly(const Pages& pages, const std::string& pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    SetUpPdfPrinter(printer, pdf);
    DrawDirectly(pages, printer);
}

void DrawDirectly(const Pages& pages, QPrinter& printer)
{
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter(&printer);
    painter.setFont(pages.Font);
    int page = 0;
    for (const PlacedText& text : pages.Texts) {
        for (; page < text.Page; ++page)
            printer.newPage();
        painter.drawText(text.Baseline, text.Text);
    }
}

std::string PagesFile(const std::string& masterFile)
{
    return masterFile + ".pages";
}

void SavePages(const Pages& pages, const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write " + path);
    QDataStream out(&file);
    out << pages.Font << static_cast<qint32>(pages.Texts.size());
    for (const PlacedText& text : pages.Texts)
        out << static_cast<qint32>(text.Page) << text.Baseline << text.Text;
    if (out.status() != QDataStream::Ok)
        throw std::runtime_error("cannot write " + path);
}

Pages LoadPages(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path);
    QDataStream in(&file);
    Pages pages;
    qint32 count = 0;
    in >> pages.Font >> count;
    for (qint32 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        PlacedText text;
        qint32 page = 0;
        in >> page >> text.Baseline >> text.Text;
        text.Page = page;
        pages.Texts.push_back(std::move(text));
    }
    if (in.status() != QDataStream::Ok)
        throw std::runtime_error("the pages in " + path + " are damaged");
    return pages;
}
