// Writing the store file and the export files when the disk says no: a
// read-only folder, a folder in the way of the file, a full disk, a read-only
// file system. Each time a message names the file and tells why and what to
// do, nothing is printed, the files written before it stay, and every file
// that was there before is unchanged byte for byte.
#include "support/Caption.h"
#include "support/CarryForwardRecords.h"
#include "support/FileFaults.h"
#include "support/FormDriver.h"
#include "support/WriteFaultTexts.h"

#include "platform/core/FileSet.h"
#include "platform/ui/PrintDialog.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <optional>

namespace {

const std::string kName30 = "Demo GmbH" + Blanks(21);

// Billing month 0312 (export files named 212, long layout), company 12345678
// "Demo GmbH", six funds 01 to 06. Their six records fill more than one page
// of a file system (4224 bytes), their store lines less than one.
MasterDataBuilder SixFunds()
{
    MasterDataBuilder m;
    for (int k = 1; k <= 6; ++k) {
        const std::string digit = std::to_string(k);
        m.Fund(k - 1, "0" + digit, "KK" + digit, "Krankenkasse " + digit, std::string(8, digit[0]));
    }
    return m;
}

// Fund 01 holds 5 on line 1000 and the balance 5; the others hold empty amounts.
const std::string kStore = "01;11111111;5;;;;;;;;;;;;;;;5;;;\r\n"
                           "02;22222222;;;;;;;;;;;;;;;;;;;\r\n"
                           "03;33333333;;;;;;;;;;;;;;;;;;;\r\n"
                           "04;44444444;;;;;;;;;;;;;;;;;;;\r\n"
                           "05;55555555;;;;;;;;;;;;;;;;;;;\r\n"
                           "06;66666666;;;;;;;;;;;;;;;;;;;\r\n";

std::string Records(bool withAmounts)
{
    std::string file;
    for (int k = 1; k <= 6; ++k) {
        AmountSlots slots;
        slots.fill(ZeroField);
        if (k == 1 && withAmounts)
            slots[0] = slots[22] = "+00000000500"; // line 1000 and the balance
        const std::string digit = std::to_string(k);
        file += LongRecord("0" + digit, "12345678", std::string(8, digit[0]), slots, ZeroField, kName30) + "\r\n";
    }
    return file;
}

const std::string kCarryForward = Records(true);
const std::string kZero = Records(false);
const std::string kFolder = "<folder>";

enum class Press { SaveButton, TransferButton };

struct Row {
    const char* what;
    Press press;
    const char* failing;  // the file the message names
    const char* advice;   // the reason and what to do, after the file is named
    int freePages;        // on a full disk: the space left when the button is pressed
    FolderContents before; // the data folder besides STAMMD; kFolder makes a folder
    FolderContents after;  // the data folder besides STAMMD afterwards
};


void Lay(const TempDir& dir, const FolderContents& files)
{
    SixFunds().WriteTo(dir.File("STAMMD"));
    for (const auto& [name, bytes] : files) {
        if (bytes == kFolder)
            ASSERT_TRUE(QDir().mkdir(QString::fromStdString(dir.File(name))));
        else
            dir.Write(name, bytes);
    }
}

FolderContents WithMasterFile(FolderContents files)
{
    files["STAMMD"] = SixFunds().Bytes();
    return files;
}

// Starts the window on the folder, lets `fault` turn the disk against it,
// presses the button and checks message, print run and folder. A disk that is
// read-only from the start has no room for the lock of the data folder either.
void Check(const Row& row, const TempDir& dir, const std::function<void(const std::function<void()>&)>& fault,
           bool lockable = true)
{
    SCOPED_TRACE(row.what);
    PrintDialogRecorder printDialog;
    FormDriver run(QStringList{QString::fromStdString(dir.File("STAMMD")), QString::fromStdString(LaunchToken())});
    ASSERT_FALSE(run.Form->StartupRefused());
    QPushButton* button = row.press == Press::SaveButton ? ControlsOf(*run.Form).EndeButton : ControlsOf(*run.Form).Button2;
    fault([&] { run.Click(button); });

    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    // An export file that cannot be written keeps all three from being written.
    const bool exportFile = std::string(row.failing) != "BNWZW.TMP";
    EXPECT_EQ(run.Messages.Messages()[0].Text,
              WriteFaultMessage(dir.File(row.failing), row.advice) + (exportFile ? kExportSetNotWritten212 : QString()));
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_EQ(printDialog.Asked(), 0) << "nothing is printed";
    EXPECT_EQ(lockable ? ContentsBesideLock(dir.Path()) : ContentsOf(dir.Path()), WithMasterFile(row.after));
}

const FolderContents kOldFiles = {
    {"BNWZW.TMP", kStore}, {"BNW-212", "alt W\r\n"}, {"BNS-212", "alt S\r\n"}, {"BNV-212", "alt V\r\n"}};

} // namespace

