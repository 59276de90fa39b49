// The transfer: the check that keeps broken records from the host, and the
// transfer button writing the three export files, compared byte for byte with
// records written out by hand from the record tables.
#include "support/Caption.h"
#include "support/EntrySteps.h"
#include "support/WriteFaultTexts.h"

#include "platform/core/AnsiText.h"
#include "platform/ui/PrintDialog.h"
#include "platform/core/FileSet.h"
#include "platform/core/TextFile.h"
#include "transfer/Transfer.h"

#include <QDir>
#include "support/TextPieces.h"

#include <gtest/gtest.h>

namespace {

const std::string kZero = "+00000000000";

// Company 47110815 "Firma 1234"; fund 07 (87654321), fund 09 (11223344) and
// the Minijob-Zentrale 05 (98000006), in this order.
MasterDataBuilder Company(const std::string& billingMonth)
{
    MasterDataBuilder m;
    m.BillingMonth = billingMonth;
    m.CompanyName = "Firma 1234";
    m.CompanyNumber = "47110815";
    m.Fund(0, "7", "BKK-A", "Betriebskrankenkasse A", "87654321");
    m.Fund(1, "09", "IKK", "Innungskrankenkasse", "11223344");
    m.Fund(2, "05", "MINIJOB", "Minijob-Zentrale", "98000006");
    return m;
}

// Fund 07: 120.30 on 1000, 80 on 0100, balance 200.30.
const std::string kLine07 = "07;87654321;120.30;;;;80;;;;;;;;;;;200.30;;;";
// Minijob-Zentrale: 120.30 on 6000, 80 on 0100, 3 on 0500, 1.5 on EP, balance 204.80.
const std::string kLine05 = "05;98000006;;;;120.30;80;;3;;;;;;1.5;;;204.80;;;";

// Short layout (January 2012), positions 1-97 of a fund.
std::string ShortHead(const std::string& runningNumber, const std::string& fundNumber)
{
    return runningNumber + " " "47110815" "        20" "12" " BW02BWNAC02221983       " + fundNumber +
           "       000" "47110815" "       01" "122011" "31" "122011";
}

std::string ShortTail(const std::string& ep)
{
    return "Firma 1234" + Blanks(20) + Blanks(156) + "O" "          08E" + ep + "                    E";
}

const std::string kShortCarry07 = ShortHead("07", "87654321") + "+00000012030" + Repeat(kZero, 3) + "+00000008000" +
                                  Repeat(kZero, 17) + "+00000020030" + ShortTail(kZero);
const std::string kShortCarry05 = ShortHead("05", "98000006") + Repeat(kZero, 4) + "+00000008000" +
                                  Repeat(kZero, 7) + "+00000012030" "+00000000300" + Repeat(kZero, 8) +
                                  "+00000020480" + ShortTail("+00000000150");
const std::string kShortZero07 = ShortHead("07", "87654321") + Repeat(kZero, 23) + ShortTail(kZero);
const std::string kShortZero05 = ShortHead("05", "98000006") + Repeat(kZero, 23) + ShortTail(kZero);


void StartTransfer(FormDriver& run)
{
    run.Click(ControlsOf(*run.Form).Button2);
}

std::string Store(const std::string& line07, const std::string& line05)
{
    return line07 + "\r\n" + line05 + "\r\n";
}

QString AmountFault(const char* value, const char* fund, const char* label)
{
    return QString::fromUtf8("Der Wert \"") + value + QString::fromUtf8("\" der Krankenkasse mit der laufenden Nummer ") + fund +
           QString::fromUtf8(" in der Zeile \"") + QString::fromUtf8(label) +
           QString::fromUtf8("\" ist kein gültiger Betrag.\n\nEs wurden keine Vorträge an Kassiro übergeben. Korrigieren Sie den "
                "Wert und speichern Sie die Werte der Krankenkasse erneut.");
}

} // namespace

