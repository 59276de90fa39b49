// The Windows rows: saldivo.exe of the cross build (build-windows/) started
// under Wine on the X server, each beside its floor, the plain window
// cross-built beside it (bench/windows/) and started under Wine the same way.
// Wine's windows are X windows, so both are seen alike, from outside:
//
// - start-up: from starting the process until a window with the program's
//   title is mapped;
// - print dialog: on a company whose funds are all stored, from the click on
//   the transfer button until the system's print dialog is mapped, the
//   transfer's files written before it; the plain window's transfer button
//   opens the same dialog on a printer it set up beforehand. The printer is
//   the PDF printer of a CUPS server of the benchmark's own.
#include "bench/Company.h"
#include "bench/Measure.h"
#include "bench/PlainWindow.h"
#include "bench/WineBench.h"
#include "support/FormDriver.h"

#include <QDir>
#include <QPoint>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSize>
#include <QPushButton>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <poll.h>
#include <set>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace {

const QString kBuild = QStringLiteral(SALDIVO_WINDOWS_BUILD);
// Part of the window's title that both windows carry, plain ASCII for xdotool's pattern.
const QString kTitlePattern = QStringLiteral("Krankenkassen beim Wechsel");
// The title of the system's print dialog under Wine.
const QString kPrintDialogTitle = QStringLiteral("Print");
constexpr int kWindowSeconds = 120;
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

// A value of the cross build's CMake cache, empty when it is not there.
QString CacheValue(const QString& name)
{
    QFile cache(kBuild + QStringLiteral("/CMakeCache.txt"));
    if (!cache.open(QIODevice::ReadOnly))
        return {};
    const QByteArray prefix = name.toUtf8() + ':';
    while (!cache.atEnd()) {
        const QByteArray line = cache.readLine().trimmed();
        if (line.startsWith(prefix))
            return QString::fromUtf8(line.mid(line.indexOf('=') + 1));
    }
    return {};
}

QString WindowsPath(const std::string& path)
{
    return QStringLiteral("Z:") + QString::fromStdString(path).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

// Why the Windows rows cannot run here, or empty when they can.
QString WhyNotRun()
{
    if (!std::getenv("DISPLAY"))
        return QStringLiteral("no X display: run the benchmarks under xvfb-run, as make bench does");
    for (const char* program : {"saldivo.exe", "bench/windows/saldivo_plain_window.exe"}) {
        if (!QFile::exists(kBuild + QLatin1Char('/') + QLatin1String(program)))
            return QStringLiteral("no Windows build (%1/%2): build it with make windows").arg(kBuild, QLatin1String(program));
    }
    if (CacheValue(QStringLiteral("SALDIVO_WINE64")).isEmpty())
        return QStringLiteral("the Windows build names no wine64");
    return {};
}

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

// Wine as the cross build's tests run it: its own prefix, Qt's DLLs on the
// path, and Qt's Windows platform, whose windows Wine makes X windows; and
// the CUPS server whose printers Wine offers, where one is given.
QProcessEnvironment WineEnvironment(const QString& cupsServer = {})
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QStringList dllDirs = CacheValue(QStringLiteral("SALDIVO_DLL_DIRS")).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (QString& dir : dllDirs)
        dir.prepend(QStringLiteral("Z:"));
    environment.insert(QStringLiteral("WINEPATH"), dllDirs.join(QLatin1Char(';')));
    environment.insert(QStringLiteral("WINEPREFIX"), kBuild + QStringLiteral("/wineprefix"));
    environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    if (!cupsServer.isEmpty())
        environment.insert(QStringLiteral("CUPS_SERVER"), cupsServer);
    return environment;
}

