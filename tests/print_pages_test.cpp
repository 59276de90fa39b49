// The printed pages on a recording canvas: every text at its device position,
// for the resolutions of common printers, and the pages of one print job.
// Positions are written out by hand from the page grid: column c at c times
// the width of "M", line n at n times (dpi / 6, fraction dropped).
#include "print/CoverSheet.h"
#include "print/PrintJob.h"
#include "print/Protocol.h"

#include "platform/core/AnsiText.h"
#include "support/CarryForwardRecords.h"
#include "support/RecordingCanvas.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

QString Q(const std::string& utf8)
{
    return QString::fromStdString(utf8);
}

// The company name as the transfer leaves it: filled with blanks to 30. Its
// 23 characters end before column 32, where the header's second text begins.
const std::string kCompany30Utf8 = "Bäckerei Müller & Söhne       ";
const std::string kCompany30 = Ansi(kCompany30Utf8);
const std::string kHeaderRight = "   Betriebsnummer 47110815    05.03.2024";

// One protocol row as the 600 dpi page shows it (column unit 60, line unit 100).
struct Row {
    int Y;
    const char* Label;
    const char* GroupCode;
    const char* Amount; // display text at column 58, "" when nothing is printed
};

const std::array<Row, 17> kRows = {{
    {1500, "Beiträge zur KV - allgemeiner Beitrag -", "1000", "   -120.30"},
    {1700, "Beiträge zur KV - erhöhter Beitrag -", "2000", "      2.00"},
    {1900, "Beiträge zur KV - ermäßigter Beitrag -", "3000", "      3.00"},
    {2100, "Beiträge zur KV - geringfügig Besch. -", "6000", "      4.00"},
    {2300, "Beiträge zur RV - voller Beitrag -", "0100", "      5.00"},
    {2500, "Beiträge zur RV - halber Beitrag -", "0300", "      6.00"},
    {2700, "Beiträge zur RV - geringfügig Besch. -", "0500", ""},
    {2900, "Beiträge zur AV - voller Beitrag -", "0010", "      8.00"},
    {3100, "Beiträge zur AV - halber Beitrag -", "0020", "      9.00"},
    {3300, "Beiträge zur PV", "0001", "     10.00"},
    {3500, "Umlagebeiträge Krankheit", "U1", "     11.00"},
    {3700, "Umlagebeiträge Mutterschaft", "U2", "     12.00"},
    {3900, "Einh. Pauschsteuer 2% (Minijob-Zentrale)", "EP", "     13.00"},
    {4100, "Beiträge zur KV freiwillig Versicherte", "", "     14.00"},
    {4300, "Beiträge zur PV freiwillig Versicherte", "", ""},
    {4600, "Insolvenzgeldumlage", "0050", "     16.00"},
    {4900, "Zu zahlender Betrag / Guthaben", "", "   1234.56"},
}};

// The slots that carry the amounts above: slot 1 is row 1, slot 4 row 10,
// slot 9 row 16, slot 13 row 4, slot 23 row 17; row 7 (slot 14) is zero and
// row 15 (slot 18) a negative zero; row 13 reads the EP slot.
const AmountSlots kSlots = {
    "-00000012030", "+00000000200", "+00000000300", "+00000001000", "+00000000500", ZeroField,
    "+00000000800", "+00000000600", "+00000001600", "+00000000900", "+00000001100", "+00000001200",
    "+00000000400", ZeroField,      ZeroField,      ZeroField,      "+00000001400", "-00000000000",
    ZeroField,      ZeroField,      ZeroField,      ZeroField,      "+00000123456",
};
const std::string kEp = "+00000001300";

std::string Short07()
{
    return ShortRecord("07", "47110815", "87654321", kSlots, kEp, kCompany30);
}

std::string Long07()
{
    return LongRecord("07", "47110815", "87654321", kSlots, kEp, kCompany30);
}

