// The print run: the cover sheet and 50 protocol pages into a PDF file, as the
// transfer starts it (print dialog, export file read back, pages laid out and
// drawn). Its floor draws the same texts at the same positions with QPainter
// directly, into a PDF file on a printer set up the same way.
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/PrintFloor.h"
#include "bench/Window.h"
#include "print/PrintRun.h"

#include <QFile>

namespace {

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

void BM_PrintRun(benchmark::State& state)
{
    Company company;
    const auto form = TransferredWindow(company);
    const Pages pages = PagesToPrint(*form, company.File("BNW-212"));
    if (pages.PageCount() != FundCount + 1) {
        state.SkipWithError("the pages to draw are not the cover sheet and 50 protocol pages");
        return;
    }

    const std::string runPdf = company.File("run.pdf");
    const std::string floorPdf = company.File("floor.pdf");
    ChoosePdfPrinter(runPdf);
    const TimedRun printRun = [&] { return Timed([&] { PrintRun(*form, {}, company.File("BNW-212")); }); };
    const TimedRun drawDirectly = [&] { return Timed([&] { DrawDirectly(pages, floorPdf); }); };
    MeasureAgainstFloors(state, printRun, {{"floor_ms", drawDirectly}});
    if (!IsPdf(runPdf) || !IsPdf(floorPdf))
        state.SkipWithError("no PDF was printed");
}

} // namespace

BENCHMARK(BM_PrintRun)->Apply(Settings);
