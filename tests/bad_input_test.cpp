// Bad input thrown at the real start-up and the real window: the launch
// arguments, the master data file and the store file, one table each. Every
// row must end with its exact message or its documented behaviour, no crash,
// and no file written or changed that was not asked for.
#include "support/BadInputSteps.h"
#include "support/CarryForwardRecords.h"
#include "support/EntrySteps.h"
#include "support/FileFaults.h"
#include "support/KeptLines.h"

#include "platform/core/AnsiText.h"
#include "platform/ui/Application.h"
#include "platform/ui/PrintDialog.h"
#include "platform/core/TextLineSplitter.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QString kTokenRefusal = U("Unzulässiger Aufruf! Das Programm ist nur direkt aus Kassiro heraus aufrufbar.");
const QString kCompanyNumberMessage =
    U("Die Betriebsnr. der Firma in Stammdaten/Firmendaten fehlt oder ist unvollständig!\n\n"
      "Tragen Sie diese erst korrekt ein.");

QString Damaged(const std::string& path)
{
    return U("Unzulässiger Aufruf! Die Datei ") + Q(path) + U(" ist eventuell beschädigt.");
}

const QString kCompanyFunds = U("07 / 87654321 / BKK-A Betriebskrankenkasse A\n05 / 98000006 / MINIJOB Minijob-Zentrale");

} // namespace

TEST(BadLaunch, OnlyTheTokenAsSecondArgumentOpensTheWindow)
{
    TempDir dir;
    Company().WriteTo(dir.File("STAMMD"));
    const QString path = Q(dir.File("STAMMD"));
    const std::string token = LaunchToken();
    const std::string otherLast = token.substr(0, 4) + (token.back() == 'x' ? "y" : "x");
    struct Row {
        const char* what;
        QStringList arguments;
        QString message; // empty: the window opens
    };
    const Row rows[] = {
        {"further arguments are ignored", {path, Q(token), U("--extra"), path}, {}},
        {"a token of 6 characters", {path, Q(token + token.substr(4))}, kTokenRefusal},
        {"a token of 5 characters that differs in the last one", {path, Q(otherLast)}, kTokenRefusal},
        {"a token with a character cp1252 does not have", {path, Q(token.substr(0, 4)) + U("Ж")}, kTokenRefusal},
        {"a token of 4 characters, the token as third argument", {path, Q(token.substr(0, 4)), Q(token)}, kTokenRefusal},
        {"token and path swapped", {Q(token), path}, kTokenRefusal},
    };
    const FolderContents before = ContentsOf(dir.Path());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FormDriver run(row.arguments);
        ExpectOutcome(run, row.message);
        if (row.message.isEmpty()) {
            EXPECT_EQ(ControlsOf(*run.Form).Memo2->toPlainText(), kCompanyFunds);
            EXPECT_EQ(ContentsBesideLock(dir.Path()), before);
        } else {
            EXPECT_EQ(ContentsOf(dir.Path()), before);
        }
    }
}