TEST(TransferCheck, RefusesAmountsThatAreNoAmountTextOrTooWide)
{
    struct Case {
        const char* amount;
        bool refused;
    };
    const Case cases[] = {
        {"", false}, {"-", false}, {".", false}, {"5.", false}, {".5", false}, {"-0", false},
        {"999999999.99", false}, {"-999999999.99", false}, {"000000001.5", false},
        // Ten digits before the point are 12 digits of cents, one too many.
        {"1234567890", true}, {"0000000001", true}, {"-1234567890.5", true},
        {"12a", true}, {"1.2.3", true}, {"0.001", true}, {"12-3", true}, {"--5", true},
        {" 5", true}, {"+5", true}, {"1,5", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        // In the first amount (1000) and in the last store field (0050).
        const std::string inFirst = std::string("07;87654321;") + c.amount + ";;;;;;;;;;;;;;;;;;";
        const std::string inLast = std::string("07;87654321;;;;;;;;;;;;;;;;;;") + c.amount + ";";
        EXPECT_EQ(FindTransferFault({inFirst}).has_value(), c.refused);
        EXPECT_EQ(FindTransferFault({inLast}).has_value(), c.refused);
    }
}

TEST(TransferCheck, NamesTheFundAndItsContributionLine)
{
    struct Case {
        int storeField;
        const char* label;
    };
    const Case cases[] = {
        {2, "Beiträge zur KV - allgemeiner Beitrag -"},
        {11, "Beiträge zur PV"},
        {14, "Einh. Pauschsteuer 2% (Minijob-Zentrale)"},
        {17, "Zu zahlender Betrag / Guthaben"},
        {19, "Insolvenzgeldumlage"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeField);
        std::string line = "05;98000006;";
        for (int k = 2; k < 20; ++k)
            line += (k == c.storeField ? "7x" : "") + std::string(";");
        EXPECT_EQ(FindTransferFault({"", kLine07, line}), AmountFault("7x", "05", c.label));
    }

    EXPECT_EQ(FindTransferFault({"07;87654321;1234567890;;;;;;;;;;;;;;;;;;"}),
              QString::fromUtf8("Der Betrag 1234567890 der Krankenkasse mit der laufenden Nummer 07 in der Zeile \"Beiträge zur KV "
                   "- allgemeiner Beitrag -\" hat zu viele Stellen: möglich sind höchstens 9 Stellen vor und 2 nach "
                   "dem Punkt.\n\nEs wurden keine Vorträge an Kassiro übergeben. Korrigieren Sie den Wert und "
                   "speichern Sie die Werte der Krankenkasse erneut."));

    const QString bnrMessage =
        QString::fromUtf8("\" der Krankenkasse mit der laufenden Nummer 07 im Zwischenspeicher ist nicht 8 Stellen lang.\n\nEs "
             "wurden keine Vorträge an Kassiro übergeben. Wählen Sie die Krankenkasse aus und speichern Sie ihre "
             "Werte erneut.");
    EXPECT_EQ(FindTransferFault({"07;8765432;;;;;;;;;;;;;;;;;;;"}), QString::fromUtf8("Die Betriebsnummer \"8765432") + bnrMessage);
}

TEST(TransferCheck, RefusesARunningNumberFieldThatIsNotTheOneOfItsFund)
{
    const TextLines fundList = {"07 / 87654321 / BKK-A Betriebskrankenkasse A", " / 11223344 / OHNE ohne Nummer"};
    const std::string amounts = ";5;;;;;;;;;;;;;;;5;;;";
    const std::string nothingTransferred = "\n\nEs wurden keine Vorträge an Kassiro übergeben.";
    const std::string storeAgain = " Wählen Sie die Krankenkasse aus und speichern Sie ihre Werte erneut.";
    const std::string noNumber = " Vergeben Sie der Krankenkasse in Stammdaten/Krankenkassendaten eine lfd. Nummer, "
                                 "wählen Sie sie aus und speichern Sie ihre Werte erneut.";
    struct Case {
        TextLines storeList;
        std::string message; // UTF-8; empty: accepted
    };
    const Case cases[] = {
        {{"07;87654321" + amounts, ""}, ""},
        {{"07X;87654321" + amounts, ""},
         "Die laufende Nummer \"07X\" in Zeile 1 des Zwischenspeichers ist nicht die der Krankenkasse dieser Zeile "
         "(Betriebsnummer 87654321), die die laufende Nummer 07 hat." + nothingTransferred + storeAgain},
        {{"", " /;11223344" + amounts},
         "Die laufende Nummer \" /\" in Zeile 2 des Zwischenspeichers ist nicht die der Krankenkasse dieser Zeile "
         "(Betriebsnummer 11223344), die keine laufende Nummer hat." + nothingTransferred + noNumber},
        {{"", ";11223344" + amounts},
         "Die laufende Nummer \"\" in Zeile 2 des Zwischenspeichers ist nicht die der Krankenkasse dieser Zeile "
         "(Betriebsnummer 11223344), die keine laufende Nummer hat." + nothingTransferred + noNumber},
        {{"  ;87654321" + amounts, ""},
         "Die laufende Nummer \"  \" in Zeile 1 des Zwischenspeichers ist nicht die der Krankenkasse dieser Zeile "
         "(Betriebsnummer 87654321), die die laufende Nummer 07 hat." + nothingTransferred + storeAgain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeList[0] + "|" + c.storeList[1]);
        const auto fault = FindTransferFault(c.storeList, fundList);
        if (c.message.empty())
            EXPECT_EQ(fault, std::nullopt);
        else
            EXPECT_EQ(fault, QString::fromStdString(c.message));
    }
}

TEST(TransferRun, AStoreLineOfAFundWithoutRunningNumberIsNotTransferred)
{
    // Loading places " /;..." by its first two characters on the fund listed
    // as " / 11223344": the transfer must not send " /" as a running number.
    MasterDataBuilder m = Company("0112");
    m.Fund(5, "", "OHNE", "ohne Nummer", "11223344");
    PrintDialogRecorder printDialog;
    FormDriver run(m, " /;11223344;5;;;;;;;;;;;;;;;5;;;\r\n");
    ASSERT_FALSE(run.Form->StartupRefused());
    StartTransfer(run);
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_TRUE(run.Messages.Messages()[0].Text.startsWith(U("Die laufende Nummer \" /\" in Zeile 4 des Zwischenspeichers")))
        << run.Messages.Messages()[0].Text.toStdString();
    EXPECT_EQ(printDialog.Asked(), 0);
    EXPECT_FALSE(run.Dir.Exists("BNW-1211"));
}

TEST(TransferCheck, OnlyStoredLinesCountAndTheFirstFaultIsNamed)
{
    EXPECT_EQ(FindTransferFault({}), std::nullopt);
    EXPECT_EQ(FindTransferFault({"", "09;1a;x", kLine07, kLine05}), std::nullopt) << "8 characters hold nothing";
    const std::string bad07 = "07;87654321;;;;;;;;;;;;;;;;;;1-;";
    const std::string bad05 = "05;98000006;;;;;;;;;;;;;;;;;;x;";
    EXPECT_EQ(FindTransferFault({bad05, bad07}), AmountFault("x", "05", "Insolvenzgeldumlage"));
    EXPECT_EQ(FindTransferFault({kLine05, bad07}), AmountFault("1-", "07", "Insolvenzgeldumlage"));
}

TEST(TransferRun, WritesTheThreeFilesInStoreOrderSkippingFundsWithoutValues)
{
    PrintDialogRecorder printDialog;
    FormDriver run(Company("0112"), Store(kLine07, kLine05));
    StartTransfer(run);

    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(printDialog.Asked(), 1);
    EXPECT_EQ(run.Dir.Listing(), "BNS-1211 BNV-1211 BNW-1211 BNWZW.LCK BNWZW.TMP STAMMD");
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), kLine07 + "\r\n\r\n" + kLine05 + "\r\n");
    EXPECT_EQ(run.Dir.Read("BNW-1211"), kShortCarry07 + "\r\n" + kShortCarry05 + "\r\n");
    EXPECT_EQ(run.Dir.Read("BNS-1211"), kShortZero07 + "\r\n" + kShortZero05 + "\r\n");
    EXPECT_EQ(run.Dir.Read("BNV-1211"), kShortZero07 + "\r\n" + kShortZero05 + "\r\n");
    EXPECT_EQ(run.Form->CompanyName, "Firma 1234                    ");

    // Again without changes: the same bytes.
    StartTransfer(run);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(printDialog.Asked(), 2);
    EXPECT_EQ(run.Dir.Read("BNW-1211"), kShortCarry07 + "\r\n" + kShortCarry05 + "\r\n");
    EXPECT_EQ(run.Dir.Read("BNS-1211"), kShortZero07 + "\r\n" + kShortZero05 + "\r\n");
    EXPECT_EQ(run.Dir.Read("BNV-1211"), kShortZero07 + "\r\n" + kShortZero05 + "\r\n");
    EXPECT_EQ(run.Form->CompanyName, "Firma 1234                    ");
}