PageValues Values(const std::string& billingMonth = "0312")
{
    PageValues values;
    values.CompanyName = Q(kCompany30Utf8);
    values.BillingMonth = billingMonth;
    values.FundList = {"07 / 87654321 / BKK-A Betriebskrankenkasse A", "05 / 98000006 / MINIJOB Minijob-Zentrale"};
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        values.Labels[i] = QString::fromUtf8(kRows[i].Label);
        values.GroupCodes[i] = QString::fromUtf8(kRows[i].GroupCode);
    }
    values.PrintDate = QDate(2024, 3, 5);
    return values;
}

// A text as the tests write it: in UTF-8, as the page shows it.
struct Expected {
    int Page;
    int X;
    int Y;
    std::string Text;
};

std::vector<PrintedText> Printed(std::initializer_list<Expected> texts)
{
    std::vector<PrintedText> result;
    for (const Expected& t : texts)
        result.push_back({t.Page, t.X, t.Y, Q(t.Text)});
    return result;
}

std::vector<QString> TextsOf(const std::vector<PrintedText>& printed)
{
    std::vector<QString> texts;
    for (const PrintedText& t : printed)
        texts.push_back(t.Text);
    return texts;
}

// The protocol page for fund 07 at 600 dpi, in drawing order: header, heading
// block, all labels, all group codes, all amounts, closing lines.
std::vector<PrintedText> Protocol07At600(const std::string& statusMonth, const std::string& billingMonthText,
                                         const std::string& systemStart)
{
    std::vector<PrintedText> page = Printed({
        {1, 480, 300, kCompany30Utf8},
        {1, 1928, 300, kHeaderRight},
        {1, 480, 600, "KK 07 Betriebsnummer 87654321 BKK-A Betriebskrankenkasse A"},
        {1, 480, 800, "Protokoll der erfassten Vorträge  Stand: Ende des Monats " + statusMonth},
        {1, 480, 900, systemStart},
        {1, 2820, 1100, "Beitrags-"},
        {1, 480, 1200, "Zeile im Beitragsnachweis" + Blanks(17) + "gruppe" + Blanks(5) + "Betrag"},
    });
    for (const Row& row : kRows)
        page.push_back({1, 480, row.Y, QString::fromUtf8(row.Label)});
    for (const Row& row : kRows) {
        if (*row.GroupCode)
            page.push_back({1, 3120, row.Y, row.GroupCode});
    }
    for (const Row& row : kRows) {
        if (*row.Amount)
            page.push_back({1, 3480, row.Y, row.Amount});
    }
    for (const PrintedText& t : Printed({
             {1, 480, 5300, "Die Vorträge (Differenz zwischen Monatsende " + statusMonth + " und"},
             {1, 480, 5400, "Schätzung " + statusMonth + ") werden im Kassiro bei der Erstellung"},
             {1, 480, 5500, "der Beitragsnachweise für den Monat " + billingMonthText + " mit gemeldet."},
         }))
        page.push_back(t);
    return page;
}

// A few texts of a page at other resolutions, written out by hand.
struct Resolution {
    int Dpi;
    int ColumnUnit;
    std::vector<PrintedText> Anchors;
};

void ExpectAnchors(const std::vector<PrintedText>& printed, const std::vector<PrintedText>& anchors)
{
    for (const PrintedText& anchor : anchors)
        EXPECT_NE(std::find(printed.begin(), printed.end(), anchor), printed.end()) << "missing " << anchor;
}

} // namespace

TEST(PrintedPages, RecordsAreBuiltToTheirLayoutLengths)
{
    EXPECT_EQ(Short07().size(), 606u);
    EXPECT_EQ(Long07().size(), 702u);
}