TEST(WriteFault, AReadOnlyFolderKeepsEveryFile)
{
    if (const std::string why = ReadOnlyFolder::WhyUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    // The transfer saves the store first; in a read-only folder it stops there.
    const Row rows[] = {
        {"save button", Press::SaveButton, "BNWZW.TMP", kNoPermissionAdvice, 0, {{"BNWZW.TMP", kStore}},
         {{"BNWZW.TMP", kStore}}},
        {"transfer", Press::TransferButton, "BNWZW.TMP", kNoPermissionAdvice, 0, kOldFiles, kOldFiles},
    };
    for (const Row& row : rows) {
        TempDir dir;
        Lay(dir, row.before);
        Check(row, dir, [&](const std::function<void()>& press) {
            ReadOnlyFolder readOnly(dir.Path());
            press();
        });
    }
}

TEST(WriteFault, AFolderInTheWayOfAnExportFileStopsTheTransferThere)
{
    const Row rows[] = {
        {"BNW-", Press::TransferButton, "BNW-212", kFolderInTheWayAdvice, 0,
         {{"BNWZW.TMP", kStore}, {"BNW-212", kFolder}, {"BNS-212", "alt S\r\n"}},
         {{"BNWZW.TMP", kStore}, {"BNW-212", kFolder}, {"BNS-212", "alt S\r\n"}}},
        {"BNV-", Press::TransferButton, "BNV-212", kFolderInTheWayAdvice, 0,
         {{"BNWZW.TMP", kStore}, {"BNW-212", "alt W\r\n"}, {"BNV-212", kFolder}},
         {{"BNWZW.TMP", kStore}, {"BNW-212", "alt W\r\n"}, {"BNV-212", kFolder}}},
    };
    for (const Row& row : rows) {
        TempDir dir;
        Lay(dir, row.before);
        Check(row, dir, [](const std::function<void()>& press) { press(); });
    }
}

TEST(WriteFault, AFullDiskStopsAtTheFileThatDoesNotFit)
{
    // The store file needs one page, the six records of an export file two.
    // Replacing a file needs room for the new one before the old one goes.
    const Row rows[] = {
        {"save button, no page free", Press::SaveButton, "BNWZW.TMP", kDiskFullAdvice, 0, {{"BNWZW.TMP", kStore}},
         {{"BNWZW.TMP", kStore}}},
        {"transfer, no page free", Press::TransferButton, "BNWZW.TMP", kDiskFullAdvice, 0, kOldFiles, kOldFiles},
        {"transfer, room for the store only", Press::TransferButton, "BNW-212", kDiskFullAdvice, 1, kOldFiles,
         kOldFiles},
        // The new files are all written beside the old ones before any replaces its old one.
        {"transfer, room for BNW- only", Press::TransferButton, "BNS-212", kDiskFullAdvice, 2,
         {{"BNWZW.TMP", kStore}, {"BNS-212", "alt S\r\n"}, {"BNV-212", "alt V\r\n"}},
         {{"BNWZW.TMP", kStore}, {"BNS-212", "alt S\r\n"}, {"BNV-212", "alt V\r\n"}}},
        {"transfer, room for BNW- and BNS- only", Press::TransferButton, "BNV-212", kDiskFullAdvice, 4, kOldFiles,
         kOldFiles},
    };
    ASSERT_EQ(kStore.size(), 194u);
    ASSERT_EQ(kCarryForward.size(), 4224u);
    for (const Row& row : rows) {
        TempDir dir;
        SmallFileSystem disk(dir.Path());
        if (!disk.Unavailable().empty())
            GTEST_SKIP() << "a full disk needs a small file system of its own: " << disk.Unavailable();
        if (SmallFileSystem::PageSize() != 4096)
            GTEST_SKIP() << "the rows count pages of 4096 bytes, this machine's have " << SmallFileSystem::PageSize();
        Lay(dir, row.before);
        Check(row, dir, [&](const std::function<void()>& press) {
            ASSERT_TRUE(disk.LeaveFreePages(row.freePages));
            press();
        });
    }
}

TEST(WriteFault, AReadOnlyFileSystemKeepsEveryFile)
{
    const Row rows[] = {
        {"save button", Press::SaveButton, "BNWZW.TMP", kReadOnlyAdvice, 0, {{"BNWZW.TMP", kStore}},
         {{"BNWZW.TMP", kStore}}},
        {"transfer", Press::TransferButton, "BNWZW.TMP", kReadOnlyAdvice, 0, kOldFiles, kOldFiles},
    };
    for (const Row& row : rows) {
        TempDir dir;
        SmallFileSystem disk(dir.Path());
        if (!disk.Unavailable().empty())
            GTEST_SKIP() << "a read-only disk needs a file system of its own: " << disk.Unavailable();
        Lay(dir, row.before);
        // Read-only once the window is open, as a medium locked meanwhile: a
        // disk read-only from the start has no room for the folder's lock,
        // and the program does not open on it. The lock, held open for
        // reading only, keeps the disk from going read-only no more.
        Check(row, dir, [&](const std::function<void()>& press) {
            ASSERT_TRUE(disk.MakeReadOnly());
            press();
        });
    }
}

namespace {

// The folder's contents with the twelve random digits of every temporary's
// name given as "############", in the names and in the lines of the set's
// record, so that both can be written out by hand.
FolderContents WithRandomDigitsHidden(const FolderContents& files)
{
    static const QRegularExpression digits(QStringLiteral("\\.~saldivo-[0-9a-f]{12}"));
    const auto hide = [](const std::string& text) {
        return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()))
            .replace(digits, QStringLiteral(".~saldivo-############"))
            .toLatin1()
            .toStdString();
    };
    FolderContents hidden;
    for (const auto& [name, bytes] : files)
        hidden[hide(name)] = hide(bytes);
    EXPECT_EQ(hidden.size(), files.size()) << "two temporaries of one file";
    return hidden;
}

