// saldivo.exe under Wine on a real X server without a window manager, driven
// by real key presses and clicks as a clerk drives it: the refusals, the lock a
// crashed copy leaves, entry, saving, the transfer's files byte for byte, and
// printing through the system's own dialog. Wine's windows are X windows, so
// the Linux test program drives them; scripts/windows-window-test.sh runs it
// on the program the zip ships (without SALDIVO_WINDOWS_PROGRAM every case
// skips).
#include "support/Caption.h"
#include "support/CarryForwardRecords.h"
#include "support/EntrySteps.h"
#include "support/PdfText.h"
#include "support/RealInput.h"

#include "platform/core/AnsiText.h"
#include "platform/ui/PrinterCanvas.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <gtest/gtest.h>
#include <pwd.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The Windows program under Wine, on the same X server: Wine's windows are X
// windows, so real keys and clicks reach them as they reach the Linux program.
// SALDIVO_WINDOWS_PROGRAM names saldivo.exe; Wine's own settings (WINEPREFIX,
// WINEPATH for Qt's DLLs) come with the environment.
class WindowsProgram {
public:
    explicit WindowsProgram(const QStringList& arguments, const QStringList& settings = {})
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& setting : settings)
            environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        // This test's own platform is xcb; the Windows program has its own.
        environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
        if (!environment.contains(QStringLiteral("WINEDEBUG")))
            environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
        process_.setProcessEnvironment(environment);
        process_.setProcessChannelMode(QProcess::ForwardedChannels);
        process_.start(QStringLiteral("wine"), QStringList{qEnvironmentVariable("SALDIVO_WINDOWS_PROGRAM")} + arguments);
        process_.waitForStarted();
    }
    ~WindowsProgram()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.kill();
            process_.waitForFinished();
        }
    }
    WindowsProgram(const WindowsProgram&) = delete;
    WindowsProgram& operator=(const WindowsProgram&) = delete;
    bool Ended(int seconds)
    {
        return process_.state() == QProcess::NotRunning || process_.waitForFinished(seconds * 1000);
    }

private:
    QProcess process_;
};

QString Xdotool(const QStringList& arguments)
{
    QProcess xdotool;
    xdotool.start(QStringLiteral("xdotool"), arguments);
    xdotool.waitForFinished(10000);
    return QString::fromUtf8(xdotool.readAllStandardOutput()).trimmed();
}

// The visible X window with exactly this title, once there; empty when none
// shows within the seconds given (a Wine prefix may be made on the first start).
QString WindowTitled(const QString& title, int seconds = 60)
{
    for (int i = 0; i <= seconds * 10; ++i) {
        const QStringList ids = Xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                         QStringLiteral("--name"), QStringLiteral(".")})
                                    .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        for (const QString& id : ids) {
            if (Xdotool({QStringLiteral("getwindowname"), id}) == title)
                return id;
        }
        QTest::qWait(100);
    }
    return {};
}

// Keys go to the window that has the X input focus; without a window manager
// the test gives it.
void KeysTo(const QString& window, const std::string& keys)
{
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    RealKeys(keys);
}

void TypeTo(const QString& window, const QString& text)
{
    Xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    RealType(text);
}

// The text of a message box of the Windows program as Windows gives it: Ctrl+C
// copies title, text and buttons, and Wine hands the clipboard to X.
QString BoxText(const QString& box)
{
    QApplication::clipboard()->clear();
    KeysTo(box, "ctrl+c");
    for (int i = 0; i < 50 && QApplication::clipboard()->text().isEmpty(); ++i)
        QTest::qWait(100);
    return QApplication::clipboard()->text();
}

QString CopiedBox(const QString& caption, const QString& text)
{
    const QString line = QStringLiteral("---------------------------\n");
    return line + caption + u'\n' + line + text + u'\n' + line + QStringLiteral("OK   \n") + line;
}

// Runs a command of the Windows program's Wine prefix, as reg or regedit.
void WineCommand(const QStringList& arguments)
{
    QProcess wine;
    wine.setProcessChannelMode(QProcess::ForwardedChannels);
    wine.start(QStringLiteral("wine"), arguments);
    ASSERT_TRUE(wine.waitForFinished(60000));
    ASSERT_EQ(wine.exitCode(), 0) << arguments.join(QLatin1Char(' ')).toStdString();
}