TEST(CoverSheet, EveryTextAtItsPositionAt600Dpi)
{
    RecordingCanvas canvas(600, 60);
    PrintCoverSheet(canvas, Long07(), Values("0312"));
    EXPECT_EQ(canvas.Texts, Printed({
        {1, 480, 300, kCompany30Utf8},
        {1, 1928, 300, kHeaderRight},
        {1, 480, 500, "Systembeginndatum: 01.03.2012"},
        {1, 480, 800, "Begleitblatt zur Erfassung der Vorträge"},
        {1, 480, 1100, "Die Schätzung der Beiträge für den Monat 03/2012 erfolgt mit"},
        {1, 480, 1200, "Kassiro. Auch wenn mit dem alten Programm bereits eine Schät-"},
        {1, 480, 1300, "zung für den Monat 03/2012 gesendet wurde, wird Kassiro eine"},
        {1, 480, 1400, "eigene Schätzung erzeugen. Da es kaum möglich ist, die identische"},
        {1, 480, 1500, "Schätzung wie das Vorprogramm zu erhalten, sollten Sie in diesem "},
        {1, 480, 1600, "Fall die Krankenkassen informieren, dass die 2. Schätzung die rich-"},
        {1, 480, 1700, "tigen Werte enthält."},
        {1, 480, 1900, "Da für die Schätzung in der Regel keine Vormonatswerte im Programm"},
        {1, 480, 2000, "bekannt sind, empfiehlt sich im ersten Monat mit Kassiro die"},
        {1, 480, 2100, "Schätzungsmethode auf Basis eines vorgegebenen Bruttos."},
        {1, 480, 2300, "Gehen Sie folgendermaßen vor:"},
        {1, 480, 2500, "- In >Konfiguration ändern< tragen Sie im Feld"},
        {1, 480, 2600, "  >Beitragsschätung in %< eine 1 für Schätzung auf Basis Vormonat"},
        {1, 480, 2700, "  ein. Dieser Eintrag gilt dann für die Folgemonate."},
        {1, 480, 2900, "- In der >Stammdatenverwaltung / Krankenkassendaten< hinterlegen Sie"},
        {1, 480, 3000, "  bei jeder Krankenkasse einmalig im Feld >Beitragsschätzung in %< "},
        {1, 480, 3100, "  das voraussichtliche ungefähre Brutto aller in dieser Krankenkasse"},
        {1, 480, 3200, "  versicherten Mitarbeiter mit einem B dahinter (z.B. 6000B)."},
        {1, 480, 3400, "Kassiro schätzt dann die Beitragsnachweise im ersten Monat auf "},
        {1, 480, 3500, "Basis der hinterlegten Bruttobeträge. In den Folgemonaten werden "},
        {1, 480, 3600, "die voraussichtlichen Beitragsnachweise auf Basis des jeweiligen "},
        {1, 480, 3700, "Vormonats vom Programm ermittelt. Nur im Ausnahmefall muss dann "},
        {1, 480, 3800, "noch in die Schätzung manuell eingegriffen werden."},
        {1, 480, 4000, "Ausführliche Hinweise finden Sie direkt im Programm unter Häufige"},
        {1, 480, 4100, "Fragen und dort im ersten Bild bzw. unter Index / Schätzung."},
    }));
}

TEST(CoverSheet, BillingMonthJanuary2012NamesItInThreeLines)
{
    RecordingCanvas canvas(600, 60);
    PrintCoverSheet(canvas, Short07(), Values("0112"));
    ExpectAnchors(canvas.Texts, Printed({
        {1, 480, 500, "Systembeginndatum: 01.01.2012"},
        {1, 480, 1100, "Die Schätzung der Beiträge für den Monat 01/2012 erfolgt mit"},
        {1, 480, 1300, "zung für den Monat 01/2012 gesendet wurde, wird Kassiro eine"},
    }));
}

TEST(CoverSheet, GridFollowsTheResolution)
{
    const Resolution cases[] = {
        {300, 30, Printed({{1, 240, 150, kCompany30Utf8}, {1, 968, 150, kHeaderRight},
                           {1, 240, 250, "Systembeginndatum: 01.03.2012"},
                           {1, 240, 2050, "Fragen und dort im ersten Bild bzw. unter Index / Schätzung."}})},
        // 203 / 6 = 33.8: the line unit is 33, so line 41 is at 1353, not 1387.
        {203, 20, Printed({{1, 160, 99, kCompany30Utf8}, {1, 648, 99, kHeaderRight},
                           {1, 160, 165, "Systembeginndatum: 01.03.2012"},
                           {1, 160, 1353, "Fragen und dort im ersten Bild bzw. unter Index / Schätzung."}})},
    };
    for (const Resolution& resolution : cases) {
        SCOPED_TRACE(resolution.Dpi);
        RecordingCanvas canvas(resolution.Dpi, resolution.ColumnUnit);
        PrintCoverSheet(canvas, Long07(), Values());
        EXPECT_EQ(canvas.Texts.size(), 29u);
        ExpectAnchors(canvas.Texts, resolution.Anchors);
    }
}

