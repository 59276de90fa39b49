// What only Windows does to the program's files and printing: a file another
// program holds open cannot be replaced (for good, or for the moment a virus
// scanner takes), a file can carry the read-only
// attribute, paths are UTF-16 and the host passes them with backslashes, and
// pass MAX_PATH, and the data folder's lock is held by an open handle that
// lets no one delete it. (The print dialog without a printer is driven for
// real under Wine by wine_program_test.)
#include "support/CarryForwardRecords.h"
#include "support/EntrySteps.h"
#include "support/FolderLockSteps.h"
#include "support/WriteFaultTexts.h"

#include "platform/core/AnsiText.h"
#include "platform/core/FileIdentity.h"
#include "platform/core/FileOwner.h"
#include "platform/core/LockFile.h"
#include "platform/core/FileSet.h"
#include "platform/core/windows/WindowsFiles.h"
#include "print/PrintRun.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <chrono>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <qt_windows.h>
#include <thread>

namespace {

// Fund 07 stored with 5 on line 1000 and the balance 5, the others not stored.
const std::string kStore = "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n\r\n\r\n";

// The path as Windows' own wide calls take it.
std::wstring WideName(const std::string& path)
{
    return QDir::toNativeSeparators(QString::fromStdString(path)).toStdWString();
}

// Holds a file open as an editor or a spreadsheet does: others may read it,
// but not write, delete or replace it.
class HeldOpen {
public:
    explicit HeldOpen(const std::string& path)
        : handle_(CreateFileW(WideName(path).c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldOpen()
    {
        if (handle_ != INVALID_HANDLE_VALUE)
            CloseHandle(handle_);
    }
    HeldOpen(const HeldOpen&) = delete;
    HeldOpen& operator=(const HeldOpen&) = delete;
    bool Holds() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

void SetReadOnly(const std::string& path, bool readOnly)
{
    ASSERT_TRUE(SetFileAttributesW(WideName(path).c_str(), readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL));
}

enum class Press { SaveButton, TransferButton };

struct Row {
    const char* What;
    Press Button;
    const char* Failing; // the file the message names, the one held or read-only
    std::map<std::string, std::string> Before;
    std::map<std::string, std::string> After; // besides STAMMD and the lock
};

// Starts the window on the small company, turns the failing file against it,
// presses the button and checks the one message and the files.
using Fault = std::function<void(const std::string& failing, const std::function<void()>& press)>;

void Check(const Row& row, const char* advice, const Fault& fault)
{
    SCOPED_TRACE(row.What);
    PrintDialogRecorder printDialog;
    FormDriver run(SmallCompany(), kStore);
    const FormControls& controls = ControlsOf(*run.Form);
    ASSERT_FALSE(run.Form->StartupRefused());
    for (const auto& [name, bytes] : row.Before)
        run.Dir.Write(name, bytes);
    // The window holds the store as it was loaded; storing fund 01 changes it.
    SelectFund(run, "01");
    run.Click(controls.Button1);

    QPushButton* button = row.Button == Press::SaveButton ? controls.EndeButton : controls.Button2;
    fault(run.Dir.File(row.Failing), [&] { run.Click(button); });

    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    // An export file that cannot be replaced keeps all three from being written.
    const bool exportFile = std::string(row.Failing) != "BNWZW.TMP";
    EXPECT_EQ(run.Messages.Messages()[0].Text,
              WriteFaultMessage(run.Dir.File(row.Failing), advice) + (exportFile ? kExportSetNotWritten212 : QString()));
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_EQ(printDialog.Asked(), 0) << "nothing is printed";
    for (const auto& [name, bytes] : row.After)
        EXPECT_EQ(run.Dir.Read(name), bytes) << name;
    std::map<std::string, std::string> files = row.After;
    files["BNWZW.LCK"];
    files["STAMMD"];
    std::string listing;
    for (const auto& file : files)
        listing += (listing.empty() ? "" : " ") + file.first;
    EXPECT_EQ(run.Dir.Listing(), listing) << "no temporary file is left";
}

const std::string kStoredBoth = "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n\r\n01;11111111;;;;;;;;;;;;;;;;;;;\r\n";

const Row kRows[] = {
    {"save button", Press::SaveButton, "BNWZW.TMP", {}, {{"BNWZW.TMP", kStore}}},
    {"transfer, the store file", Press::TransferButton, "BNWZW.TMP", {{"BNW-212", "alt W\r\n"}},
     {{"BNWZW.TMP", kStore}, {"BNW-212", "alt W\r\n"}}},
    {"transfer, the BNW- file", Press::TransferButton, "BNW-212", {{"BNW-212", "alt W\r\n"}, {"BNS-212", "alt S\r\n"}},
     {{"BNWZW.TMP", kStoredBoth}, {"BNW-212", "alt W\r\n"}, {"BNS-212", "alt S\r\n"}}},
    // Found before the BNW- file is replaced, not by the rename after it.
    {"transfer, the BNS- file", Press::TransferButton, "BNS-212",
     {{"BNW-212", "alt W\r\n"}, {"BNS-212", "alt S\r\n"}, {"BNV-212", "alt V\r\n"}},
     {{"BNWZW.TMP", kStoredBoth}, {"BNW-212", "alt W\r\n"}, {"BNS-212", "alt S\r\n"}, {"BNV-212", "alt V\r\n"}}},
};

// The refusal when a copy of the program holds the folder %1.
const QString kSecondCopy =
    U("Das Programm ist für den Ordner %1 bereits geöffnet.\n\nArbeiten Sie in dem schon geöffneten Fenster weiter, "
      "oder beenden Sie es, bevor Sie das Programm erneut aufrufen. Nur wenn sicher ist, dass kein Programm mehr "
      "mit dem Ordner arbeitet, löschen Sie die Sperrdatei %1BNWZW.LCK und rufen Sie das Programm erneut auf.");

// The export file of kStore: one record of fund 07, with 5 on line 1000
// and the balance or with every amount zero.
std::string ExportFile07(bool withAmounts)
{
    AmountSlots slots;
    slots.fill(ZeroField);
    if (withAmounts)
        slots[0] = slots[22] = "+00000000500"; // line 1000 and the balance
    return LongRecord("07", "12345678", "87654321", slots, ZeroField, "Demo GmbH" + Blanks(21)) + "\r\n";
}

} // namespace

TEST(WindowsWriteFault, AFileAnotherProgramHoldsOpenIsNamedAndKeepsItsBytes)
{
    for (const Row& row : kRows) {
        Check(row, "Ein anderes Programm hat sie geöffnet. Schließen Sie die Datei dort und versuchen Sie es erneut.",
              [](const std::string& failing, const std::function<void()>& press) {
                  HeldOpen held(failing);
                  ASSERT_TRUE(held.Holds());
                  press();
              });
    }
}

// A virus scanner, the search indexer or a sync client opens a freshly
// written file for a moment without letting it be replaced: the program waits
// that out and writes every file.
TEST(WindowsWriteFault, AFileHeldForAMomentIsReplacedAfterAll)
{
    const std::string zero = ExportFile07(false);
    const std::string carryForward = ExportFile07(true);
    for (const char* heldFile : {"BNWZW.TMP", "BNW-212", "BNV-212"}) {
        SCOPED_TRACE(heldFile);
        PrintDialogRecorder printDialog;
        FormDriver run(SmallCompany(), kStore);
        ASSERT_FALSE(run.Form->StartupRefused());
        for (const char* name : {"BNW-212", "BNS-212", "BNV-212"})
            run.Dir.Write(name, "alt\r\n");
        auto held = std::make_unique<HeldOpen>(run.Dir.File(heldFile));
        ASSERT_TRUE(held->Holds());
        std::thread letGo([&held] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            held.reset();
        });
        run.Click(ControlsOf(*run.Form).Button2);
        letGo.join();

        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_EQ(printDialog.Asked(), 1);
        EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), kStore);
        EXPECT_EQ(run.Dir.Read("BNW-212"), carryForward);
        EXPECT_EQ(run.Dir.Read("BNS-212"), zero);
        EXPECT_EQ(run.Dir.Read("BNV-212"), zero);
        EXPECT_EQ(run.Dir.Listing(), "BNS-212 BNV-212 BNW-212 BNWZW.LCK BNWZW.TMP STAMMD");
    }
}