// Runs a command to its end; its exit code, or -1 when it did not end in time.
int Run(const QString& program, const QStringList& arguments,
        const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(), QByteArray* output = nullptr)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(kWindowSeconds * 1000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    if (output)
        *output = process.readAllStandardOutput();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// Debian's wineserver keeps its socket in a folder of its own under the
// temporary folder, "wine-XXXXXX" holding "server-<device>-<inode of the
// prefix>", and leaves the folder behind when it ends: those of the
// benchmark's prefix go once its server has ended.
void RemoveWineserverFolders()
{
    struct stat prefix {};
    if (::stat(QFile::encodeName(kBuild + QStringLiteral("/wineprefix")).constData(), &prefix) != 0)
        return;
    const QString server = QStringLiteral("server-%1-%2")
                               .arg(static_cast<qulonglong>(prefix.st_dev), 0, 16)
                               .arg(static_cast<qulonglong>(prefix.st_ino), 0, 16);
    const QDir temporary(QDir::tempPath());
    for (const QString& name : temporary.entryList({QStringLiteral("wine-*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (QFileInfo(temporary.filePath(name + QLatin1Char('/') + server)).isDir())
            QDir(temporary.filePath(name)).removeRecursively();
    }
}

// Wine's services started once and kept for a benchmark, as on a running
// Windows, so that no measured start pays for them; ended with the benchmark
// (the wineserver's "-k" ends them with it).
class WineSession {
public:
    explicit WineSession(const QString& cupsServer = {}) : cupsServer_(cupsServer)
    {
        Run(QStringLiteral("wineserver"), {QStringLiteral("-p")}, WineEnvironment(cupsServer_));
        Run(CacheValue(QStringLiteral("SALDIVO_WINE64")), {QStringLiteral("wineboot")}, WineEnvironment(cupsServer_));
    }
    ~WineSession()
    {
        Run(QStringLiteral("wineserver"), {QStringLiteral("-k")}, WineEnvironment(cupsServer_));
        RemoveWineserverFolders();
    }
    WineSession(const WineSession&) = delete;
    WineSession& operator=(const WineSession&) = delete;

private:
    QString cupsServer_;
};

// A CUPS server of the benchmark's own with the PDF printer "PDF", as the
// Windows tests have one: its own configuration, spool, logs and socket in a
// temporary folder, no network port, no announcements, no D-Bus, and ended
// with the benchmark. The machine's CUPS server and its default printer are
// not touched, and the printer is no default either: Wine takes the only
// printer it finds as the Windows default printer.
class PrivateCups {
public:
    PrivateCups() : dir_(QDir::tempPath() + QStringLiteral("/saldivo-cups.XXXXXX"))
    {
        if (!dir_.isValid())
            throw std::runtime_error("no folder for the CUPS server");
        // The filters run as the user lp, who must reach the spool.
        QFile::setPermissions(dir_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                               QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        const QString root = dir_.path();
        for (const char* folder : {"conf/log", "spool/tmp", "cache", "state"})
            QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
        Write(root + QStringLiteral("/conf/cups-files.conf"),
              QStringLiteral("ServerRoot %1/conf\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                             "StateDir %1/state\nPrintcap %1/printcap\nAccessLog %1/conf/log/access_log\n"
                             "ErrorLog %1/conf/log/error_log\nPageLog %1/conf/log/page_log\nSystemGroup root\n")
                  .arg(root));
        // The location makes the socket's peer credentials count: root adds
        // the printer without a password.
        Write(root + QStringLiteral("/conf/cupsd.conf"),
              QStringLiteral("Listen %1\nBrowsing No\nWebInterface No\nLogLevel info\n<Location />\n</Location>\n")
                  .arg(Server()));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=/nonexistent"));
        cupsd_.setProcessEnvironment(environment);
        cupsd_.start(QStringLiteral("/usr/sbin/cupsd"),
                     {QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/conf/cupsd.conf"),
                      QStringLiteral("-s"), root + QStringLiteral("/conf/cups-files.conf")});
        if (!cupsd_.waitForStarted())
            throw std::runtime_error("cupsd did not start");
        QElapsedTimer watch;
        watch.start();
        QByteArray state;
        while (Run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, Environment(), &state) != 0 ||
               !state.contains("is running")) {
            if (cupsd_.state() == QProcess::NotRunning || SecondsOf(watch) > 10)
                throw std::runtime_error("the benchmark's CUPS server did not come up (see " + root.toStdString() +
                                         "/conf/log)");
            QThread::msleep(100);
        }
        Run(QStringLiteral("/usr/sbin/lpadmin"),
            {QStringLiteral("-p"), QStringLiteral("PDF"), QStringLiteral("-v"), QStringLiteral("cups-pdf:/"),
             QStringLiteral("-E"), QStringLiteral("-P"), kPrinterDescription},
            Environment());
        if (Run(QStringLiteral("lpstat"), {QStringLiteral("-p"), QStringLiteral("PDF")}, Environment()) != 0)
            throw std::runtime_error("the benchmark's CUPS server has no printer PDF");
    }
    ~PrivateCups()
    {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished();
        }
    }
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // The server's socket, for CUPS_SERVER.
    QString Server() const { return dir_.path() + QStringLiteral("/cups.sock"); }

private:
    QProcessEnvironment Environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("CUPS_SERVER"), Server());
        return environment;
    }
    static void Write(const QString& path, const QString& text)
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0)
            throw std::runtime_error("cannot write " + path.toStdString());
    }

    QTemporaryDir dir_;
    QProcess cupsd_;
};