TEST(Protocol, EveryTextAtItsPositionInBothLayoutsAt600Dpi)
{
    // The short layout of billing month 01/2012 holds the previous month at
    // 84-89 and the amounts from 98 on; the long layout at 146-151 and from 162 on.
    {
        SCOPED_TRACE("short record, billing month 0112");
        RecordingCanvas canvas(600, 60);
        PrintProtocol(canvas, Short07(), Values("0112"));
        EXPECT_EQ(canvas.Texts, Protocol07At600("12/2011", "01/2012", "Systembeginndatum: 01.01.2012"));
    }
    {
        SCOPED_TRACE("long record, billing month 0312");
        RecordingCanvas canvas(600, 60);
        PrintProtocol(canvas, Long07(), Values("0312"));
        EXPECT_EQ(canvas.Texts, Protocol07At600("02/2012", "03/2012", "Systembeginndatum: 01.03.2012"));
    }
}

TEST(Protocol, GridFollowsTheResolution)
{
    const Resolution cases[] = {
        {300, 30, Printed({{1, 240, 150, kCompany30Utf8}, {1, 968, 150, kHeaderRight},
                           {1, 1410, 550, "Beitrags-"}, {1, 1560, 750, "1000"}, {1, 1740, 750, "   -120.30"},
                           {1, 1740, 2450, "   1234.56"},
                           {1, 240, 2750, "der Beitragsnachweise für den Monat 03/2012 mit gemeldet."}})},
        {203, 20, Printed({{1, 160, 99, kCompany30Utf8}, {1, 648, 99, kHeaderRight},
                           {1, 940, 363, "Beitrags-"}, {1, 1040, 495, "1000"}, {1, 1160, 495, "   -120.30"},
                           {1, 1160, 1617, "   1234.56"},
                           {1, 160, 1815, "der Beitragsnachweise für den Monat 03/2012 mit gemeldet."}})},
    };
    const std::vector<QString> texts = TextsOf(Protocol07At600("02/2012", "03/2012", "Systembeginndatum: 01.03.2012"));
    for (const Resolution& resolution : cases) {
        SCOPED_TRACE(resolution.Dpi);
        RecordingCanvas canvas(resolution.Dpi, resolution.ColumnUnit);
        PrintProtocol(canvas, Long07(), Values());
        EXPECT_EQ(TextsOf(canvas.Texts), texts);
        ExpectAnchors(canvas.Texts, resolution.Anchors);
    }
}

TEST(Protocol, AmountPositionsFollowTheBillingMonthAndTheStatusMonthTheRecordLength)
{
    // A record of the short layout's length printed in billing month 03/2012:
    // the status month still comes from 84-89, but line 1's amount from 162-173.
    std::string record = Short07();
    record.replace(161, 12, "+00000077700");
    RecordingCanvas canvas(600, 60);
    PrintProtocol(canvas, record, Values("0312"));
    ExpectAnchors(canvas.Texts, Printed({
        {1, 480, 800, "Protokoll der erfassten Vorträge  Stand: Ende des Monats 12/2011"},
        {1, 3480, 1500, "    777.00"},
    }));
}