// The record of the three export files of billing month 03/2012, 4224 bytes each.
const std::string kSetRecord212 = "Saldivo ersetzt diese Dateien als Satz:\r\n"
                                  "4224 BNW-212.~saldivo-############\r\n"
                                  "4224 BNS-212.~saldivo-############\r\n"
                                  "4224 BNV-212.~saldivo-############\r\n"
                                  "Ende\r\n";
const std::string kWaitingW = "BNW-212.~saldivo-############";
const std::string kWaitingS = "BNS-212.~saldivo-############";
const std::string kWaitingV = "BNV-212.~saldivo-############";

// A copy the clerk made of the store: no file of the program's.
const FolderContents kClerksCopy = {{"BNWZW.TMP.Sicher", "01;11111111;9;;;;;;;;;;;;;;;9;;;\r\n"}};

FolderContents With(FolderContents files, const FolderContents& more)
{
    files.insert(more.begin(), more.end());
    return files;
}

QStringList ArgumentsFor(const TempDir& dir)
{
    return {QString::fromStdString(dir.File("STAMMD")), QString::fromStdString(LaunchToken())};
}

void PutFolderInPlaceOf(const TempDir& dir, const char* name)
{
    QFile::remove(QString::fromStdString(dir.File(name)));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(dir.File(name))));
}