TEST(BadMasterData, EachDamageGivesItsMessageAndNothingIsWritten)
{
    TempDir dir;
    const std::string path = dir.File("STAMMD");
    const std::string sound = Company().Bytes();
    const std::string megabyte(1'000'000, 'N');

    std::string crOnly;
    for (const std::string& line : Company().Lines())
        crOnly += line + "\r";
    std::string garbage;
    for (int i = 0; i < 8192; ++i)
        garbage += static_cast<char>((i * 37 + 11) % 256);
    const auto withLine = [](int index, const std::string& text) {
        MasterDataBuilder m = Company();
        TextLines lines = m.Lines();
        lines[static_cast<std::size_t>(index)] = text;
        return JoinTextLines(lines);
    };
    const auto billingMonth = [](const std::string& month) {
        MasterDataBuilder m = Company();
        m.BillingMonth = month;
        return m.Bytes();
    };
    MasterDataBuilder bigNames = Company();
    bigNames.CompanyName = megabyte;
    bigNames.Funds[0].Name = megabyte;
    const std::string longestName(1024, 'N');
    MasterDataBuilder longestNames = Company();
    longestNames.CompanyName = longestName;
    longestNames.Funds[0].Name = longestName;
    // Store lines and records hold the running number in 2 characters, and the
    // fund list's Betriebsnummer must stand at positions 6-13.
    MasterDataBuilder longNumber = Company();
    longNumber.Fund(4, "123", "IKK", "Innungskrankenkasse", "11223344");
    MasterDataBuilder longNumberInFreeSlot = Company();
    longNumberInFreeSlot.Fund(4, "123", "I", "frei", "");

    struct Row {
        const char* what;
        std::string bytes;
        QString message; // empty: the window opens, showing this company and fund list
        QString company;
        QString fundList;
    };
    const QString demo = U("Demo GmbH");
    const Row rows[] = {
        {"binary garbage", garbage, Damaged(path), {}, {}},
        {"a NUL byte in the middle ends the text early",
         sound.substr(0, sound.size() / 2) + '\0' + sound.substr(sound.size() / 2), Damaged(path), {}, {}},
        {"a NUL byte after the last line ends the text there", sound + '\0' + "Rest\r\nRest\r\n", {}, demo,
         kCompanyFunds},
        {"CR alone ends every line", crOnly, {}, demo, kCompanyFunds},
        // The billing month is tested last, when the period values are derived.
        {"1250 lines of rubbish", Repeat(Ansi("#?ÿ!\r\n"), 1250), kCompanyNumberMessage, {}, {}},
        {"1250 lines of rubbish with a sound billing month", Ansi("#?ÿ!\r\n0312\r\n") + Repeat(Ansi("#?ÿ!\r\n"), 1248),
         kCompanyNumberMessage, {}, {}},
        {"a billing month line of 1 MB", withLine(1, megabyte), Damaged(path), {}, {}},
        {"a company Betriebsnummer line of 1 MB", withLine(27, megabyte), kCompanyNumberMessage, {}, {}},
        // Names are kept whole up to 1024 characters; the transfer is what
        // cuts the company's to 30. A longer line is no name but damage.
        {"company and fund names of 1024 characters", longestNames.Bytes(), {}, Q(longestName),
         U("07 / 87654321 / BKK-A ") + Q(longestName) + U("\n05 / 98000006 / MINIJOB Minijob-Zentrale")},
        {"company and fund names of 1 MB", bigNames.Bytes(), Damaged(path), {}, {}},
        {"a running number of 3 characters", longNumber.Bytes(), Damaged(path), {}, {}},
        {"a running number of 3 characters in a free slot is not read", longNumberInFreeSlot.Bytes(), {}, demo,
         kCompanyFunds},
        {"billing month 1312", billingMonth("1312"), Damaged(path), {}, {}},
        {"billing month 0012", billingMonth("0012"), Damaged(path), {}, {}},
        {"billing month ab12", billingMonth("ab12"), Damaged(path), {}, {}},
        {"billing month 0100: January of year 00", billingMonth("0100"), Damaged(path), {}, {}},
        {"billing month 100: January of year 00 too", billingMonth("100"), Damaged(path), {}, {}},
        {"billing month 1", billingMonth("1"), Damaged(path), {}, {}},
        // Read only as far as line 1251: the rest is never read or held.
        {"40 MB of line feeds", std::string(40'000'000, '\n'), Damaged(path), {}, {}},
        {"1250 sound lines and then 40 MB of text", sound + std::string(40'000'000, 'x'), Damaged(path), {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        WriteFileBytes(path, row.bytes);
        const FolderContents before = ContentsOf(dir.Path());
        {
            FormDriver run(QStringList{Q(path), Q(LaunchToken())});
            const FormControls& controls = ControlsOf(*run.Form);
            ExpectOutcome(run, row.message);
            if (row.message.isEmpty()) {
                EXPECT_EQ(controls.Label1->text(), U("Abrechnungsmonat 03/2012"));
                EXPECT_EQ(controls.Label2->text(), row.company);
                EXPECT_EQ(controls.Memo2->toPlainText(), row.fundList);
                EXPECT_EQ(controls.Memo3->blockCount(), 2) << "one empty store line per fund";
            }
        }
        EXPECT_EQ(ContentsOf(dir.Path()), before);
    }
}

TEST(BadMasterData, AMissingFileInAnExistingFolderIsQuotedAndNothingIsWritten)
{
    TempDir dir;
    dir.Write("STAMMX", Company().Bytes()); // a neighbour that must stay as it is
    const FolderContents before = ContentsOf(dir.Path());
    FormDriver run(QStringList{Q(dir.File("STAMMD")), Q(LaunchToken())});
    ExpectOutcome(run, U("Unzulässiger Aufruf! Die Datei mit den Stammdaten ") + Q(dir.File("STAMMD")) +
                           U(" ist nicht vorhanden."));
    EXPECT_EQ(ContentsOf(dir.Path()), before);
}

namespace {

// The small company of the entry steps with billing month 0112: funds 07
// (87654321), 05 (the Minijob-Zentrale) and 01, company 12345678 "Demo GmbH".
// Its records have the short layout and go to the files named 1211.
AmountSlots Slots(std::initializer_list<std::pair<int, const char*>> filled)
{
    AmountSlots slots;
    slots.fill(ZeroField);
    for (const auto& [slot, field] : filled)
        slots[static_cast<std::size_t>(slot - 1)] = field;
    return slots;
}

const std::string kName30 = "Demo GmbH" + Blanks(21);

std::string Record(const std::string& runningNumber, const std::string& fundNumber, const AmountSlots& slots,
                   const std::string& ep = ZeroField)
{
    return ShortRecord(runningNumber, "12345678", fundNumber, slots, ep, kName30) + "\r\n";
}

std::string ZeroRecord(const std::string& runningNumber, const std::string& fundNumber)
{
    return Record(runningNumber, fundNumber, Slots({}));
}

} // namespace

TEST(BadStoreFile, DamagedLinesAreHeldShownAndTransferredAsDocumented)
{
    const std::string none = "\r\n\r\n\r\n"; // three funds, nothing stored
    std::string garbage;
    for (int i = 0; i < 4000; ++i)
        garbage += i % 40 == 39 ? '\n' : static_cast<char>(0x80 + i % 128);
    std::string manyLines;
    for (int i = 0; i < 99'999; ++i)
        manyLines += "07;87654321;1;;;;;;;;;;;;;;;1;;;\r\n";
    manyLines += "07;87654321;2;;;;;;;;;;;;;;;2;;;\r\n";
    const std::string over30 = "07;87654321;120.30;;;;80;;;;;;;;;;;200.30;;;" + Ansi("Müll;;;;;;;;;;;;;;;");

    struct Row {
        std::string what;
        std::string file;               // BNWZW.TMP when the program starts
        std::vector<std::string> view;  // the store view after start-up, UTF-8
        QString message;                // shown by the transfer; empty when it writes the export files
        std::string carryForward;       // BNW-1211 after the transfer
        std::string zero;               // BNS-1211 and BNV-1211
        std::string saved;              // BNWZW.TMP after the transfer
        // Lines the store list does not take: named at start, and the file
        // is added to BNWZW.ALT before the transfer saves the store file.
        bool dropped = false;
    };
    std::vector<Row> rows = {
        {"a line of 1 character belongs to no fund", "0\r\n", {"", "", ""}, {}, "", "", none, true},
    };
    // 2 to 8 characters belong to fund 07 but hold nothing: no record.
    for (std::size_t length = 2; length <= 8; ++length) {
        const std::string line = std::string("07;87654").substr(0, length);
        rows.push_back({"a line of " + std::to_string(length) + " characters", line + "\r\n", {line, "", ""}, {}, "",
                        "", line + none});
    }
    // Loaded and shown as they are; the transfer refuses a line of other than
    // 20 fields, whose values would land in the wrong slots or nowhere.
    rows.push_back({"more than 30 separators", over30 + "\r\n",
                    {"07;87654321;120.30;;;;80;;;;;;;;;;;200.30;;;Müll;;;;;;;;;;;;;;;", "", ""},
                    U("Die Zeile der Krankenkasse mit der laufenden Nummer 07 im Zwischenspeicher hat 35 statt 20 "
                      "Felder.\n\nEs wurden keine Vorträge an Kassiro übergeben. Wählen Sie die Krankenkasse aus und "
                      "speichern Sie ihre Werte erneut."),
                    "", "", over30 + none});
    rows.push_back({"fewer than 20 separators", "07;87654321;120.30;;;;80;\r\n", {"07;87654321;120.30;;;;80;", "", ""},
                    U("Die Zeile der Krankenkasse mit der laufenden Nummer 07 im Zwischenspeicher hat 7 statt 20 "
                      "Felder.\n\nEs wurden keine Vorträge an Kassiro übergeben. Wählen Sie die Krankenkasse aus und "
                      "speichern Sie ihre Werte erneut."),
                    "", "", "07;87654321;120.30;;;;80;" + none});
    rows.push_back({"an amount with a byte above 127", "07;87654321;12\x80;;;;;;;;;;;;;;;;;;\r\n",
                    {"07;87654321;12€;;;;;;;;;;;;;;;;;;", "", ""},
                    U("Der Wert \"12€\" der Krankenkasse mit der laufenden Nummer 07 in der Zeile \"Beiträge zur KV - "
                      "allgemeiner Beitrag -\" ist kein gültiger Betrag.\n\nEs wurden keine Vorträge an Kassiro "
                      "übergeben. Korrigieren Sie den Wert und speichern Sie die Werte der Krankenkasse erneut."),
                    "", "", "07;87654321;12\x80;;;;;;;;;;;;;;;;;;" + none});
    rows.push_back({"a fund Betriebsnummer with a byte above 127 goes to the host as it is",
                    "07;8765432\xFC;5;;;;;;;;;;;;;;;5;;;\r\n", {"07;8765432ü;5;;;;;;;;;;;;;;;5;;;", "", ""}, {},
                    Record("07", "8765432\xFC", Slots({{1, "+00000000500"}, {23, "+00000000500"}})),
                    ZeroRecord("07", "8765432\xFC"), "07;8765432\xFC;5;;;;;;;;;;;;;;;5;;;" + none});
    rows.push_back({"a running number with a byte above 127 belongs to no fund",
                    "\xE4" "7;87654321;5;;;;;;;;;;;;;;;5;;;\r\n", {"", "", ""}, {}, "", "", none, true});
    rows.push_back({"binary garbage belongs to no fund", garbage, {"", "", ""}, {}, "", "", none, true});
    rows.push_back({"NUL bytes at the end hide nothing", "05;98000006;;;;1;;;;;;;;;;;;1;;;\r\n" + std::string(3, '\0'),
                    {"", "05;98000006;;;;1;;;;;;;;;;;;1;;;", ""}, {},
                    Record("05", "98000006", Slots({{13, "+00000000100"}, {23, "+00000000100"}})),
                    ZeroRecord("05", "98000006"), "\r\n05;98000006;;;;1;;;;;;;;;;;;1;;;\r\n\r\n"});
    rows.push_back({"100,000 lines of one fund: the last one counts", manyLines,
                    {"07;87654321;2;;;;;;;;;;;;;;;2;;;", "", ""}, {},
                    Record("07", "87654321", Slots({{1, "+00000000200"}, {23, "+00000000200"}})),
                    ZeroRecord("07", "87654321"), "07;87654321;2;;;;;;;;;;;;;;;2;;;" + none, true});

    PrintDialogRecorder printDialog;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        FormDriver run(SmallCompany("0112"), row.file);
        const FolderContents started = {{"STAMMD", SmallCompany("0112").Bytes()}, {"BNWZW.TMP", row.file}};
        EXPECT_EQ(ContentsBesideLock(run.Dir.Path()), started) << "start-up writes nothing";
        if (row.dropped) {
            EXPECT_FALSE(run.Form->StartupRefused());
            ASSERT_EQ(run.Messages.Messages().size(), 1u);
            EXPECT_TRUE(run.Messages.Messages()[0].Text.contains(U(" enthält Zeilen, die nicht in den Zwischenspeicher")));
            run.Messages.Clear();
        } else {
            ExpectOutcome(run, {});
        }
        EXPECT_EQ(MemoLines(ControlsOf(*run.Form).Memo3), row.view);

        run.Click(ControlsOf(*run.Form).Button2);
        FolderContents transferred = {{"STAMMD", SmallCompany("0112").Bytes()}, {"BNWZW.TMP", row.saved}};
        if (row.dropped)
            transferred["BNWZW.ALT"] = kKeptHeading + row.file;
        if (row.message.isEmpty()) {
            if (row.carryForward.empty()) {
                // Nothing stored: the files are written empty, and the transfer says so.
                ASSERT_EQ(run.Messages.Messages().size(), 1u);
                EXPECT_TRUE(run.Messages.Messages()[0].Text.startsWith(
                    U("Für keine Krankenkasse sind Werte zwischengespeichert.")));
            } else {
                EXPECT_TRUE(run.Messages.Messages().empty());
            }
            transferred["BNW-1211"] = row.carryForward;
            transferred["BNS-1211"] = row.zero;
            transferred["BNV-1211"] = row.zero;
        } else {
            ASSERT_EQ(run.Messages.Messages().size(), 1u);
            EXPECT_EQ(run.Messages.Messages()[0].Text, row.message);
            EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
        }
        FolderContents after = ContentsBesideLock(run.Dir.Path());
        if (const auto kept = after.find("BNWZW.ALT"); kept != after.end())
            kept->second = WithTimesLeftOpen(kept->second);
        EXPECT_EQ(after, transferred);
    }
}

TEST(BadStart, AnExceptionDuringStartUpEndsTheProgramWithNothingWritten)
{
    // Start-up shows a notice (a running number given twice) as its last
    // step; memory running out there stands for any exception in start-up.
    MasterDataBuilder m = Company();
    m.Fund(4, "07", "BKK-B", "Betriebskrankenkasse B", "22222222");
    TempDir dir;
    m.WriteTo(dir.File("STAMMD"));
    dir.Write("BNWZW.TMP", "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n");
    const FolderContents before = ContentsOf(dir.Path());

    MessageRecorder messages;
    messages.OnMessage([](const ShownMessage&) { throw std::bad_alloc(); });
    ExceptionRecorder errors;
    TForm1 form({Q(dir.File("STAMMD")), Q(LaunchToken())});
    form.show();
    EXPECT_EQ(errors.Texts(), std::vector<QString>{U("std::bad_alloc.")});
    EXPECT_TRUE(form.StartupRefused());
    EXPECT_FALSE(form.isEnabled()) << "nothing of the window acts until it closes";
    EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); }));
    QTest::mouseClick(ControlsOf(form).EndeButton, Qt::LeftButton);
    EXPECT_EQ(ContentsOf(dir.Path()), before) << "the lock is gone and the store file as it was";
}