TEST(Protocol, FundHeadingAppendsTheNamePartOfEveryLineHoldingTheNumber)
{
    const struct {
        const char* Name;
        TextLines FundList;
        std::string Heading;
    } cases[] = {
        {"two matching lines, in fund list order; the longer part cut at 30 characters",
         {"12 / 87654321 / BKK-B Betriebskrankenkasse Bayern Nord", "05 / 98000006 / MINIJOB Minijob-Zentrale",
          "07 / 87654321 / BKK-A Betriebskrankenkasse A"},
         "KK 07 Betriebsnummer 87654321 BKK-B Betriebskrankenkasse Ba BKK-A Betriebskrankenkasse A"},
        {"no matching line", {"05 / 98000006 / MINIJOB Minijob-Zentrale"}, "KK 07 Betriebsnummer 87654321"},
        {"number found late in a line that ends before the part", {"05 / 98000006 / X 87654321"},
         "KK 07 Betriebsnummer 87654321"},
        {"empty fund list", {}, "KK 07 Betriebsnummer 87654321"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(FundHeading(Long07(), c.FundList), Q(c.Heading));
        PageValues values = Values();
        values.FundList = c.FundList;
        RecordingCanvas canvas(600, 60);
        PrintProtocol(canvas, Long07(), values);
        ASSERT_GE(canvas.Texts.size(), 3u);
        EXPECT_EQ(canvas.Texts[2], (PrintedText{1, 480, 600, Q(c.Heading)}));
    }
}

TEST(Protocol, ARecordCutShortPrintsBlanksAndOnlyTheAmountsItHolds)
{
    // The first 204 characters of the short record: its amounts up to slot 8
    // (182-193) are whole; slot 9 (194-205, row 16) lacks its last character
    // and prints nothing.
    RecordingCanvas canvas(600, 60);
    PrintProtocol(canvas, Short07().substr(0, 204), Values("0112"));
    std::vector<PrintedText> amounts;
    for (const PrintedText& t : canvas.Texts) {
        if (t.X == 3480)
            amounts.push_back(t);
    }
    EXPECT_EQ(amounts, Printed({
        {1, 3480, 1500, "   -120.30"}, // row 1, slot 1
        {1, 3480, 1700, "      2.00"}, // row 2, slot 2
        {1, 3480, 1900, "      3.00"}, // row 3, slot 3
        {1, 3480, 2300, "      5.00"}, // row 5, slot 5
        {1, 3480, 2500, "      6.00"}, // row 6, slot 8
        {1, 3480, 2900, "      8.00"}, // row 8, slot 7
        {1, 3480, 3300, "     10.00"}, // row 10, slot 4
    }));

    // Nothing at all: blanks where the record's characters would be.
    RecordingCanvas empty(600, 60);
    PrintProtocol(empty, "", Values());
    ASSERT_EQ(empty.Texts.size(), 2u + 5u + 17u + 14u + 3u);
    EXPECT_EQ(empty.Texts[1].Text, Q("   Betriebsnummer " + Blanks(8) + "    05.03.2024"));
    EXPECT_EQ(empty.Texts[2].Text, Q("KK    Betriebsnummer " + Blanks(8)));
    EXPECT_EQ(empty.Texts[3].Text, Q("Protokoll der erfassten Vorträge  Stand: Ende des Monats   /    "));
}

TEST(PageHeader, ACompanyNameEndsAtColumn31WhereTheBlanksBeforeTheBetriebsnummerBegin)
{
    // The name stands at column 8 and may fill columns 8 to 31: 24
    // characters. The second text stands 8 units right of column 32 and
    // begins with three blanks, which always separate the two.
    const struct {
        int CharacterWidth;
        std::string Name; // 30 characters, as the transfer leaves it
        Expected Printed;
        int NumberX;
    } cases[] = {
        {60, "Müller & Söhne Bäcker GmbH    ", {1, 480, 300, "Müller & Söhne Bäcker Gm"}, 1928},
        {60, "Müller & Söhne Bäckerei OHG   ", {1, 480, 300, "Müller & Söhne Bäckerei "}, 1928},
        {60, "Bäckerei Müller und Söhne GmbH", {1, 480, 300, "Bäckerei Müller und Söhn"}, 1928},
        {60, "Müller & Söhne Backwaren      ", {1, 480, 300, "Müller & Söhne Backwaren      "}, 1928},
        {60, "Müller & Söhne Backwaren K    ", {1, 480, 300, "Müller & Söhne Backwaren"}, 1928},
        {8, "Müller & Söhne Bäckerei GmbH  ", {1, 64, 300, "Müller & Söhne Bäckerei "}, 264},
        {8, "Müller & Söhne Backwaren      ", {1, 64, 300, "Müller & Söhne Backwaren      "}, 264},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name + " at " + std::to_string(c.CharacterWidth));
        PageValues values = Values();
        values.CompanyName = Q(c.Name);
        RecordingCanvas canvas(600, c.CharacterWidth);
        PrintCoverSheet(canvas, Long07(), values);
        ASSERT_GE(canvas.Texts.size(), 2u);
        EXPECT_EQ(canvas.Texts[0], Printed({c.Printed})[0]);
        EXPECT_EQ(canvas.Texts[1], (PrintedText{1, c.NumberX, 300, Q(kHeaderRight)}));
    }
}

