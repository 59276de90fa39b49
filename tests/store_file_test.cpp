// The store file BNWZW.TMP through the real window: loading at start-up,
// showing stored and damaged lines, saving with the save button, and the file
// surviving a failed save or a failed read.
#include "support/Caption.h"
#include "support/EntrySteps.h"
#include "support/FileFaults.h"
#include "support/KeptLines.h"
#include "support/TextPieces.h"
#include "support/WriteFaultTexts.h"

#include <QDateTime>
#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <vector>

namespace {


} // namespace

TEST(StoreFile, LoadedLinesAreShownInFundOrderAndSavedWithCrLf)
{
    // Any order, LF or CR alone, a later duplicate, a number of no fund, a
    // one-digit number and an empty line.
    const std::string file = "05;98000006;;;;120.30;80;;;;;;;;;;;200.30;W;;\n"
                             "99;12345678;;;;;;;;;;;;;;;;;;;\r"
                             "07;87654321;1;;;;;;;;;;;;;;;1;;;\r\n"
                             "\r\n"
                             "1;11111111;;;;;;;;;;;;;;;;;;;\r\n"
                             "07;44444444;2;;;;;;;;;;;;;;;2;;1.5;\r\n";
    FormDriver run(SmallCompany(), file);
    TForm1& form = *run.Form;
    const FormControls& controls = ControlsOf(form);
    const std::vector<std::string> storeView = {
        "07;44444444;2;;;;;;;;;;;;;;;2;;1.5;",
        "05;98000006;;;;120.30;80;;;;;;;;;;;200.30;W;;",
        "",
    };
    EXPECT_EQ(MemoLines(controls.Memo3), storeView);

    SelectFund(run, "05");
    EXPECT_EQ(FilledAmounts(form), "Edit4=120.30 Edit5=80 Edit16=200.30 ");
    EXPECT_EQ(controls.Edit52->text(), "W");
    SelectFund(run, "07");
    EXPECT_EQ(FilledAmounts(form), "Edit1=2 Edit53=1.5 Edit16=2 ");
    EXPECT_EQ(controls.Edit52->text(), "");
    SelectFund(run, "01");
    EXPECT_EQ(FilledAmounts(form), "");

    // The lines not taken were named at start; the save keeps the file as read.
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    run.Click(controls.EndeButton);
    EXPECT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), "07;44444444;2;;;;;;;;;;;;;;;2;;1.5;\r\n"
                                         "05;98000006;;;;120.30;80;;;;;;;;;;;200.30;W;;\r\n"
                                         "\r\n");
    EXPECT_EQ(WithTimesLeftOpen(run.Dir.Read("BNWZW.ALT")), kKeptHeading + file);
    EXPECT_EQ(run.Dir.Listing(), "BNWZW.ALT BNWZW.LCK BNWZW.TMP STAMMD");
}

namespace {

// The notice at start on the lines of the store file that are not taken.
QString DroppedNotice(const TempDir& dir, const char* lines)
{
    return U("Die Datei ") + QString::fromStdString(dir.File("BNWZW.TMP")) +
           U(" enthält Zeilen, die nicht in den Zwischenspeicher übernommen werden: ihre lfd. Nummer gehört zu keiner "
             "Krankenkasse der Liste, oder eine spätere Zeile derselben Krankenkasse ersetzt sie.\n\n") +
           U(lines) + U("\n\nDamit nichts verloren geht, wird die Datei beim nächsten Sichern so, wie sie jetzt ist, in ") +
           QString::fromStdString(dir.File("BNWZW.ALT")) +
           U(" aufbewahrt: angefügt an das, was dort schon steht, unter einer Zeile mit Datum und Uhrzeit dieses Starts.");
}

const std::string kLine07 = "07;87654321;1;;;;;;;;;;;;;;;1;;;";
const std::string kLine05 = "05;98000006;;;;2;;;;;;;;;;;;2;;;";
const std::string kBom = "\xEF\xBB\xBF";

} // namespace