// The start-up notice when the export files of a transfer cut short could
// not all be replaced at this start either.
QString UnfinishedAtStart(const TempDir& dir, const char* file)
{
    return WriteFaultMessage(dir.File(file), kFolderInTheWayAdvice) +
           U("\n\nEine frühere Übergabe an Kassiro ist deshalb noch nicht abgeschlossen: ihre Datei ") + U(file) +
           U(" wurde noch nicht ersetzt. Der nächste Start von Saldivo ersetzt sie und schließt die Übergabe ab.");
}

// Runs a transfer in a window on the folder that stops after `renamed` of
// its renames: by the end of the program, or, with a folder to put in the
// way of the next file, by that rename being refused.
void TransferCutShort(const TempDir& dir, std::size_t renamed, const char* refusedFor, QString& message)
{
    PrintDialogRecorder printDialog;
    FormDriver run(ArgumentsFor(dir));
    ASSERT_FALSE(run.Form->StartupRefused());
    const auto restore = qScopeGuard([] { SetFileSetInterruption({}); });
    SetFileSetInterruption([&](std::size_t done) {
        if (done != renamed)
            return false;
        if (refusedFor == nullptr)
            return true;
        PutFolderInPlaceOf(dir, refusedFor);
        return false;
    });
    run.Click(ControlsOf(*run.Form).Button2);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    message = run.Messages.Messages()[0].Text;
    EXPECT_EQ(printDialog.Asked(), 0);
}

} // namespace

TEST(WriteFault, AnExportFileThatCannotBeReplacedAtStartKeepsItsSetWaitingForTheNextStart)
{
    struct SetRow {
        const char* what;
        std::size_t renamed;    // renames done when the transfer stopped
        bool refused;           // stopped by a refused rename, not by the end of the program
        const char* inTheWay;   // the export file a folder stands in place of at the next start
        FolderContents waiting; // export files, temporaries and record after that start
    };
    const SetRow rows[] = {
        // A folder is found before any rename: the old files stay together.
        {"ended before any rename", 0, false, "BNV-212",
         {{"BNW-212", "alt W\r\n"}, {"BNS-212", "alt S\r\n"}, {"BNV-212", kFolder}, {kWaitingW, kCarryForward},
          {kWaitingS, kZero}, {kWaitingV, kZero}, {"~saldivo-satz", kSetRecord212}}},
        {"ended after the BNW- file", 1, false, "BNS-212",
         {{"BNW-212", kCarryForward}, {"BNS-212", kFolder}, {"BNV-212", "alt V\r\n"}, {kWaitingS, kZero},
          {kWaitingV, kZero}, {"~saldivo-satz", kSetRecord212}}},
        {"ended after the BNS- file", 2, false, "BNV-212",
         {{"BNW-212", kCarryForward}, {"BNS-212", kZero}, {"BNV-212", kFolder}, {kWaitingV, kZero},
          {"~saldivo-satz", kSetRecord212}}},
        {"the rename of the BNS- file refused", 1, true, "BNS-212",
         {{"BNW-212", kCarryForward}, {"BNS-212", kFolder}, {"BNV-212", "alt V\r\n"}, {kWaitingS, kZero},
          {kWaitingV, kZero}, {"~saldivo-satz", kSetRecord212}}},
    };
    const FolderContents kept = With({{"BNWZW.TMP", kStore}}, kClerksCopy);
    for (const SetRow& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        Lay(dir, With(kOldFiles, kClerksCopy));
        QString transferMessage;
        TransferCutShort(dir, row.renamed, row.refused ? row.inTheWay : nullptr, transferMessage);
        if (row.refused) {
            EXPECT_EQ(transferMessage,
                      WriteFaultMessage(dir.File("BNS-212"), kFolderInTheWayAdvice) +
                          U("\n\nDie Dateien BNS-212 und BNV-212 für Kassiro wurden deshalb nicht geschrieben, BNW-212 "
                            "schon. Die Dateien passen so nicht zusammen: Übergeben Sie die Vorträge erneut, sobald "
                            "der Fehler behoben ist."));
        } else {
            PutFolderInPlaceOf(dir, row.inTheWay);
        }
        // A temporary no record names is a leftover of a write cut short.
        dir.Write("BNWZW.TMP.~saldivo-0123456789ab", "01;111");
        {
            PrintDialogRecorder printDialog;
            FormDriver next(ArgumentsFor(dir));
            ASSERT_FALSE(next.Form->StartupRefused());
            ASSERT_EQ(next.Messages.Messages().size(), 1u);
            EXPECT_EQ(next.Messages.Messages()[0].Text, UnfinishedAtStart(dir, row.inTheWay));
            EXPECT_EQ(next.Messages.Messages()[0].Caption, kCaption);
            EXPECT_EQ(WithRandomDigitsHidden(ContentsBesideLock(dir.Path())), WithMasterFile(With(kept, row.waiting)));
        }
        // The clerk moves the folder away; the next start finishes the set.
        ASSERT_TRUE(QDir().rmdir(QString::fromStdString(dir.File(row.inTheWay))));
        PrintDialogRecorder printDialog;
        FormDriver last(ArgumentsFor(dir));
        EXPECT_TRUE(last.Messages.Messages().empty());
        EXPECT_EQ(ContentsBesideLock(dir.Path()),
                  WithMasterFile(With(kept, {{"BNW-212", kCarryForward}, {"BNS-212", kZero}, {"BNV-212", kZero}})));
    }
}