// The X server as the clerk's hands and eyes: a click given through XTEST,
// as a mouse gives it, and the top-level windows as they are mapped and
// unmapped, seen through the root window's events (without a window manager
// Wine's windows are the root's children). Events, not polling: the moment a
// window shows is seen as it happens, for the figure and its floor alike.
class XServer {
public:
    XServer()
    {
        int screenNumber = 0;
        connection_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection_))
            throw std::runtime_error("cannot reach the X server");
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screen);
        root_ = screen.data->root;
        const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(connection_, &xcb_test_id);
        if (!xtest || !xtest->present)
            throw std::runtime_error("the X server has no XTEST to click with");
        const uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        if (xcb_generic_error_t* error = xcb_request_check(
                connection_, xcb_change_window_attributes_checked(connection_, root_, XCB_CW_EVENT_MASK, &events))) {
            std::free(error);
            throw std::runtime_error("cannot watch the X server's windows");
        }
        netWmName_ = Atom("_NET_WM_NAME");
    }
    ~XServer() { xcb_disconnect(connection_); }
    XServer(const XServer&) = delete;
    XServer& operator=(const XServer&) = delete;

    // Forgets the windows mapped and unmapped until now.
    void Forget()
    {
        Sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
            std::free(event);
    }

    // Presses and releases the first mouse button where the pointer is.
    void Click()
    {
        xcb_test_fake_input(connection_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_test_fake_input(connection_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
        xcb_flush(connection_);
    }

    // The first window mapped since the last Forget whose title the test
    // accepts (a title set only after the mapping counts as it is set); 0
    // when none is within the seconds given.
    xcb_window_t WaitForMapped(const std::function<bool(const QString& title, QSize size)>& accepts, double seconds)
    {
        QElapsedTimer watch;
        watch.start();
        std::set<xcb_window_t> untitled;
        while (const auto event = NextEvent(watch, seconds)) {
            const uint8_t type = event->response_type & 0x7f;
            xcb_window_t window = XCB_NONE;
            if (type == XCB_MAP_NOTIFY) {
                window = reinterpret_cast<const xcb_map_notify_event_t*>(event.get())->window;
            } else if (type == XCB_PROPERTY_NOTIFY) {
                window = reinterpret_cast<const xcb_property_notify_event_t*>(event.get())->window;
                if (!untitled.count(window))
                    continue;
            } else {
                continue;
            }
            if (accepts(Title(window), Size(window)))
                return window;
            if (untitled.insert(window).second) {
                const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
                xcb_change_window_attributes(connection_, window, XCB_CW_EVENT_MASK, &events);
                xcb_flush(connection_);
            }
        }
        return XCB_NONE;
    }

    // True once the window is unmapped or gone, false when it is still there
    // after the seconds given.
    bool WaitForGone(xcb_window_t window, double seconds)
    {
        QElapsedTimer watch;
        watch.start();
        while (const auto event = NextEvent(watch, seconds)) {
            const uint8_t type = event->response_type & 0x7f;
            if (type == XCB_UNMAP_NOTIFY && reinterpret_cast<const xcb_unmap_notify_event_t*>(event.get())->window == window)
                return true;
            if (type == XCB_DESTROY_NOTIFY &&
                reinterpret_cast<const xcb_destroy_notify_event_t*>(event.get())->window == window)
                return true;
        }
        return false;
    }

private:
    struct FreeEvent {
        void operator()(xcb_generic_event_t* event) const { std::free(event); }
    };
    using Event = std::unique_ptr<xcb_generic_event_t, FreeEvent>;

    // The next event, or none once the seconds since the watch started are up.
    Event NextEvent(const QElapsedTimer& watch, double seconds)
    {
        for (;;) {
            if (xcb_generic_event_t* event = xcb_poll_for_event(connection_))
                return Event(event);
            if (xcb_connection_has_error(connection_))
                throw std::runtime_error("the X server went away");
            const double left = seconds - SecondsOf(watch);
            if (left <= 0)
                return nullptr;
            pollfd socket{xcb_get_file_descriptor(connection_), POLLIN, 0};
            ::poll(&socket, 1, static_cast<int>(left * 1000) + 1);
        }
    }

    // Waits until the server has handled every request sent before.
    void Sync() { std::free(xcb_get_input_focus_reply(connection_, xcb_get_input_focus(connection_), nullptr)); }

    xcb_atom_t Atom(const char* name)
    {
        const auto reply = xcb_intern_atom_reply(
            connection_, xcb_intern_atom(connection_, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
        const xcb_atom_t atom = reply ? reply->atom : XCB_NONE;
        std::free(reply);
        return atom;
    }

    // The window's title: its UTF-8 name, or else its name of the ICCCM.
    QString Title(xcb_window_t window)
    {
        for (const xcb_atom_t property : {netWmName_, static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
            xcb_get_property_reply_t* reply = xcb_get_property_reply(
                connection_, xcb_get_property(connection_, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                nullptr);
            if (!reply)
                continue;
            const QString title = QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(reply)),
                                                    xcb_get_property_value_length(reply));
            std::free(reply);
            if (!title.isEmpty())
                return title;
        }
        return {};
    }

    QSize Size(xcb_window_t window)
    {
        xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, window), nullptr);
        if (!reply)
            return {};
        const QSize size(reply->width, reply->height);
        std::free(reply);
        return size;
    }

    xcb_connection_t* connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    xcb_atom_t netWmName_ = XCB_NONE;
};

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

bool WindowShown()
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"),
                  {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), kTitlePattern});
    xdotool.waitForFinished(10000);
    return !xdotool.readAllStandardOutput().trimmed().isEmpty();
}

