// Store lines without a window: building a line byte for byte, splitting it
// (damaged lines included), and placing the lines of a store file.
#include "entry/IntermediateStore.h"
#include "entry/StoreLine.h"
#include "platform/core/TextLineSplitter.h"
#include "support/TempDir.h"

#include <algorithm>
#include <array>
#include <gtest/gtest.h>

TEST(StoreLine, BuildsTwentyFieldsEachFollowedBySemicolon)
{
    AmountTexts minijob{};
    minijob[3] = "120.30";  // line 4, 6000
    minijob[4] = "80";      // line 5, 0100
    minijob[16] = "200.30"; // line 17, the balance
    const std::string line = BuildStoreLine("05", "98000006", minijob, "");
    EXPECT_EQ(line, "05;98000006;;;;120.30;80;;;;;;;;;;;200.30;;;");
    EXPECT_EQ(line.size(), 44u);

    EXPECT_EQ(BuildStoreLine("07", "87654321", AmountTexts{}, ""), "07;87654321;;;;;;;;;;;;;;;;;;;");
    EXPECT_EQ(BuildStoreLine("07", "87654321", AmountTexts{}, "").size(), 30u);

    // Line 16 (0050) goes after the legal area, line 17 (the balance) before it.
    AmountTexts all;
    for (std::size_t i = 0; i < all.size(); ++i)
        all[i] = std::to_string(i + 1);
    EXPECT_EQ(BuildStoreLine("12", "11111111", all, "W"), "12;11111111;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;17;W;16;");
}

