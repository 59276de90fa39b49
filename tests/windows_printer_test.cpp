// Windows' own print dialog opens on a printer the system has when it opens:
// the window sets up its printer once, and the printers may change while it
// is open. A printer is added and removed here as the printer settings of
// Windows do it, through the spooler; the dialog is Windows' own, read and
// closed as a person would close it. The printers are the system's, shared
// with every other program: the test runs alone and puts them back.
#include "support/EntrySteps.h"
#include "support/FormDriver.h"

#include "platform/ui/PrinterCanvas.h"

#include <QPrinter>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

#include <qt_windows.h>
// After windows.h, whose types they use.
#include <dlgs.h>
#include <winspool.h>

namespace {

// What the spooler keeps of a printer, enough to set it up again.
struct PrinterSetUp {
    std::wstring Name;
    std::wstring Driver;
    std::wstring Port;
    std::wstring Processor;
    std::wstring DataType;
    DWORD Attributes = 0;
};

std::wstring Text(const wchar_t* text)
{
    return text ? std::wstring(text) : std::wstring();
}

std::vector<PrinterSetUp> SystemPrinters()
{
    DWORD needed = 0;
    DWORD count = 0;
    EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, nullptr, 0, &needed, &count);
    std::vector<BYTE> buffer(needed);
    std::vector<PrinterSetUp> printers;
    if (needed == 0 || !EnumPrintersW(PRINTER_ENUM_LOCAL, nullptr, 2, buffer.data(), needed, &needed, &count))
        return printers;
    const auto* info = reinterpret_cast<const PRINTER_INFO_2W*>(buffer.data());
    for (DWORD i = 0; i < count; ++i) {
        printers.push_back({Text(info[i].pPrinterName), Text(info[i].pDriverName), Text(info[i].pPortName),
                            Text(info[i].pPrintProcessor), Text(info[i].pDatatype), info[i].Attributes});
    }
    return printers;
}

std::wstring DefaultPrinter()
{
    wchar_t name[512];
    DWORD size = 512;
    return GetDefaultPrinterW(name, &size) ? std::wstring(name) : std::wstring();
}

bool AddSystemPrinter(const PrinterSetUp& printer)
{
    PRINTER_INFO_2W info{};
    std::wstring name = printer.Name, driver = printer.Driver, port = printer.Port, processor = printer.Processor,
                 dataType = printer.DataType;
    info.pPrinterName = name.data();
    info.pDriverName = driver.data();
    info.pPortName = port.data();
    info.pPrintProcessor = processor.data();
    info.pDatatype = dataType.data();
    info.Attributes = printer.Attributes;
    const HANDLE added = AddPrinterW(nullptr, 2, reinterpret_cast<BYTE*>(&info));
    if (!added)
        return false;
    ClosePrinter(added);
    return true;
}

bool RemoveSystemPrinter(const std::wstring& name)
{
    HANDLE printer = nullptr;
    if (!OpenPrinterW(const_cast<wchar_t*>(name.c_str()), &printer, nullptr))
        return false;
    const bool removed = DeletePrinter(printer);
    ClosePrinter(printer);
    return removed;
}

// The system's printers and its default printer as they were, set up again
// when the test ends, whatever it removed or added.
class SystemPrintersKept {
public:
    SystemPrintersKept() : printers_(SystemPrinters()), default_(DefaultPrinter()) {}
    ~SystemPrintersKept()
    {
        const std::vector<PrinterSetUp> now = SystemPrinters();
        const auto has = [](const std::vector<PrinterSetUp>& list, const std::wstring& name) {
            return std::any_of(list.begin(), list.end(), [&](const PrinterSetUp& p) { return p.Name == name; });
        };
        for (const PrinterSetUp& printer : now)
            if (!has(printers_, printer.Name))
                RemoveSystemPrinter(printer.Name);
        for (const PrinterSetUp& printer : printers_)
            if (!has(now, printer.Name))
                AddSystemPrinter(printer);
        if (!default_.empty() && DefaultPrinter() != default_)
            SetDefaultPrinterW(default_.c_str());
    }
    SystemPrintersKept(const SystemPrintersKept&) = delete;
    SystemPrintersKept& operator=(const SystemPrintersKept&) = delete;
    const std::vector<PrinterSetUp>& Printers() const { return printers_; }
    const std::wstring& Default() const { return default_; }

private:
    std::vector<PrinterSetUp> printers_;
    std::wstring default_;
};

// The printer Windows' print dialog shows as chosen, read while the dialog is
// open from its printer box; the dialog is then cancelled. The dialog is
// modal on the window's thread, so it is looked for from another thread.
class PrintDialogReader {
public:
    PrintDialogReader() : guiThread_(GetCurrentThreadId()), reader_([this] { Read(); }) {}
    ~PrintDialogReader()
    {
        done_ = true;
        if (reader_.joinable())
            reader_.join();
    }
    PrintDialogReader(const PrintDialogReader&) = delete;
    PrintDialogReader& operator=(const PrintDialogReader&) = delete;

