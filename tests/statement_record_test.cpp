// The record pair of a store line, checked against records written out by hand
// from the record tables, field by field in table order.
#include "transfer/StatementRecord.h"

#include "platform/core/AnsiText.h"

#include "support/TextPieces.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Store field k holds the amount k (2..17, 19), so every slot shows which
// store field it carries: field 19 (line 0050) gives +00000001900.
const std::string kStoreLine = "07;87654321;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16;17;W;19;";

const std::string kZero = "+00000000000";

// Positions 1-56, the same in both layouts for company 47110815, fund 07/87654321, year 2012.
const std::string kHead2012 = "07" " " "47110815" "        20" "12" " BW02BWNAC02221983       " "87654321";

// Short layout, previous month December 2011: positions 57-97.
const std::string kShortPeriod = "       000" "47110815" "       01" "122011" "31" "122011";

// Long layout, previous month May 2012: positions 57-161.
const std::string kLongPeriod = "       09" "00000000000000000000" "00" + Blanks(40) + "000" "47110815" + Blanks(7) +
                                "20120501" "20120531";

// Slots 1-23 of the carry-forward record of kStoreLine.
const std::string kSlots1To23 =
    "+00000000200" "+00000000300" "+00000000400" "+00000001100" "+00000000600" // 1000 2000 3000 0001 0100
    "+00000000000" "+00000000900" "+00000000700" "+00000001900" "+00000001000" // zero 0010 0300 0050 0020
    "+00000001200" "+00000001300" "+00000000500" "+00000000800" "+00000000000" // U1 U2 6000 0500 zero
    "+00000000000" "+00000001500" "+00000001600" "+00000000000" "+00000000000" // zero KVfr PVfr zero zero
    "+00000000000" "+00000000000" "+00000001700";                               // zero zero balance
// The long layout repeats 1000, 2000 and KV freiwillig in slots 24-26.
const std::string kSlots24To26 = "+00000000200" "+00000000300" "+00000001500";

const std::string kName10 = "Firma 1234";

std::string ShortTail(const std::string& name30, const std::string& ep)
{
    return name30 + Blanks(156) + "O" + "          08E" + ep + "                    E";
}

std::string LongTail(const std::string& name30, const std::string& ep)
{
    return name30 + Blanks(161) + "O" + "0000E" + ep + Blanks(20);
}

const RecordContext kJanuary2012{"47110815", "0112", "122011"};
const RecordContext kJune2012{"47110815", "0612", "052012"};

} // namespace

TEST(StatementRecord, ShortLayoutForDecember2011)
{
    std::string name = kName10;
    const RecordPair pair = BuildStatementRecords(kStoreLine, kJanuary2012, name);

    const std::string name30 = kName10 + Blanks(20);
    EXPECT_EQ(pair.CarryForward, kHead2012 + kShortPeriod + kSlots1To23 + ShortTail(name30, "+00000001400"));
    EXPECT_EQ(pair.Zero, kHead2012 + kShortPeriod + Repeat(kZero, 23) + ShortTail(name30, kZero));
    EXPECT_EQ(pair.CarryForward.size(), 606u);
    EXPECT_EQ(pair.Zero.size(), 606u);
    EXPECT_EQ(name, "Firma 1234                    ");
}

TEST(StatementRecord, LongLayoutForEveryOtherMonth)
{
    std::string name = kName10;
    const RecordPair pair = BuildStatementRecords(kStoreLine, kJune2012, name);

    const std::string name30 = kName10 + Blanks(20);
    EXPECT_EQ(pair.CarryForward,
              kHead2012 + kLongPeriod + kSlots1To23 + kSlots24To26 + LongTail(name30, "+00000001400"));
    EXPECT_EQ(pair.Zero, kHead2012 + kLongPeriod + Repeat(kZero, 26) + LongTail(name30, kZero));
    EXPECT_EQ(pair.CarryForward.size(), 702u);
    EXPECT_EQ(pair.Zero.size(), 702u);
}

TEST(StatementRecord, PeriodAndBillingYearPositions)
{
    struct Case {
        RecordContext context;
        std::size_t length;
        const char* billingYear;   // positions 20-23
        const char* periodStart;   // 82-89 short (DDMMYYYY), 146-153 long (YYYYMMDD)
        const char* periodEnd;     // 90-97 short, 154-161 long
    };
    const Case cases[] = {
        {{"47110815", "0112", "122011"}, 606, "2012", "01122011", "31122011"},
        {{"47110815", "0312", "022012"}, 702, "2012", "20120201", "20120231"},
        {{"47110815", "0512", "042012"}, 702, "2012", "20120401", "20120431"}, // day 31 also for April
        {{"47110815", "0612", "052012"}, 702, "2012", "20120501", "20120531"},
        {{"47110815", "0113", "122012"}, 702, "2013", "20121201", "20121231"}, // only December 2011 is short
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context.BillingMonth);
        std::string name = kName10;
        const RecordPair pair = BuildStatementRecords(kStoreLine, c.context, name);
        const bool isShort = c.length == 606;
        for (const std::string& record : {pair.CarryForward, pair.Zero}) {
            ASSERT_EQ(record.size(), c.length);
            EXPECT_EQ(Part(record, 20, 4), c.billingYear);
            EXPECT_EQ(Part(record, isShort ? 82 : 146, 8), c.periodStart);
            EXPECT_EQ(Part(record, isShort ? 90 : 154, 8), c.periodEnd);
        }
    }
}