// A transfer cut short after its BNW- file; at the next start a spreadsheet
// holds the BNV- file open. That start replaces nothing, not even the BNS-
// file before it, and keeps the set waiting; the start after it, with the
// file let go, finishes it.
TEST(WindowsWriteFault, AnExportFileHeldOpenAtStartKeepsItsSetWaitingForTheNextStart)
{
    TempDir dir;
    SmallCompany().WriteTo(dir.File("STAMMD"));
    dir.Write("BNWZW.TMP", kStore);
    for (const char* name : {"BNW-212", "BNS-212", "BNV-212"})
        dir.Write(name, "alt\r\n");
    const QStringList arguments = {QString::fromStdString(dir.File("STAMMD")), QString::fromStdString(LaunchToken())};
    {
        PrintDialogRecorder printDialog;
        FormDriver run(arguments);
        ASSERT_FALSE(run.Form->StartupRefused());
        SetFileSetInterruption([](std::size_t done) { return done == 1; });
        run.Click(ControlsOf(*run.Form).Button2);
        SetFileSetInterruption({});
    }
    {
        HeldOpen held(dir.File("BNV-212"));
        ASSERT_TRUE(held.Holds());
        PrintDialogRecorder printDialog;
        FormDriver next(arguments);
        ASSERT_FALSE(next.Form->StartupRefused());
        ASSERT_EQ(next.Messages.Messages().size(), 1u);
        EXPECT_EQ(next.Messages.Messages()[0].Text,
                  WriteFaultMessage(dir.File("BNV-212"), "Ein anderes Programm hat sie geöffnet. Schließen Sie die "
                                                         "Datei dort und versuchen Sie es erneut.") +
                      U("\n\nEine frühere Übergabe an Kassiro ist deshalb noch nicht abgeschlossen: ihre Datei "
                        "BNV-212 wurde noch nicht ersetzt. Der nächste Start von Saldivo ersetzt sie und schließt "
                        "die Übergabe ab."));
        EXPECT_EQ(next.Messages.Messages()[0].Caption, kCaption);
        EXPECT_EQ(dir.Read("BNW-212"), ExportFile07(true));
        EXPECT_EQ(dir.Read("BNS-212"), "alt\r\n");
        EXPECT_EQ(dir.Read("BNV-212"), "alt\r\n");
        const QRegularExpression waiting("^BNS-212 BNS-212\\.~saldivo-[0-9a-f]{12} BNV-212 "
                                          "BNV-212\\.~saldivo-[0-9a-f]{12} BNW-212 BNWZW.LCK BNWZW.TMP STAMMD "
                                          "~saldivo-satz$");
        EXPECT_TRUE(waiting.match(QString::fromStdString(dir.Listing())).hasMatch()) << dir.Listing();
    }
    PrintDialogRecorder printDialog;
    FormDriver last(arguments);
    EXPECT_TRUE(last.Messages.Messages().empty());
    EXPECT_EQ(dir.Listing(), "BNS-212 BNV-212 BNW-212 BNWZW.LCK BNWZW.TMP STAMMD");
    EXPECT_EQ(dir.Read("BNW-212"), ExportFile07(true));
    EXPECT_EQ(dir.Read("BNS-212"), ExportFile07(false));
    EXPECT_EQ(dir.Read("BNV-212"), ExportFile07(false));
}