TEST(StoreFile, LinesNoFundTakesAreNamedAtStartAndTheFileIsKeptAtTheFirstSaveThatDropsThem)
{
    // Fund list: 07, 05, 01. Saved: 07, 05, 01 in that order.
    std::string manyForeign;
    std::string manyListed;
    for (int n = 51; n <= 75; ++n) {
        manyForeign += std::to_string(n) + ";12345678;;\r\n";
        if (n <= 70)
            manyListed += (n > 51 ? "\n" : "") + ("Zeile " + std::to_string(n - 50) + ", lfd. Nummer \"" +
                                                  std::to_string(n) + "\": \"" + std::to_string(n) + ";12345678;;\"");
    }
    manyListed += "\nund 5 weitere Zeilen";
    const std::string longForeign = "99;" + std::string(60, '7') + ";";
    struct Case {
        const char* what;
        std::string before;   // the store file at start
        std::string notice;   // the lines named, "" for no notice
        std::string saved;    // BNWZW.TMP after the save
    };
    const Case cases[] = {
        {"all taken, empty lines hold nothing", kLine07 + "\r\n\r\n" + kLine05 + "\r\n", "",
         kLine07 + "\r\n" + kLine05 + "\r\n\r\n"},
        {"a byte order mark is no text", kBom + kLine07 + "\r\n", "", kLine07 + "\r\n\r\n\r\n"},
        {"an unknown running number", kLine07 + "\r\n99;12345678;5;;\r\n",
         "Zeile 2, lfd. Nummer \"99\": \"99;12345678;5;;\"", kLine07 + "\r\n\r\n\r\n"},
        {"a leading blank", " " + kLine05 + "\r\n" + kLine07 + "\n",
         "Zeile 1, lfd. Nummer \" 0\": \" 05;98000006;;;;2;;;;;;;;;;;;2;;;\"", kLine07 + "\r\n\r\n\r\n"},
        {"a mark and an unknown line", kBom + "88;1;\r\n" + kLine05, "Zeile 1, lfd. Nummer \"88\": \"88;1;\"",
         "\r\n" + kLine05 + "\r\n\r\n"},
        {"an earlier line of the same fund", kLine05 + "\r\n05;98000006;;;;3;;;;;;;;;;;;3;;;\r\n",
         "Zeile 1, lfd. Nummer \"05\", ersetzt durch Zeile 2: \"05;98000006;;;;2;;;;;;;;;;;;2;;;\"",
         "\r\n05;98000006;;;;3;;;;;;;;;;;;3;;;\r\n\r\n"},
        {"one character, and a long line cut", "7\r" + longForeign + "\r",
         "Zeile 1, lfd. Nummer \"7\": \"7\"\nZeile 2, lfd. Nummer \"99\": \"99;" + std::string(37, '7') + "\"...",
         "\r\n\r\n\r\n"},
        {"twenty are listed, the rest counted", manyForeign, manyListed, "\r\n\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormDriver run(SmallCompany(), c.before);
        ASSERT_FALSE(run.Form->StartupRefused());
        if (c.notice.empty()) {
            EXPECT_TRUE(run.Messages.Messages().empty());
        } else {
            ASSERT_EQ(run.Messages.Messages().size(), 1u);
            EXPECT_EQ(run.Messages.Messages()[0].Text, DroppedNotice(run.Dir, c.notice.c_str()));
            EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
        }
        run.Messages.Clear();
        // Saved twice: the second save keeps the file as read, not as saved.
        run.Click(ControlsOf(*run.Form).EndeButton);
        run.Click(ControlsOf(*run.Form).EndeButton);
        EXPECT_TRUE(run.Messages.Messages().empty());
        EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), c.saved);
        if (c.notice.empty()) {
            EXPECT_EQ(run.Dir.Listing(), "BNWZW.LCK BNWZW.TMP STAMMD");
        } else {
            EXPECT_EQ(run.Dir.Listing(), "BNWZW.ALT BNWZW.LCK BNWZW.TMP STAMMD");
            EXPECT_EQ(WithTimesLeftOpen(run.Dir.Read("BNWZW.ALT")), kKeptHeading + c.before);
        }
    }
}