TEST(StatementRecord, SingleAmountsLandInTheirSlots)
{
    // 120.30 in one store field at a time; checked by the slot positions of the table.
    struct Case {
        int storeField;
        std::vector<int> shortPositions;
        std::vector<int> longPositions;
    };
    const Case cases[] = {
        {2, {98}, {162, 438}},   // 1000: slot 1, again in slot 24
        {3, {110}, {174, 450}},  // 2000: slot 2, again in slot 25
        {19, {194}, {258}},      // 0050: slot 9
        {15, {290}, {354, 462}}, // KV freiwillig: slot 17, again in slot 26
        {17, {362}, {426}},      // balance: slot 23
        {14, {574}, {671}},      // EP: the slot in the tail
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storeField);
        std::string line = "07;87654321;";
        for (int k = 2; k < 20; ++k)
            line += (k == c.storeField ? "120.30" : "") + std::string(";");
        for (const RecordContext& context : {kJanuary2012, kJune2012}) {
            std::string name = kName10;
            const RecordPair pair = BuildStatementRecords(line, context, name);
            const auto& positions = context.PrevPeriod == "122011" ? c.shortPositions : c.longPositions;
            std::string expected = pair.Zero;
            for (int position : positions)
                expected.replace(static_cast<std::size_t>(position - 1), 12, "+00000012030");
            EXPECT_EQ(pair.CarryForward, expected);
        }
    }
}

TEST(StatementRecord, AllAmountsEmptyGivesTheZeroRecord)
{
    for (const RecordContext& context : {kJanuary2012, kJune2012}) {
        std::string name = kName10;
        const RecordPair pair = BuildStatementRecords("05;98000006;;;;;;;;;;;;;;;;;;;", context, name);
        EXPECT_EQ(pair.CarryForward, pair.Zero);
        EXPECT_EQ(Part(pair.Zero, 49, 8), "98000006");
    }
}

TEST(StatementRecord, LegalAreaFieldNeverReachesTheRecord)
{
    for (const RecordContext& context : {kJanuary2012, kJune2012}) {
        std::string name = kName10;
        const RecordPair reference = BuildStatementRecords(kStoreLine, context, name);
        ASSERT_EQ(Part(reference.CarryForward, context.PrevPeriod == "122011" ? 560 : 665, 1), "O");
        for (const char* legalArea : {"", "O", "Westdeutschland"}) {
            SCOPED_TRACE(legalArea);
            std::string line = kStoreLine;
            line.replace(line.find(";W;") + 1, 1, legalArea);
            EXPECT_EQ(BuildStatementRecords(line, context, name).CarryForward, reference.CarryForward);
        }
    }
}

TEST(StatementRecord, CompanyNameIsCutOrFilledToThirtyForGood)
{
    // 35 characters, umlauts counted as one each (cp1252).
    std::string name = Ansi("Bäckerei Müller Backwaren GmbH & Co");
    ASSERT_EQ(name.size(), 35u);
    const std::string first30 = Ansi("Bäckerei Müller Backwaren GmbH");

    const RecordPair shortPair = BuildStatementRecords(kStoreLine, kJanuary2012, name);
    EXPECT_EQ(name, first30);
    EXPECT_EQ(Part(shortPair.CarryForward, 374, 31), first30 + " ");
    EXPECT_EQ(Part(shortPair.Zero, 374, 31), first30 + " ");

    // A second pair finds the member at 30 and leaves it so.
    const RecordPair longPair = BuildStatementRecords(kStoreLine, kJune2012, name);
    EXPECT_EQ(name, first30);
    EXPECT_EQ(Part(longPair.CarryForward, 474, 31), first30 + " ");
}

TEST(StatementRecord, AnyStoreLineGivesRecordsOfTheLayoutLength)
{
    const std::string damaged[] = {
        "",
        "123456789",
        "07;87654321;",
        "07;8765432;1;2",
        "07;876543210123;120.30;;;;;;;;;;;;;;;;;",
        "07;87654321;123456789012345678;;;;;;;;;;;;;;;;-99999999999999.999;;",
        "07;87654321;" + std::string(40, ';'),
        "07;87654321;1.2.3;--5;12-3;a;\xff\x80;.;-;5.;;;;;;;;;;;",
    };
    const RecordContext oddContexts[] = {kJanuary2012, kJune2012, {"", "", ""}, {"123456789", "01122", "1220111"}};
    for (const RecordContext& context : oddContexts) {
        const std::size_t length = context.PrevPeriod == "122011" ? 606 : 702;
        for (const std::string& line : damaged) {
            SCOPED_TRACE(line);
            std::string name = "Ein Name";
            const RecordPair pair = BuildStatementRecords(line, context, name);
            EXPECT_EQ(pair.CarryForward.size(), length);
            EXPECT_EQ(pair.Zero.size(), length);
        }
    }

    // Lines of random pieces of the store line alphabet.
    std::mt19937 random(20120101);
    const std::string alphabet = "0123456789.-;;;;W \xe4";
    for (int round = 0; round < 2000; ++round) {
        std::string line(random() % 120, ' ');
        for (char& c : line)
            c = alphabet[random() % alphabet.size()];
        std::string name(random() % 40, 'x');
        const RecordContext& context = round % 2 ? kJanuary2012 : kJune2012;
        const RecordPair pair = BuildStatementRecords(line, context, name);
        ASSERT_EQ(pair.CarryForward.size(), round % 2 ? 606u : 702u) << line;
        ASSERT_EQ(pair.Zero.size(), round % 2 ? 606u : 702u) << line;
    }
}