TEST(TransferRun, LongLayoutFilesAreNamedAfterTheMonthWithoutLeadingZero)
{
    PrintDialogRecorder printDialog;
    FormDriver run(Company("0612"), kLine07 + "\r\n");
    StartTransfer(run);

    const std::string head = "07" " " "47110815" "        20" "12" " BW02BWNAC02221983       " "87654321"
                             "       09" "00000000000000000000" "00" + Blanks(40) + "000" "47110815" + Blanks(7) +
                             "20120501" "20120531";
    const std::string tail = "Firma 1234" + Blanks(20) + Blanks(161) + "O" "0000E" + kZero + Blanks(20);
    const std::string carry = head + "+00000012030" + Repeat(kZero, 3) + "+00000008000" + Repeat(kZero, 17) +
                              "+00000020030" "+00000012030" + Repeat(kZero, 2) + tail;
    const std::string zero = head + Repeat(kZero, 26) + tail;

    EXPECT_EQ(run.Dir.Listing(), "BNS-512 BNV-512 BNW-512 BNWZW.LCK BNWZW.TMP STAMMD");
    EXPECT_EQ(run.Dir.Read("BNW-512"), carry + "\r\n");
    EXPECT_EQ(run.Dir.Read("BNS-512"), zero + "\r\n");
    EXPECT_EQ(run.Dir.Read("BNV-512"), zero + "\r\n");
    EXPECT_EQ(carry.size(), 702u);
}