// A click at a point of the window's client area, as the form places its controls.
void ClickAt(const QString& window, int x, int y)
{
    Xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x), QString::number(y),
             QStringLiteral("click"), QStringLiteral("1")});
    QTest::qWait(300);
}

bool WaitForFile(const QString& path, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        if (QFileInfo(path).isFile() && QFileInfo(path).size() > 0)
            return true;
        QTest::qWait(100);
    }
    return false;
}

// The path as the host passes it on Windows: drive Z: is the root of the
// Unix file system in every Wine prefix.
QString WindowsPathOf(const QString& unixPath)
{
    return QStringLiteral("Z:") + QString(unixPath).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

class WineProgram : public testing::Test {
protected:
    void SetUp() override
    {
        if (const std::string why = RealInputUnavailable(); !why.empty())
            GTEST_SKIP() << why;
        if (qEnvironmentVariableIsEmpty("SALDIVO_WINDOWS_PROGRAM"))
            GTEST_SKIP() << "SALDIVO_WINDOWS_PROGRAM names no saldivo.exe";
        if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty())
            GTEST_SKIP() << "wine is not installed";
    }
};

const QString kWindowTitle = U("Eingabe von Differenzbeträgen (aus anderen Lohnprogrammen) der Krankenkassen beim "
                               "Wechsel zu Kassiro (Stand: 31.07.2011)");

// The demo company of examples/demo in a folder named beyond cp1252 and the
// ANSI code page, as C:\Lohn\Łódź Bäckerei\ would be.
struct WineCompany {
    TempDir Dir;
    QString Folder;
    QString MasterFile;
    WineCompany()
    {
        Folder = QString::fromStdString(Dir.Path()) + U("Łódź Bäckerei/");
        QDir().mkpath(Folder);
        MasterFile = Folder + U("STAMMD");
        const auto demo = std::filesystem::path(__FILE__).parent_path().parent_path() / "examples" / "demo" / "STAMMD";
        WriteFileBytes(MasterFile.toStdString(), ReadFileBytes(demo.string()));
    }
    std::string Read(const char* name) const { return ReadFileBytes((Folder + U(name)).toStdString()); }
    QStringList Names() const { return QDir(Folder).entryList(QDir::Files, QDir::Name); }
};

} // namespace

TEST_F(WineProgram, AWrongTokenIsRefusedAndNothingIsWritten)
{
    WineCompany company;
    WindowsProgram program({WindowsPathOf(company.MasterFile), QStringLiteral("kassi")});
    const QString box = WindowTitled(kCaption);
    ASSERT_FALSE(box.isEmpty()) << "the refusal shows";
    EXPECT_EQ(BoxText(box), CopiedBox(kCaption, U("Unzulässiger Aufruf! Das Programm ist nur direkt aus Kassiro "
                                                          "heraus aufrufbar.")));
    EXPECT_TRUE(WindowTitled(kWindowTitle, 0).isEmpty()) << "the window never shows";
    KeysTo(box, "Return");
    EXPECT_TRUE(program.Ended(30)) << "OK ends the program";
    EXPECT_EQ(company.Names(), QStringList{U("STAMMD")});
}

TEST_F(WineProgram, ARefusalNamesTheFolderAsItIs)
{
    WineCompany company;
    WindowsProgram program({WindowsPathOf(company.Folder + U("FEHLT")), QString::fromStdString(LaunchToken())});
    const QString box = WindowTitled(kCaption);
    ASSERT_FALSE(box.isEmpty()) << "the refusal shows";
    EXPECT_EQ(BoxText(box), CopiedBox(kCaption, U("Unzulässiger Aufruf! Die Datei mit den Stammdaten ") +
                                                            WindowsPathOf(company.Folder) +
                                                            U("FEHLT ist nicht vorhanden.")));
    KeysTo(box, "Return");
    EXPECT_TRUE(program.Ended(30)) << "OK ends the program";
}