TEST(WriteFault, ATransferWritesNothingWhileAnEarlierOneCannotBeFinishedAndFinishesItOnceItCan)
{
    TempDir dir;
    Lay(dir, kOldFiles);
    QString cutShort;
    TransferCutShort(dir, 1, nullptr, cutShort);
    PutFolderInPlaceOf(dir, "BNS-212");
    // Fund 01 no longer holds anything: this start's transfer writes zero
    // records only, the one cut short carried 5 on line 1000 of fund 01.
    const std::string storeNothing = "01;11111111;;;;;;;;;;;;;;;;;;;\r\n"
                                     "02;22222222;;;;;;;;;;;;;;;;;;;\r\n"
                                     "03;33333333;;;;;;;;;;;;;;;;;;;\r\n"
                                     "04;44444444;;;;;;;;;;;;;;;;;;;\r\n"
                                     "05;55555555;;;;;;;;;;;;;;;;;;;\r\n"
                                     "06;66666666;;;;;;;;;;;;;;;;;;;\r\n";
    dir.Write("BNWZW.TMP", storeNothing);

    PrintDialogRecorder printDialog;
    FormDriver run(ArgumentsFor(dir));
    ASSERT_FALSE(run.Form->StartupRefused());
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, UnfinishedAtStart(dir, "BNS-212"));
    const FolderContents waiting = {{"BNWZW.TMP", storeNothing}, {"BNW-212", kCarryForward}, {"BNS-212", kFolder},
                                    {"BNV-212", "alt V\r\n"}, {kWaitingS, kZero}, {kWaitingV, kZero},
                                    {"~saldivo-satz", kSetRecord212}};

    run.Click(ControlsOf(*run.Form).Button2);
    ASSERT_EQ(run.Messages.Messages().size(), 2u);
    EXPECT_EQ(run.Messages.Messages()[1].Text,
              WriteFaultMessage(dir.File("BNS-212"), kFolderInTheWayAdvice) +
                  U("\n\nEine frühere Übergabe an Kassiro ist deshalb noch nicht abgeschlossen: ihre Datei BNS-212 "
                    "wurde noch nicht ersetzt. Damit sich in den Dateien für Kassiro nicht zwei Übergaben mischen, "
                    "wurden keine neuen geschrieben. Es wurden keine Vorträge an Kassiro übergeben."));
    EXPECT_EQ(run.Messages.Messages()[1].Caption, kCaption);
    EXPECT_EQ(printDialog.Asked(), 0);
    EXPECT_EQ(WithRandomDigitsHidden(ContentsBesideLock(dir.Path())), WithMasterFile(waiting));

    // Once the folder is moved away, the transfer finishes the earlier set
    // and writes its own over it.
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(dir.File("BNS-212"))));
    run.Click(ControlsOf(*run.Form).Button2);
    EXPECT_EQ(run.Messages.Messages().size(), 2u);
    EXPECT_EQ(printDialog.Asked(), 1);
    EXPECT_EQ(ContentsBesideLock(dir.Path()),
              WithMasterFile({{"BNWZW.TMP", storeNothing}, {"BNW-212", kZero}, {"BNS-212", kZero}, {"BNV-212", kZero}}));
}

