// Taking over the master data file: its shape, the Betriebsnummer tests, the
// fund list and the period values of the month before the billing month.
#include "app/MasterData.h"
#include "entry/BillingMonth.h"
#include "platform/core/AnsiText.h"
#include "support/MasterDataBuilder.h"

#include <gtest/gtest.h>

namespace {

const std::string kFile = "/daten/firma/STAMMD";
const QString kDamaged = QString::fromUtf8("Unzulässiger Aufruf! Die Datei /daten/firma/STAMMD ist eventuell beschädigt.");

MasterDataResult Read(const MasterDataBuilder& m)
{
    return ReadMasterData(m.Lines(), kFile);
}

} // namespace

TEST(MasterData, OnlyAFileOf1250LinesIsTakenOver)
{
    for (const int lineCount : {1249, 1250, 1251}) {
        SCOPED_TRACE(lineCount);
        MasterDataBuilder m;
        m.LineCount = lineCount;
        EXPECT_EQ(Read(m).Refusal, lineCount == 1250 ? "" : kDamaged);
    }
    // The billing month is tested where the period values are derived.
    MasterDataBuilder month13;
    month13.BillingMonth = "1312";
    EXPECT_FALSE(Read(month13).Refused());
}

TEST(MasterData, BillingMonthIsTheFirstFourCharactersAfterTheLeadingZeroRule)
{
    struct Case {
        std::string line1;
        std::string billingMonth;
        bool usable; // the period values can be derived from it
    };
    const Case cases[] = {
        {"0312", "0312", true}, {"112", "0112", true},  {"612", "0612", true},   {"0612 ", "0612", true},
        {"06120", "0612", true}, {"1209", "1209", true}, {"0200", "0200", true},
        {"1312", "1312", false}, {"0012", "0012", false}, {"ab12", "ab12", false},
        {"0100", "0100", false}, {"100", "0100", false},  // January of year 00 has no previous month
        {"1", "1", false},       {"", "", false},          {"03", "03", false}, {" 312", " 312", false},
        {"12 1", "12 1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("line 1 '" + c.line1 + "'");
        EXPECT_EQ(BillingMonthOf(c.line1), c.billingMonth);
        EXPECT_EQ(IsUsableBillingMonth(BillingMonthOf(c.line1)), c.usable);
    }
}

TEST(MasterData, CompanyBetriebsnummerMustHave8Characters)
{
    const QString message = QString::fromUtf8("Die Betriebsnr. der Firma in Stammdaten/Firmendaten fehlt oder ist unvollständig!\n\n"
                                     "Tragen Sie diese erst korrekt ein.");
    for (const std::string number : {"1234567", "123456789", ""}) {
        MasterDataBuilder m;
        m.CompanyNumber = number;
        EXPECT_EQ(Read(m).Refusal, message) << number;
    }
    MasterDataBuilder letters;
    letters.CompanyNumber = "AB 12 CD"; // only the length is tested
    EXPECT_FALSE(Read(letters).Refused());
}

TEST(MasterData, FirstUsedSlotWithoutFullBetriebsnummerIsNamedByItsShortName)
{
    MasterDataBuilder m;
    m.Fund(0, "01", "AOK", "AOK Bayern", "87880235")
        .Fund(1, "02", "X", "free: one-character short name", "")  // skipped, not tested
        .Fund(3, "03", "BKK-A", "Betriebskrankenkasse A", "1234567")
        .Fund(4, "04", "TK", "Techniker Krankenkasse", "");
    EXPECT_EQ(Read(m).Refusal,
              QString::fromUtf8("Die Betriebsnr. der Krankenkasse BKK-A in Stammdaten/Krankenkassendaten fehlt oder ist "
                   "unvollständig!\n\nTragen Sie diese erst korrekt ein."));

    // A ";" in the number would shift every field of its store line.
    MasterDataBuilder semicolon;
    semicolon.Fund(0, "01", "AOK", "AOK Bayern", "87880235").Fund(6, "07", "BKK-S", "BKK Semikolon", "8765;321");
    EXPECT_EQ(Read(semicolon).Refusal,
              QString::fromUtf8("Die Betriebsnr. der Krankenkasse BKK-S in Stammdaten/Krankenkassendaten fehlt oder ist "
                   "unvollständig!\n\nTragen Sie diese erst korrekt ein."));

    MasterDataBuilder companyFirst = m;
    companyFirst.CompanyNumber = "1";
    EXPECT_EQ(Read(companyFirst).Refusal.left(30), "Die Betriebsnr. der Firma in S");
}

TEST(MasterData, FundListFollowsSlotOrderWithTwoCharacterRunningNumbers)
{
    MasterDataBuilder m;
    m.CompanyName = Ansi("Bäckerei Müller & Söhne GmbH");
    m.Fund(7, "7", "BKK-A", "Betriebskrankenkasse A", "87654321")
        .Fund(2, "12", "TK", "Techniker Krankenkasse", "15027365")
        .Fund(3, "05", "M", "one-character short name: a free slot", "98000006")
        .Fund(4, "", "LEER", "ohne lfd. Nummer", "11111111")
        .Fund(49, "50", Ansi("SÜD"), Ansi("BKK Südwest"), "67572537");
    const MasterDataResult result = Read(m);
    ASSERT_FALSE(result.Refused());
    EXPECT_EQ(result.Data.FundList, (TextLines{
                                        "12 / 15027365 / TK Techniker Krankenkasse",
                                        " / 11111111 / LEER ohne lfd. Nummer",
                                        "07 / 87654321 / BKK-A Betriebskrankenkasse A",
                                        "50 / 67572537 / S\xDC" "D BKK S\xFC" "dwest",
                                    }));
    EXPECT_EQ(result.Data.CompanyName, "B\xE4" "ckerei M\xFC" "ller & S\xF6" "hne GmbH");
    EXPECT_EQ(result.Data.CompanyNumber, "12345678");
    EXPECT_EQ(result.Data.BillingMonth, "0312");
}

TEST(MasterData, AShortNameOfAMegabyteIsCutInTheMessage)
{
    MasterDataBuilder m;
    m.Fund(0, "01", std::string(1'000'000, 'K'), "Krankenkasse", "");
    const QString message = Read(m).Refusal;
    EXPECT_EQ(message.size(), 33 + 500 + 3 + 99);
    EXPECT_EQ(message.right(110),
              QString::fromUtf8("KKKKKKKK... in Stammdaten/Krankenkassendaten fehlt oder ist unvollständig!\n\nTragen Sie diese "
                   "erst korrekt ein."));
}

TEST(MasterData, ALineTakenOverThatIsLongerThan1024CharactersMarksTheFileDamaged)
{
    const std::string longest(1024, 'N');
    const std::string over(1025, 'N');
    struct Case {
        const char* what;
        void (*change)(MasterDataBuilder&, const std::string&);
        const std::string& line;
        bool refused;
    };
    const Case cases[] = {
        {"company name of 1024", [](MasterDataBuilder& m, const std::string& l) { m.CompanyName = l; }, longest, false},
        {"company name of 1025", [](MasterDataBuilder& m, const std::string& l) { m.CompanyName = l; }, over, true},
        {"billing month line of 1025",
         [](MasterDataBuilder& m, const std::string& l) { m.BillingMonth = "0312" + l.substr(4); }, over, true},
        {"short name of 1024", [](MasterDataBuilder& m, const std::string& l) { m.Fund(3, "04", l, "AOK", "87880235"); },
         longest, false},
        {"short name of 1025", [](MasterDataBuilder& m, const std::string& l) { m.Fund(3, "04", l, "AOK", "87880235"); },
         over, true},
        {"name of 1025", [](MasterDataBuilder& m, const std::string& l) { m.Fund(3, "04", "AOK", l, "87880235"); },
         over, true},
        // A free slot's name and the lines no value is taken from may hold anything.
        {"name of a free slot", [](MasterDataBuilder& m, const std::string& l) { m.Fund(3, "04", "A", l, ""); },
         over, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MasterDataBuilder m;
        m.Fund(0, "01", "TK", "Techniker Krankenkasse", "15027365");
        c.change(m, c.line);
        EXPECT_EQ(Read(m).Refusal, c.refused ? kDamaged : "");
    }
    MasterDataBuilder longName;
    longName.CompanyName = longest;
    EXPECT_EQ(Read(longName).Data.CompanyName, longest);

    TextLines unread = MasterDataBuilder().Lines();
    unread[13] = std::string(5000, 'x');
    EXPECT_FALSE(ReadMasterData(unread, kFile).Refused());

    // The Betriebsnummer's own message tells more than "damaged".
    MasterDataBuilder both;
    both.Fund(0, "01", over, "AOK", "");
    EXPECT_EQ(Read(both).Refusal.left(33), "Die Betriebsnr. der Krankenkasse ");
    both.CompanyNumber = "";
    both.CompanyName = over;
    EXPECT_EQ(Read(both).Refusal.left(30), "Die Betriebsnr. der Firma in S");
}

TEST(MasterData, FundsSharingARunningNumberAreNamedOncePerNumber)
{
    MasterDataBuilder m;
    m.Fund(0, "7", "BKK-A", "Betriebskrankenkasse A", "87654321")
        .Fund(1, "12", "TK", "Techniker Krankenkasse", "15027365")
        .Fund(2, "07", "BKK-B", "Betriebskrankenkasse B", "22222222")
        .Fund(3, "", "LEER1", "ohne lfd. Nummer", "33333333")
        .Fund(4, "", "LEER2", "ohne lfd. Nummer", "44444444")
        .Fund(5, "12", "IKK", "Innungskrankenkasse", "55555555")
        .Fund(6, "12", "DAK", "DAK-Gesundheit", "66666666");
    const MasterDataResult result = Read(m);
    ASSERT_FALSE(result.Refused());
    EXPECT_EQ(result.Data.FundList.size(), 7u) << "every fund is still listed";
    EXPECT_EQ(result.Data.Notices,
              (std::vector<QString>{
                  QString::fromUtf8("Die lfd. Nummer 07 ist mehrfach vergeben. Die Krankenkasse BKK-B kann deshalb nicht "
                       "ausgewählt werden, und ihre Werte werden nicht an Kassiro übergeben.\n\nVergeben Sie in "
                       "Stammdaten/Krankenkassendaten jeder Krankenkasse eine eigene lfd. Nummer."),
                  QString::fromUtf8("Die lfd. Nummer 12 ist mehrfach vergeben. Die Krankenkassen IKK, DAK können deshalb nicht "
                       "ausgewählt werden, und ihre Werte werden nicht an Kassiro übergeben.\n\nVergeben Sie in "
                       "Stammdaten/Krankenkassendaten jeder Krankenkasse eine eigene lfd. Nummer."),
              }))
        << "funds without a running number can none of them be selected: no notice";
    EXPECT_TRUE(Read(MasterDataBuilder()).Data.Notices.empty());
}

TEST(MasterData, NoFundInUseGivesAnEmptyFundList)
{
    const MasterDataResult result = Read(MasterDataBuilder());
    EXPECT_FALSE(result.Refused());
    EXPECT_TRUE(result.Data.FundList.empty());
}

TEST(MasterData, PeriodValuesOfThePreviousMonth)
{
    struct Case {
        std::string line1, billingMonth, label, prevPeriod, prevYear, prevMonthYear;
    };
    const Case cases[] = {
        {"0112", "0112", "Abrechnungsmonat 01/2012", "122011", "11", "1211"},
        {"112", "0112", "Abrechnungsmonat 01/2012", "122011", "11", "1211"},
        {"0511", "0511", "Abrechnungsmonat 05/2011", "042011", "11", "411"},
        {"1209", "1209", "Abrechnungsmonat 12/2009", "112009", "09", "1109"},
        {"0612", "0612", "Abrechnungsmonat 06/2012", "052012", "12", "512"},
        {"0101", "0101", "Abrechnungsmonat 01/2001", "122000", "00", "1200"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line1);
        const std::string billingMonth = BillingMonthOf(c.line1);
        EXPECT_EQ(billingMonth, c.billingMonth);
        EXPECT_EQ(BillingMonthLabel(billingMonth), c.label);
        const PeriodValues period = DerivePeriodValues(billingMonth);
        EXPECT_EQ(period.PrevPeriod, c.prevPeriod);
        EXPECT_EQ(period.PrevYear, c.prevYear);
        EXPECT_EQ(period.PrevMonthYear, c.prevMonthYear);
    }
}

TEST(MasterData, January2012IsOneMonthInBothItsSpellings)
{
    // The rules meet it as the billing month's text and as the previous
    // month of the records: both must name the billing month 0112.
    EXPECT_EQ(January2012Text, "01/2012");
    EXPECT_EQ(December2011Period, "122011");
    EXPECT_EQ(BillingMonthText("0112"), January2012Text);
    EXPECT_EQ(DerivePeriodValues("0112").PrevPeriod, December2011Period);
}

TEST(MasterData, DataDirIsThePathLessTheFilesOwnSixCharacters)
{
    EXPECT_EQ(DataDirOf("/daten/firma/STAMMD"), "/daten/firma/");
    EXPECT_EQ(DataDirOf("C:\\KASSIRO\\F001\\STAMMD"), "C:\\KASSIRO\\F001\\");
    EXPECT_EQ(DataDirOf("xSTAMMD"), "x");
    EXPECT_EQ(DataDirOf("STAMMD"), "");
    EXPECT_EQ(DataDirOf("ST"), "");
    EXPECT_EQ(DataDirOf(""), "");
    // Characters, not bytes: the system's path is UTF-8 here.
    EXPECT_EQ(DataDirOf("/daten/\xC5\x81\xC3\xB3\x64\xC5\xBA/STAMMD"), "/daten/\xC5\x81\xC3\xB3\x64\xC5\xBA/");
    EXPECT_EQ(DataDirOf("/daten/\xC5\x81\xC3\xB3\x64\xC5\xBA\xC3\xB3\xC5\x81"), "/daten/");
    EXPECT_EQ(DataDirOf("/x/\xF0\x9F\x98\x80STAMM"), "/x/") << "one character outside the BMP";
}