TEST(StoreFile, ALineTooLongForAStoreLineIsNamedByItsStartSetAsideAndKeptInTheOldFile)
{
    // 07's second line has 1025 characters (its legal-area field padded), 05's
    // only line three megabytes.
    const std::string over07 = "07;87654321;9;;;;;;;;;;;;;;;9;;" + std::string(993, 'W') + ";";
    const std::string before = kLine07 + "\r\n" + over07 + "\r\n05;98000006;" + std::string(3'000'000, '5') + "\r\n";
    FormDriver run(SmallCompany(), before);
    ASSERT_FALSE(run.Form->StartupRefused());
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text,
              U("Die Datei ") + QString::fromStdString(run.Dir.File("BNWZW.TMP")) +
                  U(" enthält Zeilen, die nicht in den Zwischenspeicher übernommen werden: ihre lfd. Nummer gehört zu "
                    "keiner Krankenkasse der Liste, oder eine spätere Zeile derselben Krankenkasse ersetzt sie, oder "
                    "sie ist länger als 1024 Zeichen und damit beschädigt: so lange Zeilen schreibt das Programm "
                    "nicht.\n\n"
                    "Zeile 2, lfd. Nummer \"07\", zu lang (1025 Zeichen), ihr Anfang: "
                    "\"07;87654321;9;;;;;;;;;;;;;;;9;;WWWWWWWWW\"...\n"
                    "Zeile 3, lfd. Nummer \"05\", zu lang (3000012 Zeichen), ihr Anfang: "
                    "\"05;98000006;5555555555555555555555555555\"..."
                    "\n\nDamit nichts verloren geht, wird die Datei beim nächsten Sichern so, wie sie jetzt ist, in ") +
                  QString::fromStdString(run.Dir.File("BNWZW.ALT")) +
                  U(" aufbewahrt: angefügt an das, was dort schon steht, unter einer Zeile mit Datum und Uhrzeit "
                    "dieses Starts."));
    EXPECT_EQ(MemoLines(ControlsOf(*run.Form).Memo3), (std::vector<std::string>{kLine07, "", ""}));
    SelectFund(run, "07");
    EXPECT_EQ(FilledAmounts(*run.Form), "Edit1=1 Edit16=1 ");

    run.Messages.Clear();
    run.Click(ControlsOf(*run.Form).EndeButton);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), kLine07 + "\r\n\r\n\r\n");
    EXPECT_EQ(WithTimesLeftOpen(run.Dir.Read("BNWZW.ALT")), kKeptHeading + before);
}

TEST(StoreFile, TheNextStartAfterTheSaveHasNothingToNameAndAnOldCopyStaysUntilTheNextSuchSave)
{
    FormDriver first(SmallCompany(), kLine07 + "\r\n99;1;\r\n");
    first.Click(ControlsOf(*first.Form).EndeButton);
    const std::string saved = first.Dir.Read("BNWZW.TMP");
    const std::string kept = first.Dir.Read("BNWZW.ALT");
    ASSERT_EQ(WithTimesLeftOpen(kept), kKeptHeading + kLine07 + "\r\n99;1;\r\n");
    const std::string stammd = first.Dir.Read("STAMMD");
    const std::string folder = first.Dir.Path();
    first.Form.reset();

    FormDriver again(QStringList{QString::fromStdString(folder + "STAMMD"), QString::fromStdString(LaunchToken())});
    EXPECT_TRUE(again.Messages.Messages().empty());
    again.Click(ControlsOf(*again.Form).EndeButton);
    EXPECT_EQ(ReadFileBytes(folder + "BNWZW.ALT"), kept) << "no save dropped a line since";
    EXPECT_EQ(ReadFileBytes(folder + "BNWZW.TMP"), saved);
}