namespace {

// A record of a set, written out by hand: the title, a line per file (the
// size of the new file and its temporary's name), the end line.
std::string HandMadeRecord(const std::vector<std::string>& lines)
{
    std::string record = "Saldivo ersetzt diese Dateien als Satz:\r\n";
    for (const std::string& line : lines)
        record += line + "\r\n";
    return record + "Ende\r\n";
}

} // namespace

TEST(WriteFault, ARecordOfOtherFilesThanThisMonthsExportFilesReplacesNothingAtStart)
{
    // Each temporary holds "neu\r\n", five bytes, as its line says: were the
    // record carried out, the file it names would be replaced.
    const std::string neu = "neu\r\n";
    const std::string ownW = "5 BNW-212.~saldivo-0123456789ab";
    const std::string ownS = "5 BNS-212.~saldivo-0123456789ab";
    const std::string ownV = "5 BNV-212.~saldivo-0123456789ab";
    const FolderContents ownTemporaries = {{"BNW-212.~saldivo-0123456789ab", neu},
                                           {"BNS-212.~saldivo-0123456789ab", neu},
                                           {"BNV-212.~saldivo-0123456789ab", neu}};
    struct RecordRow {
        const char* what;
        FolderContents laid; // besides STAMMD and the old store and export files
    };
    const RecordRow rows[] = {
        {"the master data file",
         {{"STAMMD.~saldivo-0123456789ab", neu},
          {"~saldivo-satz", HandMadeRecord({"5 STAMMD.~saldivo-0123456789ab"})}}},
        {"the store file",
         {{"BNWZW.TMP.~saldivo-0123456789ab", neu},
          {"~saldivo-satz", HandMadeRecord({"5 BNWZW.TMP.~saldivo-0123456789ab"})}}},
        {"the kept copy of the store file",
         {{"BNWZW.ALT", "01;11111111;7;;;;;;;;;;;;;;;7;;;\r\n"},
          {"BNWZW.ALT.~saldivo-0123456789ab", neu},
          {"~saldivo-satz", HandMadeRecord({"5 BNWZW.ALT.~saldivo-0123456789ab"})}}},
        {"the export files of another month",
         {{"BNW-112", "alt W 112\r\n"}, {"BNS-112", "alt S 112\r\n"}, {"BNV-112", "alt V 112\r\n"},
          {"BNW-112.~saldivo-0123456789ab", neu}, {"BNS-112.~saldivo-0123456789ab", neu},
          {"BNV-112.~saldivo-0123456789ab", neu},
          {"~saldivo-satz", HandMadeRecord({"5 BNW-112.~saldivo-0123456789ab", "5 BNS-112.~saldivo-0123456789ab",
                                            "5 BNV-112.~saldivo-0123456789ab"})}}},
        {"this month's export files and the master data file",
         With(ownTemporaries, {{"STAMMD.~saldivo-0123456789ab", neu},
                               {"~saldivo-satz", HandMadeRecord({ownW, ownS, ownV, "5 STAMMD.~saldivo-0123456789ab"})}})},
        {"two of this month's three export files",
         {{"BNW-212.~saldivo-0123456789ab", neu}, {"BNS-212.~saldivo-0123456789ab", neu},
          {"~saldivo-satz", HandMadeRecord({ownW, ownS})}}},
        {"this month's export files, one of them twice",
         With(ownTemporaries, {{"~saldivo-satz", HandMadeRecord({ownW, ownS, ownV, ownV})}})},
        {"this month's export files in a folder below",
         {{"unten/BNW-212.~saldivo-0123456789ab", neu}, {"unten/BNS-212.~saldivo-0123456789ab", neu},
          {"unten/BNV-212.~saldivo-0123456789ab", neu},
          {"~saldivo-satz", HandMadeRecord({"5 unten/BNW-212.~saldivo-0123456789ab",
                                            "5 unten/BNS-212.~saldivo-0123456789ab",
                                            "5 unten/BNV-212.~saldivo-0123456789ab"})}}},
    };
    for (const RecordRow& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        FolderContents expected = WithMasterFile(kOldFiles);
        Lay(dir, kOldFiles);
        for (const auto& [name, bytes] : row.laid) {
            const std::size_t slash = name.find('/');
            if (slash != std::string::npos) {
                QDir().mkpath(QString::fromStdString(dir.File(name.substr(0, slash))));
                expected[name.substr(0, slash)] = kFolder;
            } else {
                expected[name] = bytes;
            }
            dir.Write(name, bytes);
        }
        PrintDialogRecorder printDialog;
        FormDriver run(ArgumentsFor(dir));
        ASSERT_FALSE(run.Form->StartupRefused());
        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_EQ(ContentsBesideLock(dir.Path()), expected) << "nothing renamed, nothing removed";
        const FolderContents below = {{"BNS-212.~saldivo-0123456789ab", neu},
                                      {"BNV-212.~saldivo-0123456789ab", neu},
                                      {"BNW-212.~saldivo-0123456789ab", neu}};
        if (row.laid.begin()->first.rfind("unten/", 0) == 0) {
            EXPECT_EQ(ContentsOf(dir.File("unten")), below);
        }

        // A record of the program's form is no clerk's file: the transfer
        // puts its own in its place, and every other file stays.
        run.Click(ControlsOf(*run.Form).Button2);
        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_EQ(printDialog.Asked(), 1);
        expected.erase("~saldivo-satz");
        expected["BNW-212"] = kCarryForward;
        expected["BNS-212"] = kZero;
        expected["BNV-212"] = kZero;
        EXPECT_EQ(ContentsBesideLock(dir.Path()), expected);
    }
}

