// The Windows print dialog's row: on a company whose funds are all stored,
// from the click on the transfer button of saldivo.exe under Wine until the
// system's print dialog is mapped, the transfer's files written before it;
// the plain window cross-built with it (bench/windows/) opens the same dialog
// on a printer it set up beforehand. The printer is the PDF printer of a CUPS
// server of the benchmark's own; the windows are seen and clicked through the
// X server (XServer.h).
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/PlainWindow.h"
#include "bench/WineBench.h"
#include "bench/WineSession.h"
#include "bench/XServer.h"
#include "support/FormDriver.h"
#include "support/PrivateCupsServer.h"

#include <QFile>
#include <QFileInfo>
#include <QPoint>
#include <QProcess>
#include <QPushButton>
#include <QSize>
#include <QStringList>
#include <QThread>
#include <memory>
#include <stdexcept>
#include <unistd.h>

namespace {

// The title of the system's print dialog under Wine.
const QString kPrintDialogTitle = QStringLiteral("Print");
// How long a dialog has to close after Escape, and how often Escape is given.
constexpr double kEscapeSeconds = 5;
constexpr int kEscapeAttempts = 5;
// How long a program is left alone once its dialog is gone, before the next
// click. saldivo.exe makes its window the active one again after its dialog
// closes. When the next click came some tens of milliseconds after the dialog
// went (a clerk is never that fast), the other window's dialog now and then
// opened without the keyboard and took no key at all, most likely because
// that activation landed after it had opened: one to four of five
// repetitions failed so in a run, none in the runs with this pause.
constexpr unsigned long kSettleMilliseconds = 500;

// The PDF printer of the Windows tests' CUPS server, whose dialog both open.
const QString kPrinterDescription = QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd");
const QString kPrinterBackend = QStringLiteral("/usr/lib/cups/backend/cups-pdf");

// Why the print dialog's row cannot run where the others can, or empty.
QString WhyNoPrinter()
{
    // The PDF printer's backend runs only as root, and without it CUPS sets
    // up no printer.
    if (::getuid() != 0)
        return QStringLiteral("a CUPS server of the benchmark's own has a PDF printer only when run as root");
    for (const QString& file : {QStringLiteral("/usr/sbin/cupsd"), QStringLiteral("/usr/sbin/lpadmin"), kPrinterDescription, kPrinterBackend}) {
        if (!QFile::exists(file))
            return QStringLiteral("no %1 for the PDF printer (make windows installs it)").arg(file);
    }
    return {};
}

// The PDF printer "PDF", as the Windows tests have one, on the benchmark's own
// CUPS server. It is no default printer: Wine takes the only printer it finds
// as the Windows default printer.
void AddPdfPrinter(const PrivateCupsServer& cups)
{
    if (!cups.Running())
        throw std::runtime_error("the benchmark's CUPS server did not come up (see " + cups.LogFolder().toStdString() +
                                 ")");
    cups.AddPrinter(QStringLiteral("PDF"), QStringLiteral("cups-pdf:/"), kPrinterDescription);
    if (!cups.Printers().split(QLatin1Char('\n')).contains(QStringLiteral("PDF")))
        throw std::runtime_error("the benchmark's CUPS server has no printer PDF");
}

bool IsProgramWindow(const QString& title, QSize)
{
    return title.contains(kTitlePattern);
}

// Wine makes a small window of the dialog's title beside the dialog (about
// 100 by 30 pixels): only the dialog itself is waited for.
bool IsPrintDialog(const QString& title, QSize size)
{
    return title == kPrintDialogTitle && size.width() >= 200 && size.height() >= 150;
}

void Xdotool(const QStringList& arguments)
{
    if (Run(QStringLiteral("xdotool"), arguments) != 0)
        throw std::runtime_error("xdotool " + arguments.join(QLatin1Char(' ')).toStdString() + " failed");
}

// A Windows program under Wine whose window stays open for the whole
// benchmark; ended with it.
class OpenWindow {
public:
    OpenWindow(XServer& x, const QString& cupsServer, const QString& program, const QStringList& arguments)
        : Name(QFileInfo(program).fileName())
    {
        wine_.setProcessEnvironment(WineEnvironment(cupsServer));
        x.Forget();
        wine_.start(CacheValue(QStringLiteral("SALDIVO_WINE64")), QStringList{kWindowsBuild + QLatin1Char('/') + program} + arguments);
        Window = x.WaitForMapped(IsProgramWindow, kWindowSeconds);
        if (Window == XCB_NONE)
            throw std::runtime_error(Name.toStdString() + " showed no window under Wine");
    }
    ~OpenWindow()
    {
        wine_.kill();
        wine_.waitForFinished();
    }
    OpenWindow(const OpenWindow&) = delete;
    OpenWindow& operator=(const OpenWindow&) = delete;