TEST(StoreFile, WhenTheFileCannotBeKeptTheSaveLeavesItAsItWas)
{
    const std::string before = kLine07 + "\r\n99;1;\r\n";
    FormDriver run(SmallCompany(), before);
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(run.Dir.File("BNWZW.ALT"))));
    run.Messages.Clear();
    run.Click(ControlsOf(*run.Form).EndeButton);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text,
              WriteFaultMessage(run.Dir.File("BNWZW.ALT"), kFolderInTheWayAdvice) + U(" Die Datei ") +
                  QString::fromStdString(run.Dir.File("BNWZW.TMP")) +
                  U(" bleibt deshalb unverändert, damit keine ihrer Zeilen verloren geht."));
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), before);
    EXPECT_EQ(run.Dir.Listing(), "BNWZW.ALT BNWZW.LCK BNWZW.TMP STAMMD");

    // Once the folder is out of the way the save goes through.
    ASSERT_TRUE(QDir().rmdir(QString::fromStdString(run.Dir.File("BNWZW.ALT"))));
    run.Messages.Clear();
    run.Click(ControlsOf(*run.Form).EndeButton);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(WithTimesLeftOpen(run.Dir.Read("BNWZW.ALT")), kKeptHeading + before);
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), kLine07 + "\r\n\r\n\r\n");
}

TEST(StoreFile, EachStartsFileIsAddedToWhatIsKeptAndNothingKeptIsReplaced)
{
    const std::string before = kLine07 + "\r\n99;1;\r\n";
    const std::string earlier = "=== BNWZW.TMP, gelesen beim Start am 03.12.2026 um 08:15:00 Uhr ===\r\n98;2;\r\n";
    struct Case {
        const char* what;
        std::optional<std::string> kept; // BNWZW.ALT before the save; nothing: no such file
        std::string after;               // BNWZW.ALT after it, times left open
    };
    const Case cases[] = {
        {"nothing kept yet", std::nullopt, kKeptHeading + before},
        {"an empty file", "", kKeptHeading + before},
        {"an earlier start's file", earlier,
         kKeptHeading + "98;2;\r\n\r\n" + kKeptHeading + before},
        {"a note of the clerk without a line end", "98;2;\r\nNotiz",
         "98;2;\r\nNotiz\r\n\r\n" + kKeptHeading + before},
        {"a last line ended by CR alone", "98;2;\r", "98;2;\r\r\n" + kKeptHeading + before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormDriver run(SmallCompany(), before);
        if (c.kept)
            run.Dir.Write("BNWZW.ALT", *c.kept);
        run.Messages.Clear();
        run.Click(ControlsOf(*run.Form).EndeButton);
        EXPECT_TRUE(run.Messages.Messages().empty());
        const std::string kept = run.Dir.Read("BNWZW.ALT");
        EXPECT_EQ(WithTimesLeftOpen(kept), c.after);
        if (c.kept) {
            EXPECT_EQ(kept.substr(0, c.kept->size()), *c.kept) << "what was kept stays byte for byte";
        }
        EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), kLine07 + "\r\n\r\n\r\n");
        EXPECT_EQ(run.Dir.Listing(), "BNWZW.ALT BNWZW.LCK BNWZW.TMP STAMMD");
    }
}

namespace {

// The date and time a heading of BNWZW.ALT names, one per heading in order.
std::vector<QDateTime> KeptStartTimes(const std::string& kept)
{
    static const std::regex heading(R"(=== BNWZW\.TMP, gelesen beim Start am ([0-9.]{10}) um ([0-9:]{8}) Uhr ===\r\n)");
    std::vector<QDateTime> times;
    for (auto match = std::sregex_iterator(kept.begin(), kept.end(), heading); match != std::sregex_iterator(); ++match)
        times.push_back(QDateTime::fromString(QString::fromStdString((*match)[1].str() + " " + (*match)[2].str()),
                                              QStringLiteral("dd.MM.yyyy HH:mm:ss")));
    return times;
}

// Now, to the second a heading names.
QDateTime NowInSeconds()
{
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}

} // namespace

