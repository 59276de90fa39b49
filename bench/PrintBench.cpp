// The print run: the cover sheet and 50 protocol pages into a PDF file, as the
// transfer starts it (print dialog, export file read back, pages laid out and
// drawn). Its floor draws the same texts at the same positions with QPainter
// directly, into a PDF file on a printer set up the same way.
//
// And the print dialog as the clerk meets it after the transfer's files are
// written: from the print run's start until Qt's own dialog is shown, beside
// the same dialog opened on a printer set up beforehand.
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/PrintFloor.h"
#include "bench/Window.h"
#include "print/PrintRun.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <functional>
#include <optional>
#include <stdexcept>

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
        Fail(state, "the pages to draw are not the cover sheet and 50 protocol pages");
        return;
    }

    const std::string runPdf = company.File("run.pdf");
    const std::string floorPdf = company.File("floor.pdf");
    ChoosePdfPrinter(runPdf);
    const TimedRun printRun = [&] { return Timed([&] { form->PrintRun({}, company.File("BNW-212")); }); };
    // The window's printer was set up before the run, after the window first
    // painted: the floor's is too.
    QPrinter floorPrinter(QPrinter::HighResolution);
    SetUpPdfPrinter(floorPrinter, floorPdf);
    const TimedRun drawDirectly = [&] { return Timed([&] { DrawDirectly(pages, floorPrinter); }); };
    MeasureAgainstFloors(state, "BM_PrintRun", printRun, {{"floor_ms", drawDirectly}});
    if (!IsPdf(runPdf) || !IsPdf(floorPdf))
        Fail(state, "no PDF was printed");
}

// Seconds from its making until a print dialog is shown; the dialog is then
// cancelled, as the clerk's Escape would.
class UntilDialogShown final : public QObject {
public:
    UntilDialogShown()
    {
        watch_.start();
        qApp->installEventFilter(this);
    }
    ~UntilDialogShown() override { qApp->removeEventFilter(this); }
    std::optional<double> Seconds;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && !Seconds) {
            if (auto* dialog = qobject_cast<QPrintDialog*>(watched)) {
                Seconds = SecondsOf(watch_);
                QMetaObject::invokeMethod(dialog, &QDialog::reject, Qt::QueuedConnection);
            }
        }
        return false;
    }

private:
    QElapsedTimer watch_;
};

TimedRun ToTheDialog(const std::function<void()>& open)
{
    return [open] {
        const UntilDialogShown until;
        open();
        if (!until.Seconds)
            throw std::runtime_error("no print dialog was shown");
        return *until.Seconds;
    };
}

void BM_PrintDialog(benchmark::State& state)
{
    Company company;
    const auto form = TransferredWindow(company);
    ShowTheRealPrintDialog();
    const std::string pdf = company.File("Vortraege-02-2012.pdf");
    QPrinter prepared(QPrinter::HighResolution);
    prepared.setOutputFileName(QString::fromStdString(pdf));
    try {
        MeasureAgainstFloors(state, "BM_PrintDialog", ToTheDialog([&] { form->PrintRun({}, company.File("BNW-212")); }),
                             {{"prepared_ms", ToTheDialog([&] {
                                   QPrintDialog dialog(&prepared, form.get());
                                   dialog.exec();
                               })}});
    } catch (const std::exception& e) {
        Fail(state, e.what());
    }
    CancelPrintDialog();
}

} // namespace

BENCHMARK(BM_PrintRun)->Apply(Settings);
BENCHMARK(BM_PrintDialog)->Apply(Settings);