TEST(WindowsWriteFault, AFileMarkedReadOnlyIsNamedAndKeepsItsBytes)
{
    for (const Row& row : kRows) {
        Check(row,
              "Die Datei ist schreibgeschützt: Ihnen fehlt das Recht, sie zu ändern. Heben Sie den Schreibschutz der "
              "Datei auf oder lassen Sie sich das Schreibrecht für die Datei geben und versuchen Sie es erneut.",
              [](const std::string& failing, const std::function<void()>& press) {
                  SetReadOnly(failing, true);
                  press();
                  SetReadOnly(failing, false);
              });
    }
}

TEST(WindowsWriteFault, TheSystemsErrorCodeTellsTheRest)
{
    const struct {
        const char* What;
        WindowsFileState State;
        WriteFault Fault;
    } cases[] = {
        {"disk full", {ERROR_DISK_FULL}, WriteFault::DiskFull},
        {"disk full at the handle", {ERROR_HANDLE_DISK_FULL}, WriteFault::DiskFull},
        {"sharing violation", {ERROR_SHARING_VIOLATION}, WriteFault::HeldByAnotherProgram},
        {"lock violation", {ERROR_LOCK_VIOLATION}, WriteFault::HeldByAnotherProgram},
        {"folder denied", {ERROR_ACCESS_DENIED}, WriteFault::NoPermission},
        {"write-protected medium", {ERROR_WRITE_PROTECT}, WriteFault::ReadOnlyFileSystem},
        {"path gone", {ERROR_PATH_NOT_FOUND}, WriteFault::Other},
        {"name too long", {ERROR_FILENAME_EXCED_RANGE}, WriteFault::PathTooLong},
        {"path too long, its folder there", {ERROR_PATH_NOT_FOUND, false, false, false, true}, WriteFault::PathTooLong},
        {"denied, and the file is held", {ERROR_ACCESS_DENIED, false, false, true}, WriteFault::HeldByAnotherProgram},
        {"denied, and the file is read-only", {ERROR_ACCESS_DENIED, false, true, false}, WriteFault::ReadOnlyFile},
        {"a folder of the file's name", {ERROR_ACCESS_DENIED, true, false, false}, WriteFault::FolderInTheWay},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(WindowsWriteFaultOf(c.State), c.Fault);
    }
}