TEST_F(WineProgram, ACopyThatCrashedLeavesNoLockThatKeepsTheNextOneOut)
{
    // Wine gives the first program of a session the same process id each
    // time: the next copy finds its own id in the lock the crashed one left.
    WineCompany company;
    const QStringList arguments{WindowsPathOf(company.MasterFile), QString::fromStdString(LaunchToken())};
    std::string crashedLock;
    {
        WindowsProgram crashing(arguments);
        ASSERT_FALSE(WindowTitled(kWindowTitle).isEmpty()) << "the first copy opens";
        crashedLock = company.Read("BNWZW.LCK");
        ASSERT_FALSE(crashedLock.empty());
    } // killed: the lock stays behind
    ASSERT_EQ(company.Read("BNWZW.LCK"), crashedLock);

    WindowsProgram next(arguments);
    const QString window = WindowTitled(kWindowTitle);
    EXPECT_FALSE(window.isEmpty()) << "the next copy takes the folder over";
    EXPECT_TRUE(WindowTitled(kCaption, 0).isEmpty()) << "no refusal";
    EXPECT_NE(company.Read("BNWZW.LCK"), std::string()) << "the folder is held again";
    if (!window.isEmpty())
        KeysTo(window, "alt+e");
    EXPECT_TRUE(next.Ended(30)) << "Ende ends the program";
    EXPECT_EQ(company.Names(), QStringList{U("STAMMD")}) << "the lock is released";
}