TEST(StoreLine, FieldsOfWholeShortAndOverlongLines)
{
    struct Case {
        std::string Line;
        int Count;                 // separators recorded
        std::vector<std::string> Fields; // fields 1..19
    };
    const std::vector<std::string> none(19);
    std::vector<std::string> numbered(19);
    for (int k = 1; k <= 19; ++k)
        numbered[static_cast<std::size_t>(k - 1)] = "f" + std::to_string(k);
    std::string numberedLine = "07;";
    for (int k = 1; k <= 19; ++k)
        numberedLine += "f" + std::to_string(k) + ";";

    std::vector<std::string> emptyAmounts(19);
    emptyAmounts[0] = "87654321";
    std::vector<std::string> shortFields = emptyAmounts;
    shortFields[1] = "1";
    const Case cases[] = {
        {numberedLine, 20, numbered},
        {"07;87654321;;;;;;;;;;;;;;;;;;;", 20, emptyAmounts},
        // fewer than 20 separators: the fields past the last one are empty
        {"07;87654321;1;2", 3, shortFields},
        {"", 0, none},
        // more than 30 separators: only the first 30 are recorded
        {numberedLine + std::string(15, ';') + "x;", 30, numbered},
        {std::string(40, ';'), 30, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        const SepPositions sepPos = FindSeparators(c.Line);
        EXPECT_EQ(sepPos.Count, c.Count);
        for (int k = 1; k <= 19; ++k)
            EXPECT_EQ(StoreField(c.Line, sepPos, k), c.Fields[static_cast<std::size_t>(k - 1)]) << "field " << k;
        EXPECT_EQ(StoreField(c.Line, sepPos, 29), "");
        EXPECT_EQ(StoreField(c.Line, sepPos, 30), "");
        EXPECT_EQ(StoreField(c.Line, sepPos, 45), "");
    }
    const SepPositions sepPos = FindSeparators("07;87654321;1;2");
    EXPECT_EQ(sepPos.Pos[0], 3);
    EXPECT_EQ(sepPos.Pos[1], 12);
    EXPECT_EQ(sepPos.Pos[2], 14);
}

TEST(StoreLine, StoredValuesAreTheAmountsByContributionLineAndTheLegalArea)
{
    struct Case {
        std::string Line;
        std::array<const char*, 17> Amounts; // by contribution line, 1 to 17
        const char* LegalArea;
    };
    const Case cases[] = {
        // The Minijob-Zentrale: 6000, 0100 and the balance.
        {"05;98000006;;;;120.30;80;;;;;;;;;;;200.30;;;",
         {"", "", "", "120.30", "80", "", "", "", "", "", "", "", "", "", "", "", "200.30"}, ""},
        // Field 17 is the balance (line 17), field 19 the amount of 0050 (line 16).
        {"12;11111111;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;17;W;16;",
         {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "17"}, "W"},
        // Fields the line does not have are empty.
        {"07;87654321;-1.5;;7",
         {"-1.5", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}, ""},
        {"", {"", "", "", "", "", "", "", "", "", "", "", "", "", "", "", "", ""}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Line);
        const StoredValues values = StoredValuesOf(c.Line);
        for (std::size_t i = 0; i < c.Amounts.size(); ++i)
            EXPECT_EQ(values.Amounts[i], c.Amounts[i]) << "line " << i + 1;
        EXPECT_EQ(values.LegalArea, c.LegalArea);
    }
}

TEST(StoreFile, LinesArePlacedByTheirFirstTwoCharacters)
{
    const TextLines fundList = {
        "07 / 87654321 / BKK-A Betriebskrankenkasse A",
        "05 / 98000006 / MINIJOB Minijob-Zentrale",
        "12 / 11111111 / AOK AOK Bayern",
        " / 22222222 / LEER Ohne Nummer",
    };
    const TextLines fileLines = {
        "05;98000006;;;;1;;;;;;;;;;;;1;;;",         // placed for 05
        "99;33333333;;;;;;;;;;;;;;;;;;;",           // no such fund: dropped
        "07;44444444;old;",                         // replaced by the later 07 line
        "",                                         // matches no fund
        "7;87654321;;;",                            // one digit: matches no fund
        "07;87654321;2;;;;;;;;;;;;;;;2;;;",          // the later duplicate wins
    };
    const TextLines expected = {
        "07;87654321;2;;;;;;;;;;;;;;;2;;;",
        "05;98000006;;;;1;;;;;;;;;;;;1;;;",
        "",
        "",
    };
    EXPECT_EQ(PlaceStoreLines(fundList, fileLines), expected);
    EXPECT_EQ(PlaceStoreLines({}, fileLines), TextLines{});
    EXPECT_EQ(PlaceStoreLines(fundList, {}), TextLines(4));
}

TEST(StoreFile, LinesNotTakenAreListedInFileOrderTheFirstTwentyOnly)
{
    const TextLines fundList = {"07 / 87654321 / BKK-A Betriebskrankenkasse A"};
    // Line 1 and every later 07 line but the last are replaced; they are found
    // late, yet listed in file order among the foreign lines.
    std::string bytes = "07;a;\r\n";
    for (int n = 2; n <= 30; ++n)
        bytes += n % 10 == 0 ? "07;" + std::to_string(n) + ";\r\n" : "x" + std::to_string(n) + "\r\n";
    bytes += "\r\n"; // line 31: empty, holds nothing
    bytes += "07;end;";
    const PlacedStoreFile placed = PlaceStoreFile(fundList, bytes);
    EXPECT_EQ(placed.StoreList, TextLines{"07;end;"});
    EXPECT_EQ(placed.DroppedCount, 30);
    std::vector<DroppedStoreLine> expected = {{1, "07;a;", false, 10}};
    for (int n = 2; n <= 21; ++n) {
        if (n % 10 == 0)
            expected.push_back({n, "07;" + std::to_string(n) + ";", false, n == 20 ? 30 : n + 10});
        else
            expected.push_back({n, "x" + std::to_string(n), false, 0});
    }
    expected.resize(DroppedLinesListed);
    EXPECT_EQ(placed.Dropped, expected);
}

TEST(StoreFile, ALineInPiecesIsPlacedAndListedAsAWholeOne)
{
    // Read from a file, a line may come in pieces: cut after every byte, the
    // running number itself is split, and a long line of no fund keeps only
    // its head.
    const TextLines fundList = {"07 / 87654321 / BKK-A Betriebskrankenkasse A", "05 / 98000006 / MINIJOB Minijob"};
    const std::string longLine = "99;" + std::string(100, 'x');
    const std::string bytes = "05;1;\r\n" + longLine + "\r07;2;\n05;3;\r\n7\r\n";
    StoreFilePlacer placer(fundList);
    TextLineSplitter splitter([&placer](std::string_view piece, bool lineEnds) { placer.Piece(piece, lineEnds); });
    for (const char c : bytes)
        splitter.Feed(std::string_view(&c, 1));
    splitter.Finish();
    const PlacedStoreFile placed = std::move(placer).Result();
    EXPECT_EQ(placed.StoreList, (TextLines{"07;2;", "05;3;"}));
    EXPECT_EQ(placed.DroppedCount, 3);
    const std::vector<DroppedStoreLine> dropped = {
        {1, "05;1;", false, 4},
        {2, "99;" + std::string(37, 'x'), true, 0},
        {5, "7", false, 0},
    };
    EXPECT_EQ(placed.Dropped, dropped);
}

TEST(StoreFile, TheLastLineOfAFundOutlivesTheBlockItCameIn)
{
    // Reading hands the lines on as views into one buffer, which every block
    // overwrites: what the placer keeps must be its own once it is told the
    // block is done. Blocks of 5 and 16 bytes cut lines and line ends too.
    const TextLines fundList = {"07 / 87654321 / BKK-A Betriebskrankenkasse A", "05 / 98000006 / MINIJOB Minijob"};
    const std::string bytes = "07;a;\r\n07;bb;\r\n05;c;\r\n07;ddd;\r\n05;e;\r\n05;f;\r\n";
    const std::vector<DroppedStoreLine> dropped = {
        {1, "07;a;", false, 2},
        {2, "07;bb;", false, 4},
        {3, "05;c;", false, 5},
        {5, "05;e;", false, 6},
    };
    for (const std::size_t blockSize : {std::size_t{5}, std::size_t{16}, bytes.size()}) {
        SCOPED_TRACE(blockSize);
        StoreFilePlacer placer(fundList);
        TextLineSplitter splitter([&placer](std::string_view piece, bool lineEnds) { placer.Piece(piece, lineEnds); });
        std::string block(blockSize, '#');
        for (std::size_t at = 0; at < bytes.size(); at += blockSize) {
            const std::string_view next = std::string_view(bytes).substr(at, blockSize);
            std::copy(next.begin(), next.end(), block.begin());
            splitter.Feed(std::string_view(block).substr(0, next.size()));
            placer.BlockDone();
            std::fill(block.begin(), block.end(), '#');
        }
        splitter.Finish();
        const PlacedStoreFile placed = std::move(placer).Result();
        EXPECT_EQ(placed.StoreList, (TextLines{"07;ddd;", "05;f;"}));
        EXPECT_EQ(placed.Dropped, dropped);
        EXPECT_EQ(placed.DroppedCount, 4);
    }
}

TEST(StoreFile, AFileOfManyLinesOfOneFundKeepsItsLastLineAcrossTheReadingBlocks)
{
    // 30,000 lines of fund 07, about 330,000 bytes: read in several blocks
    // of the one buffer, each line replacing the one before.
    const TextLines fundList = {"07 / 87654321 / BKK-A Betriebskrankenkasse A", "05 / 98000006 / MINIJOB Minijob"};
    std::string bytes;
    for (int i = 0; i < 30'000; ++i)
        bytes += "07;" + std::to_string(i) + ";\r\n";
    bytes += "05;x;\r\n";
    TempDir dir;
    dir.Write("BNWZW.TMP", bytes);
    const StoreFileLoad load = LoadStoreFile(dir.Path(), fundList);
    EXPECT_EQ(load.StoreList, (TextLines{"07;29999;", "05;x;"}));
    EXPECT_TRUE(load.State.HoldsDroppedLines);
    ASSERT_TRUE(load.Notice.has_value());
    EXPECT_TRUE(load.Notice->contains(u"Zeile 1, lfd. Nummer \"07\", ersetzt durch Zeile 2: \"07;0;\""));
    EXPECT_TRUE(load.Notice->contains(u"und 29979 weitere Zeilen"));
}

TEST(StoreFile, ALineLongerThan1024CharactersIsSetAsideAndTheFundKeepsItsEarlierLine)
{
    const TextLines fundList = {"07 / 87654321 / BKK-A Betriebskrankenkasse A", "05 / 98000006 / MINIJOB Minijob"};
    // 31 characters of fields, then the legal-area field padded, then ";".
    const std::string fields07 = "07;87654321;1;;;;;;;;;;;;;;;1;;";
    const std::string longest07 = fields07 + std::string(992, 'W') + ";";      // 1024
    const std::string over07 = fields07 + std::string(993, 'W') + ";";         // 1025
    const std::string huge05 = "05;98000006;" + std::string(3'000'000, '5');   // 3000012
    const std::string head07 = "07;87654321;1;;;;;;;;;;;;;;;1;;WWWWWWWWW"; // its first 40
    const std::string head05 = "05;98000006;5555555555555555555555555555";

    struct Case {
        const char* what;
        std::string bytes;
        TextLines storeList;
        std::vector<DroppedStoreLine> dropped;
        long tooLong;
    };
    const Case cases[] = {
        {"1024 characters are taken", longest07 + "\r\n", {longest07, ""}, {}, 0},
        {"1025 are not, and the earlier line stays", "07;a;\r\n" + over07 + "\r\n05;b;",
         {"07;a;", "05;b;"}, {{2, head07, true, 0, 1025}}, 1},
        {"a later line is taken in its place", over07 + "\n07;c;\n", {"07;c;", ""}, {{1, head07, true, 0, 1025}}, 1},
        {"a line of megabytes, the last of the file", "07;a;\r" + huge05, {"07;a;", ""},
         {{2, head05, true, 0, 3'000'012}}, 1},
        {"a line of no fund too long", "99;" + std::string(2000, '9') + "\r\n", {"", ""},
         {{1, "99;" + std::string(37, '9'), true, 0, 2003}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Whole, and in pieces of 1000 bytes as reading may give them.
        for (const std::size_t pieceSize : {c.bytes.size(), std::size_t{1000}}) {
            StoreFilePlacer placer(fundList);
            TextLineSplitter splitter([&placer](std::string_view piece, bool lineEnds) { placer.Piece(piece, lineEnds); });
            for (std::size_t at = 0; at < c.bytes.size(); at += pieceSize)
                splitter.Feed(std::string_view(c.bytes).substr(at, pieceSize));
            splitter.Finish();
            const PlacedStoreFile placed = std::move(placer).Result();
            EXPECT_EQ(placed.StoreList, c.storeList);
            EXPECT_EQ(placed.Dropped, c.dropped);
            EXPECT_EQ(placed.DroppedCount, static_cast<long>(c.dropped.size()));
            EXPECT_EQ(placed.TooLongCount, c.tooLong);
        }
    }
}

TEST(StoreFile, FundsSharingARunningNumberGetTheLineOnlyOnce)
{
    // Master data gave "7" and "07" to two funds: both are listed as 07, and
    // selection reaches only the first. The line must not go to both, or the
    // transfer would send its amounts twice.
    const TextLines fundList = {
        "07 / 87654321 / BKK-A Betriebskrankenkasse A",
        "05 / 98000006 / MINIJOB Minijob-Zentrale",
        "07 / 22222222 / BKK-B Betriebskrankenkasse B",
        "07 / 33333333 / BKK-C Betriebskrankenkasse C",
    };
    const TextLines fileLines = {
        "07;87654321;1;;;;;;;;;;;;;;;1;;;",
        "07;22222222;2;;;;;;;;;;;;;;;2;;;", // the last line of 07 wins, as ever
    };
    EXPECT_EQ(PlaceStoreLines(fundList, fileLines),
              (TextLines{"07;22222222;2;;;;;;;;;;;;;;;2;;;", "", "", ""}));
}