TEST(WindowsPaths, APathBeyondMaxPathIsToldFromAFolderThatIsMissing)
{
    // A folder whose path passes MAX_PATH, made through the \\?\ form that
    // has no such limit.
    TempDir dir;
    std::wstring folder = WideName(dir.Path());
    if (!folder.ends_with(L'\\'))
        folder += L'\\';
    while (folder.size() < MAX_PATH + 20) {
        folder += std::wstring(100, L'a') + L'\\';
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr));
    }
    const QString deep = QString::fromStdWString(folder);
    EXPECT_TRUE(IsPathTooLong(deep + U("BNWZW.LCK"), ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(IsPathTooLong(deep + U("fehlt\\BNWZW.LCK"), ERROR_PATH_NOT_FOUND)) << "its folder is missing";
    EXPECT_FALSE(IsPathTooLong(deep + U("BNWZW.LCK"), ERROR_ACCESS_DENIED));
    EXPECT_FALSE(IsPathTooLong(QString::fromStdWString(WideName(dir.File("fehlt\\BNWZW.LCK"))), ERROR_PATH_NOT_FOUND))
        << "a short path";
    EXPECT_TRUE(IsPathTooLong(QString::fromStdWString(WideName(dir.File("BNWZW.LCK"))), ERROR_FILENAME_EXCED_RANGE));
}

namespace {

// Sets the current folder for the lifetime of the object.
class CurrentFolder {
public:
    explicit CurrentFolder(const wchar_t* folder)
    {
        const DWORD size = GetCurrentDirectoryW(0, nullptr);
        before_.resize(size);
        before_.resize(GetCurrentDirectoryW(size, before_.data()));
        set_ = SetCurrentDirectoryW(folder) != 0;
    }
    ~CurrentFolder() { SetCurrentDirectoryW(before_.c_str()); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;
    bool Set() const { return set_; }

private:
    std::wstring before_;
    bool set_ = false;
};

} // namespace

TEST(WindowsPaths, ThePathGivenToTheSystemIsMadeWholeInItsExtendedLengthForm)
{
    // Wine's own folder, there in every prefix.
    CurrentFolder current(L"C:\\windows");
    ASSERT_TRUE(current.Set());
    const struct {
        const wchar_t* Given;
        const wchar_t* Extended;
    } cases[] = {
        {L"C:\\Daten\\Firma\\STAMMD", L"\\\\?\\C:\\Daten\\Firma\\STAMMD"},
        {L"\\\\server\\share\\Daten\\STAMMD", L"\\\\?\\UNC\\server\\share\\Daten\\STAMMD"},
        {L"\\\\?\\C:\\Daten\\STAMMD", L"\\\\?\\C:\\Daten\\STAMMD"},
        // Taken literally: not resolved, as the system takes it.
        {L"\\\\?\\C:\\Daten\\..\\STAMMD", L"\\\\?\\C:\\Daten\\..\\STAMMD"},
        {L"\\\\?\\UNC\\server\\share\\STAMMD", L"\\\\?\\UNC\\server\\share\\STAMMD"},
        {L"\\\\.\\C:\\Daten\\STAMMD", L"\\\\.\\C:\\Daten\\STAMMD"},
        {L"\\\\.\\COM1", L"\\\\.\\COM1"},
        {L"C:/Daten/Firma/STAMMD", L"\\\\?\\C:\\Daten\\Firma\\STAMMD"},
        {L"//server/share/Daten/STAMMD", L"\\\\?\\UNC\\server\\share\\Daten\\STAMMD"},
        {L"C:\\Daten/Firma\\STAMMD", L"\\\\?\\C:\\Daten\\Firma\\STAMMD"},
        {L"C:\\Daten\\Alt\\..\\Firma\\.\\STAMMD", L"\\\\?\\C:\\Daten\\Firma\\STAMMD"},
        {L"C:\\..\\Daten\\STAMMD", L"\\\\?\\C:\\Daten\\STAMMD"},
        {L"C:\\Daten\\\\Firma\\STAMMD", L"\\\\?\\C:\\Daten\\Firma\\STAMMD"},
        {L"C:\\Daten\\Firma\\", L"\\\\?\\C:\\Daten\\Firma\\"},
        {L"C:\\Daten\\Firma\\..\\", L"\\\\?\\C:\\Daten\\"},
        {L"C:\\", L"\\\\?\\C:\\"},
        {L"Firma\\STAMMD", L"\\\\?\\C:\\windows\\Firma\\STAMMD"},
        {L".\\Firma\\STAMMD", L"\\\\?\\C:\\windows\\Firma\\STAMMD"},
        {L"..\\Daten\\STAMMD", L"\\\\?\\C:\\Daten\\STAMMD"},
        {L"STAMMD", L"\\\\?\\C:\\windows\\STAMMD"},
        {L"\\Daten\\STAMMD", L"\\\\?\\C:\\Daten\\STAMMD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(QString::fromWCharArray(c.Given).toStdString());
        EXPECT_EQ(ExtendedLengthPath(c.Given), c.Extended);
    }
}

TEST(WindowsPaths, OnlyAPathAtTheLimitTakesTheExtendedLengthForm)
{
    CurrentFolder current(L"C:\\windows");
    ASSERT_TRUE(current.Set());
    // The limit is that of a folder, MAX_PATH - 12 = 248, below the 260 of a
    // file: C:\ and 244 letters are 247 characters, one more are 248.
    const std::wstring name244(244, L'a');
    const std::wstring name245(245, L'a');
    // C:\windows\ and 237 letters are 248 characters.
    const std::wstring name236(236, L'a');
    const std::wstring name237(237, L'a');
    const struct {
        const char* What;
        std::wstring Given;
        std::wstring Passed;
    } cases[] = {
        {"short, as given", L"C:/Daten/../STAMMD", L"C:/Daten/../STAMMD"},
        {"short UNC, as given", L"\\\\server\\share\\STAMMD", L"\\\\server\\share\\STAMMD"},
        {"relative and short, as given", L"STAMMD", L"STAMMD"},
        {"one below the limit", L"C:\\" + name244, L"C:\\" + name244},
        {"at the limit", L"C:\\" + name245, L"\\\\?\\C:\\" + name245},
        {"at the limit with slashes", L"C:/" + name245, L"\\\\?\\C:\\" + name245},
        {"beyond MAX_PATH", L"C:\\" + name245 + L"\\" + name245, L"\\\\?\\C:\\" + name245 + L"\\" + name245},
        {"UNC beyond", L"\\\\server\\share\\" + name245, L"\\\\?\\UNC\\server\\share\\" + name245},
        {"short once resolved", L"C:\\Daten\\" + name245 + L"\\..\\STAMMD", L"C:\\Daten\\" + name245 + L"\\..\\STAMMD"},
        {"relative, below the limit in full", name236, name236},
        {"relative, at the limit in full", name237, L"\\\\?\\C:\\windows\\" + name237},
        {"already extended", L"\\\\?\\C:\\STAMMD", L"\\\\?\\C:\\STAMMD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(SystemPath(c.Given), c.Passed);
    }
    EXPECT_EQ(SystemPath(U("C:/Daten/STAMMD")), L"C:\\Daten\\STAMMD") << "Windows' separators, as before";
}

// A company folder deep in a file server's tree: the lock and the replaced
// files pass MAX_PATH, and the messages name them as the host does.
TEST(WindowsPaths, ADataFolderBeyondMaxPathIsLockedAndItsFilesReplaced)
{
    TempDir dir;
    std::wstring folder = WideName(dir.Path());
    if (!folder.ends_with(L'\\'))
        folder += L'\\';
    while (folder.size() <= MAX_PATH) {
        folder += std::wstring(60, L'b') + L'\\';
        ASSERT_TRUE(CreateDirectoryW((L"\\\\?\\" + folder).c_str(), nullptr));
    }
    const QString deep = QString::fromStdWString(folder);
    const std::string deepPath = deep.toStdString();
    SmallCompany().WriteTo(deepPath + "STAMMD");
    WriteFileBytes(deepPath + "BNWZW.TMP", kStore);
    for (const char* name : {"BNW-212", "BNS-212", "BNV-212"})
        WriteFileBytes(deepPath + name, "alt\r\n");
    const QStringList arguments{deep + U("STAMMD"), QString::fromStdString(LaunchToken())};
    {
        PrintDialogRecorder printDialog;
        FormDriver run(arguments);
        const FormControls& controls = ControlsOf(*run.Form);
        ASSERT_FALSE(run.Form->StartupRefused());
        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_EQ(controls.Label4->text(), U("Stammdatendatei ") + deep + U("STAMMD"));
        EXPECT_EQ(FoundLockFile(deepPath + "BNWZW.LCK").Found(), FoundLockFile::State::Held);

        // A file another program holds: named as the host names it.
        const HANDLE held = CreateFileW((L"\\\\?\\" + folder + L"BNW-212").c_str(), GENERIC_READ, FILE_SHARE_READ,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        run.Click(controls.Button2);
        CloseHandle(held);
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text,
                  WriteFaultMessage(deepPath + "BNW-212", "Ein anderes Programm hat sie geöffnet. Schließen Sie die "
                                                          "Datei dort und versuchen Sie es erneut.") +
                      kExportSetNotWritten212);
        EXPECT_FALSE(run.Messages.Messages()[0].Text.contains(U("\\\\?\\")));
        EXPECT_EQ(ReadFileBytes(deepPath + "BNW-212"), "alt\r\n");
        EXPECT_EQ(printDialog.Asked(), 0);

        run.Click(controls.Button2);
        EXPECT_EQ(run.Messages.Messages().size(), 1u) << "no further message";
        EXPECT_EQ(printDialog.Asked(), 1);
        EXPECT_EQ(ReadFileBytes(deepPath + "BNWZW.TMP"), kStore);
        EXPECT_EQ(ReadFileBytes(deepPath + "BNW-212"), ExportFile07(true));
        EXPECT_EQ(ReadFileBytes(deepPath + "BNS-212"), ExportFile07(false));
        EXPECT_EQ(ReadFileBytes(deepPath + "BNV-212"), ExportFile07(false));
        EXPECT_EQ(QDir(deep).entryList(QDir::Files, QDir::Name),
                  (QStringList{U("BNS-212"), U("BNV-212"), U("BNW-212"), U("BNWZW.LCK"), U("BNWZW.TMP"), U("STAMMD")}));
    }
    EXPECT_FALSE(QFileInfo::exists(deep + U("BNWZW.LCK"))) << "let go at the end";

    // A copy that holds the folder, writing its lines: the next one is
    // refused, naming the folder as the host does.
    const HANDLE lock = CreateFileW((L"\\\\?\\" + folder + L"BNWZW.LCK").c_str(), GENERIC_READ | GENERIC_WRITE,
                                    FILE_SHARE_READ, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(lock, INVALID_HANDLE_VALUE);
    {
        FormDriver second(arguments);
        ExpectRefused(second, QString(kSecondCopy).replace(U("%1"), deep));
    }
    CloseHandle(lock);
}

namespace {

// A process that runs and is no copy of the program: this test program,
// started suspended, so that it does nothing while it lives.
class OtherProcess {
public:
    OtherProcess()
    {
        const std::wstring program = QDir::toNativeSeparators(QCoreApplication::applicationFilePath()).toStdWString();
        std::wstring commandLine = L"\"" + program + L"\" --gtest_list_tests";
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, CREATE_SUSPENDED, nullptr,
                            nullptr, &startup, &info_))
            info_ = {};
    }
    ~OtherProcess() { End(); }
    OtherProcess(const OtherProcess&) = delete;
    OtherProcess& operator=(const OtherProcess&) = delete;

    bool Runs() const { return info_.hProcess != nullptr; }
    unsigned long Pid() const { return info_.dwProcessId; }
    // Hands the file's handle over to the process: it holds the file from now on.
    bool TakeOver(HANDLE file)
    {
        HANDLE theirs = nullptr;
        return DuplicateHandle(GetCurrentProcess(), file, info_.hProcess, &theirs, 0, FALSE,
                               DUPLICATE_SAME_ACCESS | DUPLICATE_CLOSE_SOURCE) != 0;
    }
    // Ends it as a crash ends a copy: the system closes its handles.
    void End()
    {
        if (!Runs())
            return;
        TerminateProcess(info_.hProcess, 1);
        WaitForSingleObject(info_.hProcess, 10000);
        CloseHandle(info_.hThread);
        CloseHandle(info_.hProcess);
        info_ = {};
    }

private:
    PROCESS_INFORMATION info_{};
};

// Makes the lock file as a copy of the program does: others may read it,
// but neither write nor delete it while the handle is open.
HANDLE HoldAsACopy(const std::string& path, const std::string& bytes)
{
    const HANDLE file = CreateFileW(WideName(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                    CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    DWORD written = 0;
    if (file != INVALID_HANDLE_VALUE)
        WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    return file;
}

// The lines of a lock of this computer, made in this boot, naming the process and program.
std::string LockOfThisComputer(unsigned long pid, const QString& program)
{
    return std::to_string(pid) + "\n" + program.toStdString() + "\n" + ThisComputerInALock().toStdString() + "\n" +
           QSysInfo::machineUniqueId().toStdString() + "\n" + QSysInfo::bootUniqueId().toStdString() + "\n";
}

void SetWrittenSecondsAgo(const std::string& path, int seconds)
{
    const HANDLE file = CreateFileW(WideName(path).c_str(), FILE_WRITE_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    FILETIME now{};
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time{};
    time.LowPart = now.dwLowDateTime;
    time.HighPart = now.dwHighDateTime;
    time.QuadPart -= static_cast<ULONGLONG>(seconds) * 10'000'000ULL;
    FILETIME then{};
    then.dwLowDateTime = time.LowPart;
    then.dwHighDateTime = time.HighPart;
    EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &then));
    CloseHandle(file);
}

} // namespace

TEST(WindowsFolderLock, TheOpenHandleNotTheProcessIdTellsWhetherACopyHoldsTheFolder)
{
    // Wine gives the id of a copy that crashed to the next program it starts.
    OtherProcess running;
    ASSERT_TRUE(running.Runs());
    const QString runningProgram = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    enum class Hold { None, ThisProcess, OtherProcess };
    struct Row {
        const char* what;
        std::string lock; // with the holding process's id where another process holds it
        Hold hold;
        int age; // seconds since it was written
        bool opens;
    };
    const Row rows[] = {
        {"a copy that runs in another process", {}, Hold::OtherProcess, 0, false},
        {"a copy writing its lines", "", Hold::ThisProcess, 0, false},
        {"a copy that has run for a day", LockOfThisComputer(GetCurrentProcessId(), U("saldivo")), Hold::ThisProcess,
         24 * 3600, false},
        {"a lock naming a process that runs, another program", LockOfThisComputer(running.Pid(), runningProgram),
         Hold::None, 0, true},
        {"a lock left empty long ago", "", Hold::None, 60, true},
        {"a lock without lines, just made", "", Hold::None, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        Company().WriteTo(dir.File("STAMMD"));
        const std::string lockFile = dir.File("BNWZW.LCK");
        std::optional<OtherProcess> holder;
        std::string lock = row.lock;
        if (row.hold == Hold::OtherProcess) {
            holder.emplace();
            ASSERT_TRUE(holder->Runs());
            lock = LockOfThisComputer(holder->Pid(), U("saldivo"));
        }
        HANDLE file = INVALID_HANDLE_VALUE;
        if (row.hold == Hold::None) {
            dir.Write("BNWZW.LCK", lock);
        } else {
            file = HoldAsACopy(lockFile, lock);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
        }
        SetWrittenSecondsAgo(lockFile, row.age);
        if (holder) {
            ASSERT_TRUE(holder->TakeOver(file));
            file = INVALID_HANDLE_VALUE;
        }
        {
            FormDriver run(ArgumentsFor(dir));
            if (!row.opens) {
                ExpectRefused(run, QString(kSecondCopy).replace(U("%1"), Q(dir.Path())));
                EXPECT_EQ(dir.Read("BNWZW.LCK"), lock) << "the lock stays as it was";
            } else {
                ASSERT_FALSE(run.Form->StartupRefused());
                EXPECT_TRUE(run.Messages.Messages().empty());
                const std::string taken = dir.Read("BNWZW.LCK");
                EXPECT_EQ(taken.substr(0, taken.find('\n')), std::to_string(GetCurrentProcessId()));
                const FoundLockFile look(lockFile);
                EXPECT_EQ(look.Found(), FoundLockFile::State::Held) << "held from the moment it was made";
            }
        }
        if (file != INVALID_HANDLE_VALUE)
            CloseHandle(file);
        EXPECT_EQ(dir.Listing(), row.opens ? "STAMMD" : "BNWZW.LCK STAMMD");
    }
}

TEST(WindowsFolderLock, ALockHeldByACopyThatCrashedIsTakenOver)
{
    TempDir dir;
    Company().WriteTo(dir.File("STAMMD"));
    OtherProcess crashing;
    ASSERT_TRUE(crashing.Runs());
    const HANDLE file = HoldAsACopy(dir.File("BNWZW.LCK"), LockOfThisComputer(crashing.Pid(), U("saldivo")));
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    ASSERT_TRUE(crashing.TakeOver(file));
    {
        FormDriver run(ArgumentsFor(dir));
        ASSERT_TRUE(run.Form->StartupRefused()) << "held while the copy runs";
    }
    // The system closes the handles of a process that crashes.
    crashing.End();
    {
        FormDriver run(ArgumentsFor(dir));
        ASSERT_FALSE(run.Form->StartupRefused());
        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_EQ(dir.Listing(), "BNWZW.LCK STAMMD");
    }
    EXPECT_EQ(dir.Listing(), "STAMMD");
}

TEST(WindowsPaths, AFolderNamedBeyondTheAnsiCodePageWorksWithTheHostsBackslashes)
{
    // As the host calls the program: C:\...\Łódź Bäckerei\STAMMD.
    TempDir dir;
    const QString folder = QDir::toNativeSeparators(QString::fromStdString(dir.Path())) + U("Łódź Bäckerei\\");
    ASSERT_TRUE(QDir().mkdir(folder));
    SmallCompany().WriteTo((folder + U("STAMMD")).toStdString());
    FormDriver run(QStringList{folder + U("STAMMD"), QString::fromStdString(LaunchToken())});
    const FormControls& controls = ControlsOf(*run.Form);
    ASSERT_FALSE(run.Form->StartupRefused());
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(controls.Label4->text(),
              U("Stammdatendatei ") + QDir::toNativeSeparators(QString::fromStdString(dir.Path())) +
                  U("Łódź Bäckerei\\STAMMD"));

    PrintDialogRecorder cancel;
    SelectFund(run, "07");
    run.Click(controls.Button1);
    run.Click(controls.Button2);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(cancel.Asked(), 1);
    EXPECT_EQ(ReadFileBytes((folder + U("BNWZW.TMP")).toStdString()), "07;87654321;;;;;;;;;;;;;;;;;;;\r\n\r\n\r\n");
    EXPECT_EQ(QDir(folder).entryList(QDir::Files, QDir::Name),
              (QStringList{U("BNS-212"), U("BNV-212"), U("BNW-212"), U("BNWZW.LCK"), U("BNWZW.TMP"), U("STAMMD")}));
    EXPECT_EQ(cancel.Proposed(), "") << "Windows' own dialog takes no file";
}

TEST(WindowsFileIdentity, AHardLinkIsTheSameFileAndNoPlaceForThePdf)
{
    // A second name of the master data file and of the store file, as
    // "mklink /H" makes it: the same file id on the same volume.
    TempDir dir;
    SmallCompany().WriteTo(dir.File("STAMMD"));
    dir.Write("BNWZW.TMP", kStore);
    dir.Write("anderes.pdf", "alt");
    ASSERT_TRUE(CreateHardLinkW(WideName(dir.File("stammdaten.pdf")).c_str(), WideName(dir.File("STAMMD")).c_str(),
                                nullptr));
    TempDir elsewhere;
    ASSERT_TRUE(CreateHardLinkW(WideName(elsewhere.File("zwischenspeicher.pdf")).c_str(),
                                WideName(dir.File("BNWZW.TMP")).c_str(), nullptr));
    struct Case {
        const char* what;
        std::string first;
        std::string second;
        bool same;
    };
    const Case cases[] = {
        {"a file and itself", dir.File("STAMMD"), dir.File("STAMMD"), true},
        {"a hard link and its file", dir.File("stammdaten.pdf"), dir.File("STAMMD"), true},
        {"a hard link in another folder", elsewhere.File("zwischenspeicher.pdf"), dir.File("BNWZW.TMP"), true},
        {"the file with the host's backslashes", QDir::toNativeSeparators(QString::fromStdString(dir.File("STAMMD")))
                                                     .toStdString(),
         dir.File("stammdaten.pdf"), true},
        {"two files", dir.File("anderes.pdf"), dir.File("STAMMD"), false},
        {"a missing file", dir.File("fehlt.pdf"), dir.File("STAMMD"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(IsSameFile(c.first, c.second), c.same);
        EXPECT_EQ(IsSameFile(c.second, c.first), c.same);
    }

    const QString own = U(" kann das Protokoll nicht aufnehmen: sie gehört zu den Daten des Programms oder ist die "
                          "Stammdatendatei und bleibt, wie sie ist.");
    for (const std::string& target : {dir.File("stammdaten.pdf"), elsewhere.File("zwischenspeicher.pdf")}) {
        SCOPED_TRACE(target);
        const std::optional<QString> refusal = PrintTargetRefusal(target, dir.Path(), dir.File("STAMMD"));
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(*refusal, U("Die Datei ") + QString::fromStdString(target) + own);
    }
    EXPECT_EQ(PrintTargetRefusal(dir.File("anderes.pdf"), dir.Path(), dir.File("STAMMD")), std::nullopt);
    EXPECT_EQ(ReadFileBytes(dir.File("BNWZW.TMP")), kStore);
}

// Windows looks names up ignoring case: a name typed in small letters is the
// program's file of that name, whether the file is there yet or not, and
// whatever case the data folder is spelled in.
TEST(WindowsFileNames, ANameInAnotherCaseIsTheProgramsFileAndNoPlaceForThePdf)
{
    TempDir dir;
    SmallCompany().WriteTo(dir.File("STAMMD"));
    dir.Write("BNWZW.TMP", kStore);
    const QString capitalFolder = QString::fromStdString(dir.Path()).toUpper();
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(dir.File("unten"))));
    const struct {
        const char* What;
        std::string Target;
        bool Refused;
    } cases[] = {
        {"the kept copy of the store file, not there yet", dir.File("bnwzw.alt"), true},
        {"the store file", dir.File("Bnwzw.Tmp"), true},
        {"the lock, not there yet", dir.File("bnwzw.lck"), true},
        {"next month's export file, not there yet", dir.File("bnw-312"), true},
        {"an export file of another kind and year", dir.File("Bns-1111"), true},
        {"the master data file", dir.File("stammd"), true},
        {"the kept copy in the folder spelled in capitals", (capitalFolder + U("bnwzw.alt")).toStdString(), true},
        // Windows drops dots and blanks at the end of a name, and "::$DATA"
        // is the file's own data.
        {"the kept copy with a dot at the end", dir.File("BNWZW.ALT."), true},
        {"the kept copy with a blank at the end", dir.File("bnwzw.alt "), true},
        {"the kept copy's data stream", dir.File("BNWZW.ALT::$DATA"), true},
        {"the record of a set in capitals", dir.File("~SALDIVO-SATZ"), true},
        {"a temporary in capitals", dir.File("BNW-212.~SALDIVO-0123456789AB"), true},
        {"the kept copy through a folder and back", dir.File("unten\\..\\bnwzw.alt"), true},
        {"an export file through a folder and back", dir.File("unten/../BNS-1111"), true},
        {"a new name through a folder and back", dir.File("unten\\..\\vortraege-02-2012.pdf"), false},
        {"a new name", dir.File("vortraege-02-2012.pdf"), false},
        {"an export file's name with a letter more", dir.File("bnw-312a"), false},
    };
    const QString own = U(" kann das Protokoll nicht aufnehmen: sie gehört zu den Daten des Programms oder ist die "
                          "Stammdatendatei und bleibt, wie sie ist.");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::optional<QString> refusal = PrintTargetRefusal(c.Target, dir.Path(), dir.File("STAMMD"));
        if (c.Refused) {
            ASSERT_TRUE(refusal.has_value());
            EXPECT_EQ(*refusal, U("Die Datei ") + QString::fromStdString(c.Target) + own);
        } else {
            EXPECT_EQ(refusal, std::nullopt);
        }
    }
    EXPECT_EQ(dir.Listing(), "BNWZW.TMP STAMMD unten") << "the check writes nothing";
}
