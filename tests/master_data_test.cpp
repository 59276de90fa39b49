// Taking over the master data file: its shape, the Betriebsnummer tests, the
// fund list and the period values of the month before the billing month.
#include "app/MasterData.h"
#include "platform/AnsiText.h"
#include "support/MasterDataBuilder.h"

#include <gtest/gtest.h>

namespace {

const std::string kFile = "/daten/firma/STAMMD";
const std::string kDamaged = Ansi("Unzulässiger Aufruf! Die Datei /daten/firma/STAMMD ist eventuell beschädigt.");

MasterDataResult Read(const MasterDataBuilder& m)
{
    return ReadMasterData(m.Lines(), kFile);
}

} // namespace

TEST(MasterData, OnlyAFileOf1250LinesWithAUsableBillingMonthIsTakenOver)
{
    struct Case {
        int lineCount;
        std::string line1;
        bool damaged;
    };
    const Case cases[] = {
        {1250, "0312", false}, {1250, "112", false},  {1250, "1209", false},
        {1249, "0312", true},  {1251, "0312", true},
        // A billing month the periods cannot be derived from counts as damage.
        {1250, "1312", true},  {1250, "0012", true},  {1250, "ab12", true}, {1250, "0100", true},
        {1250, "100", true},   {1250, "1", true},     {1250, "", true},     {1250, "03120", true},
        {1250, " 312", true},  {1250, "0200", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.lineCount) + " lines, billing month '" + c.line1 + "'");
        MasterDataBuilder m;
        m.LineCount = c.lineCount;
        m.BillingMonth = c.line1;
        const MasterDataResult result = Read(m);
        EXPECT_EQ(result.Refusal, c.damaged ? kDamaged : "");
    }
}

TEST(MasterData, CompanyBetriebsnummerMustHave8Characters)
{
    const std::string message = Ansi("Die Betriebsnr. der Firma in Stammdaten/Firmendaten fehlt oder ist unvollständig!\n\n"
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
              Ansi("Die Betriebsnr. der Krankenkasse BKK-A in Stammdaten/Krankenkassendaten fehlt oder ist "
                   "unvollständig!\n\nTragen Sie diese erst korrekt ein."));

    MasterDataBuilder companyFirst = m;
    companyFirst.CompanyNumber = "1";
    EXPECT_EQ(Read(companyFirst).Refusal.substr(0, 30), "Die Betriebsnr. der Firma in S");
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

TEST(MasterData, DataDirIsThePathLessTheFilesOwnSixCharacters)
{
    EXPECT_EQ(DataDirOf("/daten/firma/STAMMD"), "/daten/firma/");
    EXPECT_EQ(DataDirOf("C:\\KASSIRO\\F001\\STAMMD"), "C:\\KASSIRO\\F001\\");
    EXPECT_EQ(DataDirOf("xSTAMMD"), "x");
    EXPECT_EQ(DataDirOf("STAMMD"), "");
    EXPECT_EQ(DataDirOf("ST"), "");
    EXPECT_EQ(DataDirOf(""), "");
}