TEST(TransferRun, NothingStoredGivesEmptyFilesAndSaysSoInsteadOfPrinting)
{
    // Fund 05 holds 8 characters only: nothing stored.
    PrintDialogRecorder printDialog;
    FormDriver run(Company("0112"), "05;12345\r\n");
    StartTransfer(run);

    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text,
              U("Für keine Krankenkasse sind Werte zwischengespeichert. Die Dateien für Kassiro wurden leer "
                "geschrieben; es gibt nichts zu drucken."));
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_EQ(printDialog.Asked(), 0);
    EXPECT_EQ(run.Dir.Listing(), "BNS-1211 BNV-1211 BNW-1211 BNWZW.LCK BNWZW.TMP STAMMD");
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), "\r\n\r\n05;12345\r\n");
    EXPECT_EQ(run.Dir.Read("BNW-1211"), "");
    EXPECT_EQ(run.Dir.Read("BNS-1211"), "");
    EXPECT_EQ(run.Dir.Read("BNV-1211"), "");
    EXPECT_EQ(run.Form->CompanyName, "Firma 1234") << "no record, so the name is not touched";
}

TEST(TransferRun, DamagedStoreIsRefusedAndNoExportFileIsWritten)
{
    struct Case {
        const char* what;
        std::string store;
        QString message;
    };
    const Case cases[] = {
        {"no amount text", Store("07;87654321;12a;;;;;;;;;;;;;;;;;;", kLine05),
         AmountFault("12a", "07", "Beiträge zur KV - allgemeiner Beitrag -")},
        {"too wide, in the second fund", Store(kLine07, "05;98000006;;;;;;;;;;;;;;;;;;1234567890;"),
         QString::fromUtf8("Der Betrag 1234567890 der Krankenkasse mit der laufenden Nummer 05 in der Zeile "
              "\"Insolvenzgeldumlage\" hat zu viele Stellen: möglich sind höchstens 9 Stellen vor und 2 nach dem "
              "Punkt.\n\nEs wurden keine Vorträge an Kassiro übergeben. Korrigieren Sie den Wert und speichern Sie "
              "die Werte der Krankenkasse erneut.")},
        {"cut line", Store(kLine07, "05;980000"),
         QString::fromUtf8("Die Zeile der Krankenkasse mit der laufenden Nummer 05 im Zwischenspeicher endet nicht mit \";\".\n\n"
              "Es wurden keine Vorträge an Kassiro übergeben. Wählen Sie die Krankenkasse aus und speichern Sie ihre "
              "Werte erneut.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintDialogRecorder printDialog;
        FormDriver run(Company("0112"), c.store);
        run.Dir.Write("BNW-1211", "from an earlier run\r\n");
        StartTransfer(run);

        EXPECT_EQ(printDialog.Asked(), 0);
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text, c.message);
        EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
        EXPECT_EQ(run.Dir.Listing(), "BNW-1211 BNWZW.LCK BNWZW.TMP STAMMD");
        EXPECT_EQ(run.Dir.Read("BNW-1211"), "from an earlier run\r\n");
        EXPECT_EQ(run.Form->CompanyName, "Firma 1234");
    }
}

TEST(TransferRun, OnlyStoreLinesOfTwentyFieldsEachEndedBySemicolonAreTransferred)
{
    // A file edited outside the program: a line of other fields than the
    // format has its values in the wrong record slots, or in none.
    const auto refusal = [](const char* what) {
        return Ansi("Die Zeile der Krankenkasse mit der laufenden Nummer 07 im Zwischenspeicher ") + Ansi(what) +
               Ansi("\n\nEs wurden keine Vorträge an Kassiro übergeben. Wählen Sie die Krankenkasse aus und speichern "
                    "Sie ihre Werte erneut.");
    };
    struct Case {
        const char* what;
        std::string line07;
        std::string message;       // empty: transferred
        std::string carryForward;  // BNW-1211 when transferred
    };
    const Case cases[] = {
        {"text after the last separator", "07;87654321;5", refusal("endet nicht mit \";\"."), ""},
        {"19 fields", "07;87654321;120.30;;;;80;;;;;;;;;;;200.30;;", refusal("hat 19 statt 20 Felder."), ""},
        {"21 fields", kLine07 + ";", refusal("hat 21 statt 20 Felder."), ""},
        {"an empty line: nothing stored", "", "", kShortCarry05 + "\r\n"},
        {"a sound line", kLine07, "", kShortCarry07 + "\r\n" + kShortCarry05 + "\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PrintDialogRecorder printDialog;
        FormDriver run(Company("0112"), Store(c.line07, kLine05));
        StartTransfer(run);
        if (c.message.empty()) {
            EXPECT_TRUE(run.Messages.Messages().empty());
            EXPECT_EQ(run.Dir.Read("BNW-1211"), c.carryForward);
            continue;
        }
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text, AnsiToQString(c.message));
        EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
        EXPECT_EQ(printDialog.Asked(), 0);
        EXPECT_EQ(run.Dir.Listing(), "BNWZW.LCK BNWZW.TMP STAMMD") << "no export file";
    }
}

TEST(TransferCheck, AnAmountOfAMegabyteIsCutInTheMessage)
{
    const std::string amount(1'000'000, '9');
    const auto fault = FindTransferFault({"07;87654321;" + amount + ";;;;;;;;;;;;;;;;;;"});
    ASSERT_TRUE(fault.has_value());
    const QString tail = QString::fromUtf8(" der Krankenkasse mit der laufenden Nummer 07 in der Zeile \"Beiträge zur KV - "
                                  "allgemeiner Beitrag -\" hat zu viele Stellen: möglich sind höchstens 9 Stellen vor "
                                  "und 2 nach dem Punkt.\n\nEs wurden keine Vorträge an Kassiro übergeben. Korrigieren "
                                  "Sie den Wert und speichern Sie die Werte der Krankenkasse erneut.");
    EXPECT_EQ(*fault, "Der Betrag " + QString(500, u'9') + "..." + tail);
    EXPECT_EQ(fault->size(), 11 + 500 + 3 + 307);
}

TEST(TransferRun, FundsSharingARunningNumberSendTheStoredLineOnce)
{
    // "7" and "07" in the master data: both funds are listed as 07, and only
    // the first can be selected. Its line must be sent once, also after a restart.
    MasterDataBuilder m = Company("0112");
    m.Fund(3, "07", "BKK-B", "Betriebskrankenkasse B", "22222222");
    const QString notice =
        U("Die lfd. Nummer 07 ist mehrfach vergeben. Die Krankenkasse BKK-B kann deshalb nicht ausgewählt werden, "
          "und ihre Werte werden nicht an Kassiro übergeben.\n\nVergeben Sie in Stammdaten/Krankenkassendaten jeder "
          "Krankenkasse eine eigene lfd. Nummer.");
    PrintDialogRecorder printDialog;
    FormDriver run(m, kLine07 + "\r\n");
    ASSERT_FALSE(run.Form->StartupRefused());
    ASSERT_EQ(run.Messages.Messages().size(), 1u);
    EXPECT_EQ(run.Messages.Messages()[0].Text, notice);
    EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
    EXPECT_EQ(MemoLines(ControlsOf(*run.Form).Memo3), (std::vector<std::string>{kLine07, "", "", ""}));
    StartTransfer(run);
    EXPECT_EQ(run.Dir.Read("BNW-1211"), kShortCarry07 + "\r\n");
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), kLine07 + "\r\n\r\n\r\n\r\n");
    run.Click(ControlsOf(*run.Form).Button4);
    ASSERT_TRUE(WaitFor([&] { return !run.Form->isVisible(); }));

    ASSERT_TRUE(QFile::remove(QString::fromStdString(run.Dir.File("BNW-1211"))));
    FormDriver again(QStringList{QString::fromStdString(run.MasterFile()), QString::fromStdString(LaunchToken())});
    ASSERT_EQ(again.Messages.Messages().size(), 1u);
    EXPECT_EQ(again.Messages.Messages()[0].Text, notice);
    StartTransfer(again);
    EXPECT_EQ(run.Dir.Read("BNW-1211"), kShortCarry07 + "\r\n");
}