TEST(WriteFault, SomethingOfTheRecordsNameThatSaldivoDidNotWriteStaysAndIsNamed)
{
    const std::string clerksPdf = "%PDF-1.4\n% Vortraege\n%%EOF\n";
    struct InTheWayRow {
        const char* what;
        std::string entry; // kFolder makes a folder
        QString named;     // how the message names it, before the path
        QString remedy;    // what to do, after the path and what it is
    };
    const QString purpose =
        U(" hat den Namen, unter dem Saldivo beim Übergeben an Kassiro festhält, welche Dateien es gerade ersetzt");
    const InTheWayRow rows[] = {
        {"a folder", kFolder, U("Der Ordner "), U(". Entfernen Sie den Ordner oder benennen Sie ihn um")},
        {"the clerk's PDF", clerksPdf, U("Die Datei "),
         U(", stammt aber nicht von Saldivo und bleibt, wie sie ist. Entfernen Sie die Datei oder benennen Sie sie um")},
    };
    for (const InTheWayRow& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        const FolderContents laid = With(kOldFiles, {{"~saldivo-satz", row.entry}});
        Lay(dir, laid);
        const QString said = row.named + QString::fromStdString(dir.File("~saldivo-satz")) + purpose + row.remedy;

        PrintDialogRecorder printDialog;
        FormDriver run(ArgumentsFor(dir));
        ASSERT_FALSE(run.Form->StartupRefused());
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text, said + U(", bevor Sie die Vorträge an Kassiro übergeben."));
        EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
        EXPECT_EQ(ContentsBesideLock(dir.Path()), WithMasterFile(laid));

        // The transfer cannot write its record, and writes nothing.
        run.Click(ControlsOf(*run.Form).Button2);
        ASSERT_EQ(run.Messages.Messages().size(), 2u);
        EXPECT_EQ(run.Messages.Messages()[1].Text,
                  said + U(" und übergeben Sie die Vorträge erneut. Es wurden keine Vorträge an Kassiro übergeben."));
        EXPECT_EQ(printDialog.Asked(), 0);
        EXPECT_EQ(ContentsBesideLock(dir.Path()), WithMasterFile(laid));
    }
}