    const QString Name; // the program's file name, for the messages
    xcb_window_t Window = XCB_NONE;

private:
    QProcess wine_;
};

// Seconds from the click on the transfer button of the window until the
// system's print dialog is mapped; the dialog is then cancelled with Escape,
// as the clerk would, and is gone before the next click. The window is
// raised and the pointer put on the button first, untimed: without a window
// manager both windows lie at the same place.
TimedRun ClickToPrintDialog(XServer& x, const OpenWindow& window, QPoint button)
{
    return [&x, &window, button] {
        const QString id = QString::number(window.Window);
        Xdotool({QStringLiteral("windowraise"), id});
        Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), id, QStringLiteral("--sync"),
                 QString::number(button.x()), QString::number(button.y())});
        x.Forget();
        QElapsedTimer watch;
        watch.start();
        x.Click();
        const xcb_window_t dialog = x.WaitForMapped(IsPrintDialog, kWindowSeconds);
        const double seconds = SecondsOf(watch);
        if (dialog == XCB_NONE)
            throw std::runtime_error("no print dialog was shown under Wine");
        // Escape is given again every few seconds before the repetition
        // fails: under Wine a dialog now and then takes no key for a while.
        // The pause after it is untimed, as the raise and the pointer's move.
        for (int attempt = 0;; ++attempt) {
            Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(dialog)});
            Xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
            if (x.WaitForGone(dialog, kEscapeSeconds)) {
                QThread::msleep(kSettleMilliseconds);
                break;
            }
            if (attempt == kEscapeAttempts - 1)
                throw std::runtime_error("the print dialog of " + window.Name.toStdString() + " stayed open after Escape");
        }
        return seconds;
    };
}

// The centre of the transfer button in the window's client area, from the
// description the plain window is built from.
QPoint TransferButtonCentre(const WindowDescription& description)
{
    const std::unique_ptr<QWidget> window = BuildPlainWindow(description);
    const auto* button = window->findChild<QPushButton*>(QStringLiteral("Button2"));
    if (!button)
        throw std::runtime_error("the window has no transfer button");
    return button->geometry().center();
}

void BM_PrintDialogWine(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    try {
        const QPoint button = TransferButtonCentre(DescribeProgramWindow(company.MasterFile()));
        const PrivateCupsServer cups;
        AddPdfPrinter(cups);
        const WineSession session(cups.Socket());
        XServer x;
        const OpenWindow program(x, cups.Socket(), QStringLiteral("saldivo.exe"),
                                 {WindowsPath(company.MasterFile()), QString::fromStdString(LaunchToken())});
        const OpenWindow plain(x, cups.Socket(), QStringLiteral("bench/windows/saldivo_plain_window.exe"),
                               {WindowsPath(PlainWindowFile(company.MasterFile())), QStringLiteral("print-dialog")});
        const TimedRun figure = ClickToPrintDialog(x, program, button);
        const TimedRun floor = ClickToPrintDialog(x, plain, button);
        // Once untimed: the first dialog loads the print system's DLLs and
        // reads the printer's description from the disk.
        figure();
        floor();
        MeasureAgainstFloors(state, "BM_PrintDialogWine", figure, {{"prepared_ms", floor}});
    } catch (const std::exception& e) {
        Fail(state, e.what());
    }
}

} // namespace

std::string RegisterWinePrintDialogBenchmark()
{
    const QString noPrinter = WhyNoPrinter();
    if (!noPrinter.isEmpty())
        return "The Windows print dialog's row is left out: " + noPrinter.toStdString();
    // A dialog under Wine takes from a few tenths of a second to a second,
    // and one click swings by half of that on a busy machine: each repetition
    // is at least three seconds of the figure, the mean of several clicks.
    benchmark::RegisterBenchmark("BM_PrintDialogWine", BM_PrintDialogWine)->Apply(Settings)->MinTime(3);
    return {};
}