TEST(TransferRun, WriteFailureNamesTheFileAndKeepsTheFilesBefore)
{
    {
        // A folder in the way of the second export file (portable, also as root).
        PrintDialogRecorder printDialog;
        FormDriver run(Company("0112"), Store(kLine07, kLine05));
        ASSERT_TRUE(QDir(AnsiToQString(run.Dir.Path())).mkdir(QStringLiteral("BNS-1211")));
        StartTransfer(run);

        EXPECT_EQ(printDialog.Asked(), 0) << "nothing is printed";
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text,
                  WriteFaultMessage(run.Dir.File("BNS-1211"), kFolderInTheWayAdvice) + kExportSetNotWritten1211);
        EXPECT_EQ(run.Messages.Messages()[0].Caption, kCaption);
        EXPECT_EQ(run.Dir.Listing(), "BNS-1211 BNWZW.LCK BNWZW.TMP STAMMD") << "the three files are written together or not at all";
    }
    {
        // The store file cannot be saved: the transfer stops before any export file.
        PrintDialogRecorder printDialog;
        FormDriver run(Company("0112"), Store(kLine07, kLine05));
        ASSERT_TRUE(QFile::remove(AnsiToQString(run.Dir.File("BNWZW.TMP"))));
        ASSERT_TRUE(QDir(AnsiToQString(run.Dir.Path())).mkdir(QStringLiteral("BNWZW.TMP")));
        StartTransfer(run);

        EXPECT_EQ(printDialog.Asked(), 0);
        ASSERT_EQ(run.Messages.Messages().size(), 1u);
        EXPECT_EQ(run.Messages.Messages()[0].Text, WriteFaultMessage(run.Dir.File("BNWZW.TMP"), kFolderInTheWayAdvice));
        EXPECT_EQ(run.Dir.Listing(), "BNWZW.LCK BNWZW.TMP STAMMD");
    }
}