TEST(PageHeader, DateOfPrintingIsDayMonthYearWithLeadingZeros)
{
    PageValues values = Values();
    values.PrintDate = QDate(2031, 12, 9);
    RecordingCanvas canvas(600, 60);
    PrintCoverSheet(canvas, Long07(), values);
    EXPECT_EQ(canvas.Texts[1], (PrintedText{1, 1928, 300, "   Betriebsnummer 47110815    09.12.2031"}));
}

TEST(PrintJob, CoverSheetThenOneProtocolPagePerRecordWithBreaksBetweenOnly)
{
    const std::string first = LongRecord("01", "11111111", "87654321", kSlots, kEp, kCompany30);
    const std::string second = LongRecord("02", "22222222", "98000006", kSlots, kEp, kCompany30);
    const std::string third = LongRecord("03", "33333333", "15027365", kSlots, kEp, kCompany30);
    const struct {
        TextLines Records;
        std::vector<std::string> Steps;
        std::vector<std::string> Headings; // line 6 of pages 2, 3, ...
    } cases[] = {
        {{first},
         {"portrait", "begin", "font Courier New bold 12", "new page", "end"},
         {"KK 01 Betriebsnummer 87654321 BKK-A Betriebskrankenkasse A"}},
        {{first, second, third},
         {"portrait", "begin", "font Courier New bold 12", "new page", "new page", "new page", "end"},
         {"KK 01 Betriebsnummer 87654321 BKK-A Betriebskrankenkasse A",
          "KK 02 Betriebsnummer 98000006 MINIJOB Minijob-Zentrale", "KK 03 Betriebsnummer 15027365"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Records.size());
        RecordingCanvas canvas(600, 60);
        PrintDocuments(canvas, c.Records, Values());
        EXPECT_EQ(canvas.Steps, c.Steps);
        ASSERT_EQ(canvas.Pages(), static_cast<int>(c.Records.size()) + 1);

        std::vector<std::vector<PrintedText>> pages(static_cast<std::size_t>(canvas.Pages()));
        for (const PrintedText& t : canvas.Texts)
            pages.at(static_cast<std::size_t>(t.Page - 1)).push_back(t);
        // The cover sheet, once, from the first record's Betriebsnummer.
        ASSERT_EQ(pages[0].size(), 29u);
        EXPECT_EQ(pages[0][1].Text, "   Betriebsnummer 11111111    05.03.2024");
        EXPECT_EQ(pages[0][3].Text, Q("Begleitblatt zur Erfassung der Vorträge"));
        for (std::size_t i = 0; i < c.Headings.size(); ++i) {
            SCOPED_TRACE(i);
            const std::vector<PrintedText>& page = pages[i + 1];
            ASSERT_EQ(page.size(), 56u);
            EXPECT_EQ(page[1], (PrintedText{static_cast<int>(i) + 2, 1928, 300,
                                            Q("   Betriebsnummer " + c.Records[i].substr(3, 8) + "    05.03.2024")}));
            EXPECT_EQ(page[2], (PrintedText{static_cast<int>(i) + 2, 480, 600, Q(c.Headings[i])}));
        }
    }
}

TEST(PrintJob, TheRunFitsTheCompanyNameOnceForAllItsPages)
{
    PageValues values = Values();
    values.CompanyName = Q("Bäckerei Müller und Söhne GmbH");
    RecordingCanvas canvas(600, 60);
    PrintDocuments(canvas, {Long07(), Long07(), Long07()}, values);

    std::vector<QString> names;
    for (const QString& text : canvas.Measured) {
        if (text != "M")
            names.push_back(text);
    }
    // 24 characters fit before column 32.
    EXPECT_EQ(names, (std::vector<QString>{Q("Bäckerei Müller und Söhne GmbH"), Q("Bäckerei Müller und Söhne GmbH"),
                                               Q("Bäckerei Müller und Söhne Gmb"), Q("Bäckerei Müller und Söhne Gm"),
                                               Q("Bäckerei Müller und Söhne G"), Q("Bäckerei Müller und Söhne "),
                                               Q("Bäckerei Müller und Söhne"), Q("Bäckerei Müller und Söhn")}));
    ASSERT_EQ(canvas.Pages(), 4);
    std::vector<PrintedText> headerNames;
    for (const PrintedText& t : canvas.Texts) {
        if (t.X == 480 && t.Y == 300)
            headerNames.push_back(t);
    }
    EXPECT_EQ(headerNames, Printed({{1, 480, 300, "Bäckerei Müller und Söhn"},
                                    {2, 480, 300, "Bäckerei Müller und Söhn"},
                                    {3, 480, 300, "Bäckerei Müller und Söhn"},
                                    {4, 480, 300, "Bäckerei Müller und Söhn"}}));
}

TEST(PrintJob, NoRecordsStartNoJob)
{
    RecordingCanvas canvas(600, 60);
    PrintDocuments(canvas, {}, Values());
    EXPECT_TRUE(canvas.Steps.empty());
    EXPECT_TRUE(canvas.Texts.empty());
}

TEST(PrintJob, OnlyThePagesChosenArePrintedWithBreaksBetweenThemAlone)
{
    const std::string first = LongRecord("01", "11111111", "87654321", kSlots, kEp, kCompany30);
    const std::string second = LongRecord("02", "22222222", "98000006", kSlots, kEp, kCompany30);
    const std::string third = LongRecord("03", "33333333", "15027365", kSlots, kEp, kCompany30);
    const std::string cover = "Begleitblatt zur Erfassung der Vorträge";
    const std::string kk01 = "KK 01 Betriebsnummer 87654321 BKK-A Betriebskrankenkasse A";
    const std::string kk02 = "KK 02 Betriebsnummer 98000006 MINIJOB Minijob-Zentrale";
    const std::string kk03 = "KK 03 Betriebsnummer 15027365";
    const struct {
        std::vector<int> Chosen;            // of pages 1 to 4
        std::vector<std::string> Steps;
        std::vector<std::string> Headings;  // each printed page's heading, in order
    } cases[] = {
        {{2, 3}, {"portrait", "begin", "font Courier New bold 12", "new page", "end"}, {kk01, kk02}},
        {{1}, {"portrait", "begin", "font Courier New bold 12", "end"}, {cover}},
        {{4}, {"portrait", "begin", "font Courier New bold 12", "end"}, {kk03}},
        {{1, 3}, {"portrait", "begin", "font Courier New bold 12", "new page", "end"}, {cover, kk02}},
        {{}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.Chosen));
        RecordingCanvas canvas(600, 60);
        const bool printed = PrintDocuments(canvas, {first, second, third}, Values(), [&c](int page) {
            return std::find(c.Chosen.begin(), c.Chosen.end(), page) != c.Chosen.end();
        });
        EXPECT_EQ(printed, !c.Chosen.empty()) << "a choice of no page gives no job";
        EXPECT_EQ(canvas.Steps, c.Steps);
        std::vector<QString> headings;
        for (const PrintedText& t : canvas.Texts) {
            if ((t.X == 480 && t.Y == 600) || t.Text == Q(cover))
                headings.push_back(t.Text);
        }
        std::vector<QString> expected;
        for (const std::string& heading : c.Headings)
            expected.push_back(Q(heading));
        EXPECT_EQ(headings, expected);
    }
}