    // After the dialog closed.
    QString ChosenPrinter()
    {
        done_ = true;
        if (reader_.joinable())
            reader_.join();
        return chosen_;
    }

private:
    static BOOL CALLBACK FindDialog(HWND window, LPARAM found)
    {
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        if (IsWindowVisible(window) && std::wstring(className) == L"#32770") {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }

    // The box that names the printer, on the dialog or on one of its pages.
    static BOOL CALLBACK FindPrinterBox(HWND window, LPARAM found)
    {
        wchar_t className[64] = {};
        GetClassNameW(window, className, 64);
        if (GetDlgCtrlID(window) == cmb4 && std::wstring(className) == L"ComboBox") {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }

    void Read()
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done_ && std::chrono::steady_clock::now() < end) {
            HWND dialog = nullptr;
            EnumThreadWindows(guiThread_, FindDialog, reinterpret_cast<LPARAM>(&dialog));
            HWND box = nullptr;
            if (dialog)
                EnumChildWindows(dialog, FindPrinterBox, reinterpret_cast<LPARAM>(&box));
            // The printer box, filled once the dialog is set up.
            wchar_t name[512] = {};
            if (box && GetWindowTextW(box, name, 512) > 0) {
                chosen_ = QString::fromWCharArray(name);
                PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    DWORD guiThread_;
    std::atomic<bool> done_{false};
    QString chosen_;
    std::thread reader_;
};

const std::string kStore = "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n\r\n\r\n";

// The window started on the small company, its printer set up.
struct Window {
    int printersBefore = QPrinterCanvas::CreatedCount();
    FormDriver Run{SmallCompany(), kStore};

    bool PrinterSetUp()
    {
        return WaitFor([this] { return QPrinterCanvas::CreatedCount() == printersBefore + 1; });
    }
    QPrinter& Printer() { return Run.Form->Printer().Printer(); }

    // Stores fund 07 and transfers, which ends in the print dialog; the
    // printer the dialog shows.
    QString TransferAndReadTheDialog()
    {
        SelectFund(Run, "07");
        Run.Click(ControlsOf(*Run.Form).Button1);
        PrintDialogReader reader;
        Run.Click(ControlsOf(*Run.Form).Button2);
        return reader.ChosenPrinter();
    }
};

} // namespace

TEST(WindowsPrinters, ADialogOfAWindowThatFellBackToPdfOpensOnAPrinterSetUpSince)
{
    SystemPrintersKept kept;
    if (kept.Printers().empty())
        GTEST_SKIP() << "Windows has no printer to set up again (scripts/build-windows.sh gives Wine its CUPS "
                        "printer PDF, as root)";
    const PrinterSetUp printer = kept.Printers().front();
    for (const PrinterSetUp& each : kept.Printers())
        ASSERT_TRUE(RemoveSystemPrinter(each.Name));
    ASSERT_TRUE(SystemPrinters().empty());

    Window window;
    ASSERT_FALSE(window.Run.Form->StartupRefused());
    ASSERT_TRUE(window.PrinterSetUp());
    ASSERT_EQ(window.Printer().outputFormat(), QPrinter::PdfFormat) << "no printer: Qt's printer writes a PDF";

    // The clerk sets up a printer while the window is open.
    PrinterSetUp laser = printer;
    laser.Name = L"Buero Laser";
    ASSERT_TRUE(AddSystemPrinter(laser));

    EXPECT_EQ(window.TransferAndReadTheDialog(), U("Buero Laser"));
    EXPECT_TRUE(window.Run.Messages.Messages().empty()) << "no message that there is no printer";
    EXPECT_EQ(window.Printer().outputFormat(), QPrinter::NativeFormat);
    EXPECT_TRUE(window.Run.Dir.Exists("BNW-212"));
}

TEST(WindowsPrinters, AKeptPrinterThatIsGoneGivesWayToTheDefaultPrinter)
{
    SystemPrintersKept kept;
    if (kept.Printers().empty() || kept.Default().empty())
        GTEST_SKIP() << "Windows has no default printer (scripts/build-windows.sh gives Wine its CUPS printer PDF, "
                        "as root)";
    // A second printer, chosen in the dialog of an earlier transfer.
    PrinterSetUp laser = kept.Printers().front();
    laser.Name = L"Buero Laser";
    ASSERT_TRUE(AddSystemPrinter(laser));

    Window window;
    ASSERT_FALSE(window.Run.Form->StartupRefused());
    ASSERT_TRUE(window.PrinterSetUp());
    window.Printer().setPrinterName(U("Buero Laser"));
    ASSERT_EQ(window.Printer().printerName(), U("Buero Laser"));

    // The laser is taken away; the default printer is still there.
    ASSERT_TRUE(RemoveSystemPrinter(L"Buero Laser"));

    // The system's default printer, as Windows names it.
    EXPECT_EQ(window.TransferAndReadTheDialog(), QString::fromStdWString(kept.Default()));
    EXPECT_TRUE(window.Run.Messages.Messages().empty());
    EXPECT_EQ(window.Printer().printerName(), QString::fromStdWString(kept.Default()));
}