TEST(TransferRun, AProgramEndedBetweenTheRenamesLeavesTheNextStartOneWholeSet)
{
    // The folder holds the files of an earlier transfer; this one ends with
    // the program after 0 to 3 of its renames, before it cleared up.
    const std::string carryForward = kShortCarry07 + "\r\n" + kShortCarry05 + "\r\n";
    const std::string zero = kShortZero07 + "\r\n" + kShortZero05 + "\r\n";
    for (const std::size_t renamed : {0, 1, 2, 3}) {
        SCOPED_TRACE(renamed);
        TempDir dir;
        Company("0112").WriteTo(dir.File("STAMMD"));
        dir.Write("BNWZW.TMP", Store(kLine07, kLine05));
        for (const char* name : {"BNW-1211", "BNS-1211", "BNV-1211"})
            dir.Write(name, "alt\r\n");
        const QStringList arguments = {QString::fromStdString(dir.File("STAMMD")), QString::fromStdString(LaunchToken())};
        {
            PrintDialogRecorder printDialog;
            FormDriver run(arguments);
            SetFileSetInterruption([renamed](std::size_t done) { return done == renamed; });
            StartTransfer(run);
            SetFileSetInterruption({});
            EXPECT_TRUE(dir.Exists("~saldivo-satz")) << "the record of the set is left behind";
            EXPECT_EQ(dir.Read("BNW-1211"), renamed >= 1 ? carryForward : "alt\r\n");
            EXPECT_EQ(dir.Read("BNV-1211"), renamed >= 3 ? zero : "alt\r\n");
        }
        PrintDialogRecorder printDialog;
        FormDriver next(arguments);
        EXPECT_TRUE(next.Messages.Messages().empty());
        EXPECT_EQ(dir.Listing(), "BNS-1211 BNV-1211 BNW-1211 BNWZW.LCK BNWZW.TMP STAMMD");
        EXPECT_EQ(dir.Read("BNW-1211"), carryForward);
        EXPECT_EQ(dir.Read("BNS-1211"), zero);
        EXPECT_EQ(dir.Read("BNV-1211"), zero);
    }
}

