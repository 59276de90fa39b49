// The print run: the cover sheet and 50 protocol pages into a PDF file, as the
// transfer starts it (print dialog, export file read back, pages laid out and
// drawn). Its floor draws the same texts at the same positions with QPainter
// directly, into a PDF file on a printer set up the same way.
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/Window.h"
#include "platform/AnsiText.h"
#include "platform/PrinterCanvas.h"
#include "print/PrintJob.h"
#include "print/PrintRun.h"

#include <QDate>
#include <QFile>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <vector>

namespace {

struct PlacedText {
    int Page; // 0 for the cover sheet
    QPoint Baseline;
    QString Text;
};

// Lists what the pages draw, measured with the fonts of a real PDF printer.
class TextRecorder final : public PrinterCanvas {
public:
    TextRecorder() { real_.Printer().setOutputFormat(QPrinter::PdfFormat); }

    std::vector<PlacedText> Texts;

    void SetPortrait() override {}
    void BeginDoc() override {}
    void SetFont(const std::string& name, bool bold, int pointSize) override
    {
        real_.SetFont(name, bold, pointSize);
        font_ = QFont(AnsiToQString(name), pointSize, bold ? QFont::Bold : QFont::Normal);
        font_.setStyleHint(QFont::TypeWriter);
    }
    void NewPage() override { ++page_; }
    void EndDoc() override {}
    int PixelsPerInch() const override { return real_.PixelsPerInch(); }
    int TextWidth(const std::string& text) const override { return real_.TextWidth(text); }
    void TextOut(int x, int y, const std::string& text) override
    {
        const int ascent = QFontMetrics(font_, &real_.Printer()).ascent();
        Texts.push_back({page_, QPoint(x, y + ascent), AnsiToQString(text)});
    }
    const QFont& Font() const { return font_; }

private:
    QPrinterCanvas real_;
    QFont font_;
    int page_ = 0;
};

// The window after a transfer whose print dialog was cancelled: the export
// file the print run reads is there.
std::unique_ptr<TForm1> TransferredWindow(const Company& company)
{
    company.WriteFullStoreFile();
    CancelPrintDialog();
    auto form = StartWindow(company.MasterFile());
    form->Button2Click();
    return form;
}

bool IsPdf(const std::string& path)
{
    QFile file(QString::fromStdString(path));
    return file.open(QIODevice::ReadOnly) && file.read(5) == "%PDF-";
}

void DrawDirectly(const std::vector<PlacedText>& texts, const QFont& font, const std::string& pdf)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter(&printer);
    painter.setFont(font);
    int page = 0;
    for (const PlacedText& text : texts) {
        for (; page < text.Page; ++page)
            printer.newPage();
        painter.drawText(text.Baseline, text.Text);
    }
}

void BM_PrintRun(benchmark::State& state)
{
    Company company;
    const auto form = TransferredWindow(company);
    TextRecorder recorder;
    PrintDocuments(recorder, *ReadTextFile(company.File("BNW-212")), PageValuesOf(*form, QDate::currentDate()));
    if (recorder.Texts.empty() || recorder.Texts.back().Page != FundCount) {
        state.SkipWithError("the pages to draw are not the cover sheet and 50 protocol pages");
        return;
    }

    const std::string runPdf = company.File("run.pdf");
    const std::string floorPdf = company.File("floor.pdf");
    ChoosePdfPrinter(runPdf);
    const TimedRun printRun = [&] { return Timed([&] { PrintRun(*form, {}, company.File("BNW-212")); }); };
    const TimedRun drawDirectly = [&] { return Timed([&] { DrawDirectly(recorder.Texts, recorder.Font(), floorPdf); }); };
    MeasureAgainstFloors(state, printRun, {{"floor_ms", drawDirectly}});
    if (!IsPdf(runPdf) || !IsPdf(floorPdf))
        state.SkipWithError("no PDF was printed");
}

} // namespace

BENCHMARK(BM_PrintRun)->Apply(Settings);