namespace {

// Throws memory exhaustion from the first event of one type a widget gets:
// the failure comes from inside Qt's handling of the event, where the event
// loop's boundary catches it and start-up itself never sees it.
class FailOnEvent : public QObject {
public:
    explicit FailOnEvent(QEvent::Type type)
        : type_(type)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == type_ && !failed_) {
            failed_ = true;
            throw std::bad_alloc();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QEvent::Type type_;
    bool failed_ = false;
};

} // namespace

TEST(BadStart, AFailureInsideAnEventOfStartUpEndsTheProgramWithNothingWritten)
{
    struct Row {
        const char* what;
        std::function<QWidget*(TForm1&)> widget;
        QEvent::Type event;
    };
    const Row rows[] = {
        {"an amount field disabled", [](TForm1& form) { return ControlsOf(form).Edit1; }, QEvent::EnabledChange},
        {"an amount field turned silver", [](TForm1& form) { return ControlsOf(form).Edit53; }, QEvent::PaletteChange},
        {"the store button disabled", [](TForm1& form) { return ControlsOf(form).Button1; }, QEvent::EnabledChange},
        {"the running-number field given the focus", [](TForm1& form) { return ControlsOf(form).Edit50; }, QEvent::FocusIn},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        TempDir dir;
        Company().WriteTo(dir.File("STAMMD"));
        dir.Write("BNWZW.TMP", "07;87654321;5;;;;;;;;;;;;;;;5;;;\r\n");
        const FolderContents before = ContentsOf(dir.Path());

        MessageRecorder messages;
        ExceptionRecorder errors;
        TForm1 form({Q(dir.File("STAMMD")), Q(LaunchToken())});
        FailOnEvent failure(row.event);
        row.widget(form)->installEventFilter(&failure);
        form.show();
        EXPECT_EQ(errors.Texts(), std::vector<QString>{U("std::bad_alloc.")});
        EXPECT_TRUE(messages.Messages().empty());
        EXPECT_TRUE(form.StartupRefused());
        EXPECT_FALSE(form.isEnabled()) << "nothing of the window acts until it closes";
        EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); }));
        EXPECT_EQ(ContentsOf(dir.Path()), before) << "the lock is gone and the store file as it was";
    }
}

TEST(BadStart, WhereNotEvenTheErrorBoxCanBeShownStandardErrorSaysWhy)
{
    MasterDataBuilder m = Company();
    m.Fund(4, "07", "BKK-B", "Betriebskrankenkasse B", "22222222"); // a notice at the end of start-up
    TempDir dir;
    m.WriteTo(dir.File("STAMMD"));
    const FolderContents before = ContentsOf(dir.Path());

    MessageRecorder messages;
    messages.OnMessage([](const ShownMessage&) { throw std::bad_alloc(); });
    SetExceptionHandler([](const QString&) { throw std::bad_alloc(); });
    testing::internal::CaptureStderr();
    TForm1 form({Q(dir.File("STAMMD")), Q(LaunchToken())});
    form.show();
    const std::string standardError = testing::internal::GetCapturedStderr();
    SetExceptionHandler({});
    EXPECT_NE(standardError.find("Saldivo: std::bad_alloc.\n"), std::string::npos) << standardError;
    EXPECT_TRUE(form.StartupRefused());
    EXPECT_TRUE(WaitFor([&] { return !form.isVisible(); }));
    EXPECT_EQ(ContentsOf(dir.Path()), before);
}