// Seconds from starting the Windows program until its window is shown; the
// program is then ended (its data folder lock goes with its process).
TimedRun WineStart(const QString& program, const QStringList& arguments)
{
    return [program, arguments] {
        QProcess wine;
        wine.setProcessEnvironment(WineEnvironment());
        const QString loader = CacheValue(QStringLiteral("SALDIVO_WINE64"));
        const QStringList command = QStringList{kBuild + QLatin1Char('/') + program} + arguments;
        QElapsedTimer watch;
        watch.start();
        wine.start(loader, command);
        while (!WindowShown()) {
            if (wine.state() == QProcess::NotRunning || SecondsOf(watch) > kWindowSeconds)
                throw std::runtime_error(program.toStdString() + " showed no window under Wine");
            QThread::msleep(5);
        }
        const double seconds = SecondsOf(watch);
        wine.kill();
        wine.waitForFinished();
        // The next start is seen only once this window is gone.
        QElapsedTimer closing;
        closing.start();
        while (WindowShown()) {
            if (SecondsOf(closing) > kWindowSeconds)
                throw std::runtime_error(program.toStdString() + " left its window under Wine");
            QThread::msleep(5);
        }
        return seconds;
    };
}

void BM_StartupWine(benchmark::State& state)
{
    Company company;
    company.WriteFullStoreFile();
    try {
        DescribeProgramWindow(company.MasterFile());
        const WineSession session;
        const TimedRun program = WineStart(QStringLiteral("saldivo.exe"),
                                           {WindowsPath(company.MasterFile()), QString::fromStdString(LaunchToken())});
        const TimedRun plain = WineStart(QStringLiteral("bench/windows/saldivo_plain_window.exe"),
                                         {WindowsPath(PlainWindowFile(company.MasterFile()))});
        // Once untimed: the first start loads the DLLs from the disk.
        program();
        plain();
        MeasureAgainstFloors(state, "BM_StartupWine", program, {{"plain_ms", plain}});
    } catch (const std::exception& e) {
        Fail(state, e.what());
    }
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
        wine_.start(CacheValue(QStringLiteral("SALDIVO_WINE64")), QStringList{kBuild + QLatin1Char('/') + program} + arguments);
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
        const PrivateCups cups;
        const WineSession session(cups.Server());
        XServer x;
        const OpenWindow program(x, cups.Server(), QStringLiteral("saldivo.exe"),
                                 {WindowsPath(company.MasterFile()), QString::fromStdString(LaunchToken())});
        const OpenWindow plain(x, cups.Server(), QStringLiteral("bench/windows/saldivo_plain_window.exe"),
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

std::string RegisterWindowsBenchmarks()
{
    const QString why = WhyNotRun();
    if (!why.isEmpty())
        return "The Windows rows are left out: " + why.toStdString();
    benchmark::RegisterBenchmark("BM_StartupWine", BM_StartupWine)->Apply(Settings);
    const QString noPrinter = WhyNoPrinter();
    if (!noPrinter.isEmpty())
        return "The Windows print dialog's row is left out: " + noPrinter.toStdString();
    // A dialog under Wine takes from a few tenths of a second to a second,
    // and one click swings by half of that on a busy machine: each repetition
    // is at least three seconds of the figure, the mean of several clicks.
    benchmark::RegisterBenchmark("BM_PrintDialogWine", BM_PrintDialogWine)->Apply(Settings)->MinTime(3);
    return {};
}