TEST(StoreFile, AStartThatDropsLinesAgainAddsThemUnderItsOwnTimeAfterTheFirstStarts)
{
    // The first start drops fund 99; the clerk saves a while after the start.
    const QDateTime firstFrom = NowInSeconds();
    FormDriver first(SmallCompany(), kLine07 + "\r\n99;1;\r\n");
    const QDateTime firstTo = NowInSeconds();
    QTest::qWait(1100);
    first.Click(ControlsOf(*first.Form).EndeButton);
    const std::string folder = first.Dir.Path();
    first.Form.reset();

    // Before the clerk has looked at them, the store file holds another line
    // no fund takes, and a second start drops it too.
    WriteFileBytes(folder + "BNWZW.TMP", "98;2;\r\n" + kLine05 + "\r\n");
    const QDateTime secondFrom = NowInSeconds();
    FormDriver second(QStringList{QString::fromStdString(folder + "STAMMD"), QString::fromStdString(LaunchToken())});
    const QDateTime secondTo = NowInSeconds();
    ASSERT_EQ(second.Messages.Messages().size(), 1u);
    second.Click(ControlsOf(*second.Form).EndeButton);

    const std::string kept = ReadFileBytes(folder + "BNWZW.ALT");
    EXPECT_EQ(WithTimesLeftOpen(kept), kKeptHeading + kLine07 + "\r\n99;1;\r\n\r\n" + kKeptHeading + "98;2;\r\n" +
                                           kLine05 + "\r\n");
    const std::vector<QDateTime> starts = KeptStartTimes(kept);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_TRUE(firstFrom <= starts[0] && starts[0] <= firstTo)
        << starts[0].toString().toStdString() << " is not the first start's time";
    EXPECT_TRUE(secondFrom <= starts[1] && starts[1] <= secondTo)
        << starts[1].toString().toStdString() << " is not the second start's time";
}

TEST(StoreFile, LinesKeptBeforeASaveThatFailsAreNotAddedAgainByTheNextSave)
{
    const std::string before = kLine07 + "\r\n99;1;\r\n";
    TempDir dir;
    SmallFileSystem disk(dir.Path());
    if (!disk.Unavailable().empty())
        GTEST_SKIP() << "a full disk needs a small file system of its own: " << disk.Unavailable();
    SmallCompany().WriteTo(dir.File("STAMMD"));
    dir.Write("BNWZW.TMP", before);
    FormDriver run(QStringList{QString::fromStdString(dir.File("STAMMD")), QString::fromStdString(LaunchToken())});
    run.Messages.Clear();
    // Room for BNWZW.ALT, then none for the new store file.
    ASSERT_TRUE(disk.LeaveFreePages(1));
    run.Click(ControlsOf(*run.Form).EndeButton);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, WriteFaultMessage(dir.File("BNWZW.TMP"), kDiskFullAdvice));
    EXPECT_EQ(dir.Read("BNWZW.TMP"), before);
    EXPECT_EQ(WithTimesLeftOpen(dir.Read("BNWZW.ALT")), kKeptHeading + before);

    ASSERT_TRUE(disk.LeaveFreePages(4));
    run.Messages.Clear();
    run.Click(ControlsOf(*run.Form).EndeButton);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(dir.Read("BNWZW.TMP"), kLine07 + "\r\n\r\n\r\n");
    EXPECT_EQ(WithTimesLeftOpen(dir.Read("BNWZW.ALT")), kKeptHeading + before);
}

TEST(StoreFile, WithoutFileEveryFundStartsEmptyAndAnEmptyFundListSavesNoBytes)
{
    {
        FormDriver run(SmallCompany());
        EXPECT_EQ(MemoLines(ControlsOf(*run.Form).Memo3), std::vector<std::string>(3));
        SelectFund(run, "07");
        EXPECT_EQ(FilledAmounts(*run.Form), "");
        EXPECT_EQ(ControlsOf(*run.Form).Edit52->text(), "") << "the form's text of the hidden field is gone";
        EXPECT_TRUE(run.Messages.Messages().empty());
    }
    {
        FormDriver run(MasterDataBuilder{}, "07;87654321;;;;;;;;;;;;;;;;;;;\r\n");
        run.Click(ControlsOf(*run.Form).EndeButton);
        EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), "");
    }
}