TEST(TransferRun, StoredByTypingThenTransferred)
{
    // June 2012: long layout, files named after May 2012. Fund list 07, 05
    // (Minijob-Zentrale), 01; company 12345678 "Demo GmbH".
    PrintDialogRecorder printDialog;
    FormDriver run(SmallCompany("0612"));
    TForm1& form = *run.Form;
    const FormControls& controls = ControlsOf(form);

    SelectFund(run, "07");
    ASSERT_EQ(run.FocusedName(), "Edit1");
    for (const char* amount : {"120.30", "", "80", "", "", "", "", "", "", "10,5", "", "0.07"}) {
        run.Type(amount);
        run.Key(Qt::Key_Return);
    }
    ASSERT_EQ(run.FocusedName(), "Edit16");
    run.Type("210.87");
    run.Click(controls.Button1);

    SelectFund(run, "05");
    ASSERT_EQ(run.FocusedName(), "Edit4");
    for (const char* amount : {"-120.30", "", "3", "", "", "1.5", ""}) {
        run.Type(amount);
        run.Key(Qt::Key_Return);
    }
    ASSERT_EQ(run.FocusedName(), "Edit16");
    run.Type("-115.80");
    run.Click(controls.Button1);
    ASSERT_TRUE(run.Messages.Messages().empty());

    run.Click(controls.Button2);

    const auto head = [](const std::string& runningNumber, const std::string& fundNumber) {
        return runningNumber + " " "12345678" "        20" "12" " BW02BWNAC02221983       " + fundNumber +
               "       09" "00000000000000000000" "00" + Blanks(40) + "000" "12345678" + Blanks(7) +
               "20120501" "20120531";
    };
    const auto tail = [](const std::string& ep) {
        return "Demo GmbH" + Blanks(21) + Blanks(161) + "O" "0000E" + ep + Blanks(20);
    };
    const std::string carry07 = head("07", "87654321") + "+00000012030" + Repeat(kZero, 3) + "+00000008000" +
                                Repeat(kZero, 3) + "+00000000007" + Repeat(kZero, 7) + "+00000001050" +
                                Repeat(kZero, 5) + "+00000021087" "+00000012030" + kZero + "+00000001050" + tail(kZero);
    const std::string carry05 = head("05", "98000006") + Repeat(kZero, 12) + "-00000012030" "+00000000300" +
                                Repeat(kZero, 8) + "-00000011580" + Repeat(kZero, 3) + tail("+00000000150");
    const std::string zeros = head("07", "87654321") + Repeat(kZero, 26) + tail(kZero) + "\r\n" +
                              head("05", "98000006") + Repeat(kZero, 26) + tail(kZero) + "\r\n";

    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(printDialog.Asked(), 1);
    EXPECT_EQ(run.Dir.Listing(), "BNS-512 BNV-512 BNW-512 BNWZW.LCK BNWZW.TMP STAMMD");
    EXPECT_EQ(run.Dir.Read("BNWZW.TMP"), "07;87654321;120.30;;;;80;;;;;;;;;10.5;;210.87;;0.07;\r\n"
                                         "05;98000006;;;;-120.30;;;3;;;;;;1.5;;;-115.80;;;\r\n"
                                         "\r\n");
    EXPECT_EQ(run.Dir.Read("BNW-512"), carry07 + "\r\n" + carry05 + "\r\n");
    EXPECT_EQ(run.Dir.Read("BNS-512"), zeros);
    EXPECT_EQ(run.Dir.Read("BNV-512"), zeros);

    // A fund stored between two runs appears in the second run's files.
    SelectFund(run, "01");
    run.Type("5");
    run.Click(controls.Edit16);
    run.Type("5");
    run.Click(controls.Button1);
    run.Click(controls.Button2);

    const std::string carry01 = head("01", "11111111") + "+00000000500" + Repeat(kZero, 21) + "+00000000500" +
                                "+00000000500" + Repeat(kZero, 2) + tail(kZero);
    EXPECT_TRUE(run.Messages.Messages().empty());
    EXPECT_EQ(run.Dir.Read("BNW-512"), carry07 + "\r\n" + carry05 + "\r\n" + carry01 + "\r\n");
    EXPECT_EQ(run.Dir.Read("BNS-512"), zeros + head("01", "11111111") + Repeat(kZero, 26) + tail(kZero) + "\r\n");
    EXPECT_EQ(form.CompanyName, "Demo GmbH                     ");
}