namespace {

// Where the CUPS PDF printer leaves its files: PDF/ in the home folder of the
// user who prints (as /etc/cups/cups-pdf.conf has it by default), unless
// SALDIVO_PDF_PRINTER_OUTPUT names another folder.
QString PdfPrinterOutput()
{
    if (!qEnvironmentVariableIsEmpty("SALDIVO_PDF_PRINTER_OUTPUT"))
        return qEnvironmentVariable("SALDIVO_PDF_PRINTER_OUTPUT");
    const passwd* user = getpwuid(getuid());
    return QString::fromLocal8Bit(user ? user->pw_dir : "/root") + QStringLiteral("/PDF");
}

// The PDFs in the printer's folder, each with the time it was last written.
// A CUPS server of the build's own numbers its jobs from 1 again on each run,
// so a PDF may take the name of one an earlier run left behind.
using PdfSnapshot = QMap<QString, QDateTime>;

PdfSnapshot PdfFiles()
{
    PdfSnapshot files;
    for (const QFileInfo& file : QDir(PdfPrinterOutput()).entryInfoList({QStringLiteral("*.pdf")}, QDir::Files))
        files.insert(file.fileName(), file.lastModified());
    return files;
}

// The PDF written since the snapshot, under a new name or over an old one,
// once whole.
QString NewPdf(const PdfSnapshot& before, int seconds)
{
    for (int i = 0; i < seconds * 10; ++i) {
        const PdfSnapshot now = PdfFiles();
        for (auto file = now.cbegin(); file != now.cend(); ++file) {
            const QString path = PdfPrinterOutput() + QLatin1Char('/') + file.key();
            if (before.value(file.key()) != file.value() && IsCompletePdfFile(path.toStdString()))
                return path;
        }
        QTest::qWait(100);
    }
    return {};
}

// A printer of the CUPS server that CUPS_SERVER names (or the machine's):
// Wine makes the default printer, or else the first one, the Windows default
// printer. lpstat lists none, and still succeeds, when no server answers.
bool SystemHasAPrinter()
{
    QProcess lpstat;
    lpstat.start(QStringLiteral("lpstat"), {QStringLiteral("-e")});
    return lpstat.waitForFinished(10000) && lpstat.exitCode() == 0 &&
           !lpstat.readAllStandardOutput().trimmed().isEmpty();
}

// A value of the Wine prefix's registry while it lives.
class RegistryValue {
public:
    RegistryValue(QString key, QString name, const QString& data)
        : key_(std::move(key)), name_(std::move(name))
    {
        WineCommand({QStringLiteral("reg"), QStringLiteral("add"), key_, QStringLiteral("/v"), name_,
                     QStringLiteral("/t"), QStringLiteral("REG_SZ"), QStringLiteral("/d"), data, QStringLiteral("/f")});
    }
    ~RegistryValue()
    {
        WineCommand({QStringLiteral("reg"), QStringLiteral("delete"), key_, QStringLiteral("/v"), name_,
                     QStringLiteral("/f")});
    }
    RegistryValue(const RegistryValue&) = delete;
    RegistryValue& operator=(const RegistryValue&) = delete;

private:
    QString key_;
    QString name_;
};

// The pages' text as printed through Wine's PostScript driver, which names
// the hyphen's glyph so that pdftotext reads a soft hyphen.
std::vector<std::string> PrintedPages(const QString& pdf)
{
    std::vector<std::string> pages = PdfPages(pdf.toStdString());
    for (std::string& page : pages)
        page = QString::fromStdString(page).replace(QChar(0x00AD), QLatin1Char('-')).toStdString();
    return pages;
}

// Centres of the form's controls in the window's client area.
constexpr QPoint kEdit16(340, 578);
constexpr QPoint kButton1(208, 612);
constexpr QPoint kEndeButton(648, 484);
constexpr QPoint kButton2(648, 524);
constexpr QPoint kButton4(829, 612);

void ClickAt(const QString& window, QPoint point)
{
    ClickAt(window, point.x(), point.y());
}

// Selects fund 01, types 5 on line 1000 and the balance given, and clicks the
// store button.
void EnterFundOne(const QString& window, const QString& balance = QStringLiteral("5"))
{
    TypeTo(window, QStringLiteral("01"));
    KeysTo(window, "Return");
    TypeTo(window, QStringLiteral("5"));
    ClickAt(window, kEdit16);
    TypeTo(window, balance);
    ClickAt(window, kButton1);
}

// The transfer of fund 01 alone, byte for byte.
void ExpectExportFilesOfFundOne(const WineCompany& company)
{
    AmountSlots slots;
    slots.fill(ZeroField);
    slots[0] = slots[22] = "+00000000500"; // line 1000 and the balance
    AmountSlots zero;
    zero.fill(ZeroField);
    const std::string name30 = QStringToAnsi(U("Bäckerei Müller & Söhne KG    "));
    ASSERT_TRUE(WaitForFile(company.Folder + U("BNV-212"), 10));
    EXPECT_EQ(company.Read("BNW-212"), LongRecord("01", "47110815", "87880235", slots, ZeroField, name30) + "\r\n");
    EXPECT_EQ(company.Read("BNS-212"), LongRecord("01", "47110815", "87880235", zero, ZeroField, name30) + "\r\n");
    EXPECT_EQ(company.Read("BNV-212"), company.Read("BNS-212"));
}

} // namespace