TEST(StoreFile, DamagedLinesShowTheFieldsTheyHave)
{
    std::string overlong = "05;98000006;";
    for (int k = 2; k <= 40; ++k)
        overlong += "f" + std::to_string(k) + ";";
    const std::string file = "07;87654321;1;2\r\n" // fields 3 and on are missing
                             + overlong + "\r\n"  // 41 fields
                             + "01;1\r\n";        // fewer than 9 characters: nothing stored
    FormDriver run(SmallCompany(), file);
    TForm1& form = *run.Form;
    const FormControls& controls = ControlsOf(form);
    SelectFund(run, "07");
    EXPECT_EQ(FilledAmounts(form), "Edit1=1 ");
    SelectFund(run, "01");
    EXPECT_EQ(FilledAmounts(form), "");
    EXPECT_EQ(controls.Edit52->text(), "");
    // Last: the focus lands in a field holding "f5", which refuses to be left.
    SelectFund(run, "05");
    EXPECT_EQ(FilledAmounts(form), "Edit1=f2 Edit2=f3 Edit3=f4 Edit4=f5 Edit5=f6 Edit6=f7 Edit7=f8 Edit8=f9 "
                                   "Edit9=f10 Edit10=f11 Edit11=f12 Edit12=f13 Edit13=f14 Edit14=f15 Edit15=f16 "
                                   "Edit53=f19 Edit16=f17 ");
    EXPECT_EQ(controls.Edit52->text(), "f18");
    EXPECT_TRUE(run.Messages.Messages().empty());
}

TEST(StoreFile, AStoreFileThatCannotBeReadEndsTheStart)
{
    TempDir dir;
    MasterDataBuilder m = SmallCompany();
    m.WriteTo(dir.File("STAMMD"));
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(dir.File("BNWZW.TMP"))));
    dir.Write("BNWZW.TMP/inside", "kept");
    FormDriver run(QStringList{QString::fromStdString(dir.File("STAMMD")), QString::fromStdString(LaunchToken())});
    ASSERT_TRUE(run.Form->StartupRefused());
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text,
              QString::fromStdString("Die Datei " + dir.File("BNWZW.TMP") + " kann nicht gelesen werden."));
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_TRUE(WaitFor([&] { return !run.Form->isVisible(); }));
    EXPECT_EQ(dir.Listing(), "BNWZW.TMP STAMMD");
    EXPECT_EQ(dir.Read("BNWZW.TMP/inside"), "kept");
}

TEST(StoreFile, AFailedSaveNamesTheFileAndLeavesTheOldOne)
{
    // The target is a folder: nothing can be renamed over it.
    {
        FormDriver run(SmallCompany());
        ASSERT_TRUE(QDir().mkdir(QString::fromStdString(run.Dir.File("BNWZW.TMP"))));
        run.Dir.Write("BNWZW.TMP/inside", "kept");
        run.Click(ControlsOf(*run.Form).EndeButton);
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text, WriteFaultMessage(run.Dir.File("BNWZW.TMP"), kFolderInTheWayAdvice));
        EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
        EXPECT_EQ(run.Dir.Listing(), "BNWZW.LCK BNWZW.TMP STAMMD") << "no temporary file is left behind";
        EXPECT_EQ(run.Dir.Read("BNWZW.TMP/inside"), "kept");
    }
}

TEST(StoreFile, ANulByteWithLinesAfterItEndsTheStartAndTheFileStays)
{
    // Reading stops at the NUL: the line of fund 07 behind it would be lost
    // at the next save.
    const std::string file = "05;98000006;;;;1;;;;;;;;;;;;1;;;\r\n" + std::string(1, '\0') +
                             "07;87654321;2;;;;;;;;;;;;;;;2;;;\r\n";
    FormDriver run(SmallCompany(), file);
    ASSERT_TRUE(run.Form->StartupRefused());
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text,
              QString::fromStdString("Die Datei " + run.Dir.File("BNWZW.TMP")) +
                  U(" kann nicht gelesen werden: sie enthält ein Nullzeichen, hinter dem noch Werte stehen.\n\n"
                    "Die Datei bleibt unverändert. Entfernen Sie das Nullzeichen oder stellen Sie die Datei aus "
                    "einer Sicherung wieder her."));
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_TRUE(WaitFor([&] { return !run.Form->isVisible(); }));
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), file);
    EXPECT_EQ(run.Dir.Listing(), "BNWZW.TMP STAMMD");
}