TEST_F(WineProgram, EntryStoreSaveTransferAndPrintThroughTheSystemsDialog)
{
    if (!SystemHasAPrinter())
        GTEST_SKIP() << "no CUPS printer is set up (scripts/build-windows.sh sets up \"PDF\")";
    // The user's regional settings write decimals with a comma. And this is a
    // Windows with Courier New, as every Windows is: Wine's replacement gives
    // the name to Liberation Mono, which has its metrics.
    const RegistryValue decimal(QStringLiteral("HKCU\\Control Panel\\International"), QStringLiteral("sDecimal"),
                                QStringLiteral(","));
    const RegistryValue courier(QStringLiteral("HKCU\\Software\\Wine\\Fonts\\Replacements"),
                                QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
    WineCompany company;
    WindowsProgram program({WindowsPathOf(company.MasterFile), QString::fromStdString(LaunchToken())});
    const QString window = WindowTitled(kWindowTitle);
    ASSERT_FALSE(window.isEmpty()) << "the window opens on the folder";
    EXPECT_TRUE(WindowTitled(kCaption, 0).isEmpty()) << "no refusal";

    // Fund 01: 5 on line 1000 and first the balance 0.5. The deviation is
    // written with the decimal separator of the user's regional settings.
    EnterFundOne(window, QStringLiteral("0.5"));
    const QString balance = WindowTitled(kCaption, 10);
    ASSERT_FALSE(balance.isEmpty()) << "the balance is refused";
    EXPECT_EQ(BoxText(balance),
              CopiedBox(kCaption, U("Der Wert bei \"Zu zahlender Betrag / Guthaben\"  muss gleich der Summe "
                                            "der restlichen Zeilen sein. Die Abweichung beträgt4,5, überprüfen Sie "
                                            "Ihre Eingaben.")));
    KeysTo(balance, "Return");

    // The balance 5: stored, then saved.
    ClickAt(window, kEdit16);
    KeysTo(window, "End BackSpace BackSpace BackSpace");
    TypeTo(window, QStringLiteral("5"));
    ClickAt(window, kButton1);
    ClickAt(window, kEndeButton);
    ASSERT_TRUE(WaitForFile(company.Folder + U("BNWZW.TMP"), 10));
    EXPECT_EQ(company.Read("BNWZW.TMP"), "01;87880235;5;;;;;;;;;;;;;;;5;;;\r\n\r\n\r\n\r\n");

    // The transfer writes the export files, then asks for the printer.
    const PdfSnapshot pdfsBefore = PdfFiles();
    ClickAt(window, kButton2);
    ExpectExportFilesOfFundOne(company);

    {
        // Windows' own dialog on the default printer, confirmed with Enter.
        const QString dialog = WindowTitled(QStringLiteral("Print"), 30);
        ASSERT_FALSE(dialog.isEmpty()) << "the system's print dialog";
        KeysTo(dialog, "Return");
        const QString pdf = NewPdf(pdfsBefore, 120);
        ASSERT_FALSE(pdf.isEmpty()) << "the PDF printer wrote no PDF to " << PdfPrinterOutput().toStdString();
        // The PDF lands in the user's own folder: it goes once it is read.
        const auto removePdf = qScopeGuard([&pdf] { QFile::remove(pdf); });

        const std::vector<std::string> pages = PrintedPages(pdf);
        ASSERT_EQ(pages.size(), 2u) << "the cover sheet and one protocol page";
        const std::string today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")).toStdString();
        EXPECT_TRUE(Matches(pages[0], ("Bäckerei Müller & Söhne +Betriebsnummer 47110815 +" + today + "\n").c_str()))
            << pages[0];
        EXPECT_TRUE(Contains(pages[0], "Begleitblatt zur Erfassung der Vorträge")) << pages[0];
        EXPECT_TRUE(Contains(pages[0], "Die Schätzung der Beiträge für den Monat 03/2012 erfolgt mit")) << pages[0];
        EXPECT_TRUE(Contains(pages[1], "KK 01 Betriebsnummer 87880235 AOK-BY AOK Bayern Die Gesundh\n")) << pages[1];
        EXPECT_TRUE(Matches(pages[1], R"(Beiträge zur KV - allgemeiner Beitrag - +1000 +5\.00\n)")) << pages[1];
        EXPECT_TRUE(Matches(pages[1], R"(Zu zahlender Betrag / Guthaben +5\.00\n)")) << pages[1];

        // The same character grid as on Linux, in points: a column is 0.6 of
        // the 12-point face, a line a sixth of an inch.
        const auto words = PdfWords(pdf.toStdString(), 2);
        ASSERT_EQ(words.count("Bäckerei"), 1u);
        ASSERT_EQ(words.count("gemeldet."), 1u);
        const Word header = words.find("Bäckerei")->second;
        const auto label = words.find("allgemeiner");
        ASSERT_NE(label, words.end());
        const auto amounts = words.equal_range("5.00");
        const auto amount = std::find_if(amounts.first, amounts.second, [&](const auto& w) {
            return std::abs(w.second.Y - label->second.Y) < 0.5;
        });
        ASSERT_NE(amount, amounts.second) << "line 1000's amount on the line of its label";
        // "allgemeiner" stands at column 26 of the label from column 8; the
        // amount is right-aligned in ten columns from column 58.
        EXPECT_NEAR(amount->second.X - label->second.X, (64 - 26) * 7.2, 0.5);
        EXPECT_NEAR(words.find("gemeldet.")->second.Y - header.Y, 52 * 12.0, 0.5);
    }

    ClickAt(window, kButton4);
    EXPECT_TRUE(program.Ended(30)) << "Ende ends the program";
}

TEST_F(WineProgram, EndeAfterStoringAsksFirstEscapeKeepsTheWindowAndEnterSaves)
{
    WineCompany company;
    WindowsProgram program({WindowsPathOf(company.MasterFile), QString::fromStdString(LaunchToken())});
    const QString window = WindowTitled(kWindowTitle);
    ASSERT_FALSE(window.isEmpty());
    EnterFundOne(window);
    const auto noBox = [] {
        for (int i = 0; i < 100 && !WindowTitled(kCaption, 0).isEmpty(); ++i)
            QTest::qWait(100);
        return WindowTitled(kCaption, 0).isEmpty();
    };

    KeysTo(window, "alt+e");
    const QString question = WindowTitled(kCaption, 30);
    ASSERT_FALSE(question.isEmpty()) << "Ende asks first";
    // The buttons' order is the platform's; their texts are Qt's German ones.
    const QString copied = BoxText(question);
    EXPECT_TRUE(copied.startsWith(CopiedBox(kCaption, U("Die Eingabewerte im Zwischenspeicher sind noch "
                                                                "nicht gesichert.\n\nSollen sie vor dem Beenden in "
                                                                "der Datei BNWZW.TMP gesichert werden? Bei \"Nein\" "
                                                                "gehen sie verloren."))
                                    .section(QStringLiteral("OK   \n"), 0, 0)))
        << copied.toStdString();
    for (const QString& button : {U("Ja"), U("Nein"), U("Abbrechen")})
        EXPECT_TRUE(copied.contains(button)) << button.toStdString();
    KeysTo(question, "Escape");
    ASSERT_TRUE(noBox()) << "Escape closes the question";
    EXPECT_FALSE(program.Ended(2)) << "and keeps the window";
    EXPECT_EQ(company.Names(), (QStringList{U("BNWZW.LCK"), U("STAMMD")})) << "nothing is written";

    KeysTo(window, "alt+e");
    const QString again = WindowTitled(kCaption, 30);
    ASSERT_FALSE(again.isEmpty()) << "asked again";
    KeysTo(again, "Return");
    EXPECT_TRUE(program.Ended(30)) << "Enter saves and ends";
    EXPECT_EQ(company.Read("BNWZW.TMP"), "01;87880235;5;;;;;;;;;;;;;;;5;;;\r\n\r\n\r\n\r\n");
    EXPECT_EQ(company.Names(), (QStringList{U("BNWZW.TMP"), U("STAMMD")}));
}

TEST_F(WineProgram, WithoutAPrinterTheClerkIsToldOnceTheFilesAreWritten)
{
    // No print server to ask: Wine finds no printer at all.
    WineCompany company;
    WindowsProgram program({WindowsPathOf(company.MasterFile), QString::fromStdString(LaunchToken())},
                           {QStringLiteral("CUPS_SERVER=") + QString::fromStdString(company.Dir.File("no-cupsd"))});
    const QString window = WindowTitled(kWindowTitle);
    ASSERT_FALSE(window.isEmpty());
    EnterFundOne(window);
    ClickAt(window, kButton2);
    ExpectExportFilesOfFundOne(company);
    const QString box = WindowTitled(kCaption, 30);
    ASSERT_FALSE(box.isEmpty()) << "the clerk is told";
    EXPECT_EQ(BoxText(box),
              CopiedBox(kCaption, U("Es ist kein Drucker eingerichtet. Die Dateien für Kassiro sind "
                                            "geschrieben, nur das Protokoll fehlt: Richten Sie einen Drucker ein (auch "
                                            "ein PDF-Drucker genügt) und übergeben Sie die Vorträge erneut, um es zu "
                                            "drucken.")));
    KeysTo(box, "Return");
    EXPECT_TRUE(WindowTitled(QStringLiteral("Print"), 0).isEmpty()) << "no print dialog";
    ClickAt(window, kButton4);
    EXPECT_TRUE(program.Ended(30));
}
