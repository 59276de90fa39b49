#pragma once
// The store line: one fund's entered values as 20 fields, each followed by ";":
//   0 running number, 1 fund Betriebsnummer, 2..17 the amounts of Edit1..Edit16,
//   18 the legal area of the hidden Edit52, 19 the amount of Edit53 (line 0050).
// Store lines live in the store list (one per fund list line) and in BNWZW.TMP.

#include "app/ContributionLines.h"
#include "platform/TextFile.h"

#include <array>
#include <string>

inline constexpr int StoreFieldCount = 20;
inline constexpr int StoreLegalAreaField = 18;

// The texts of the 17 amount fields by contribution line: [0] is line 1.
using AmountTexts = std::array<std::string, ContributionLineCount>;
inline const std::string& AmountOfLine(const AmountTexts& amounts, int line)
{
    return amounts.at(static_cast<std::size_t>(line - 1));
}

// A store line of fewer characters holds nothing for its fund.
inline constexpr std::size_t MinStoredLineLength = 9;

inline bool IsStoredLine(const std::string& storeLine)
{
    return storeLine.size() >= MinStoredLineLength;
}

// 1-based positions of the ";" of a store line, at most 30. Count tells how
// many were found; positions from Count on are 0 and do not describe the line.
struct SepPositions {
    static constexpr int Capacity = 30;
    std::array<int, Capacity> Pos{};
    int Count = 0;
};

// Records the positions of the first 30 ";" of the line; further ones are
// ignored, so a damaged line (edited outside the program) never overruns.
SepPositions FindSeparators(const std::string& storeLine);

// Field k (k >= 1) of the line: the text between the k-th and the (k+1)-th ";".
// A field the line does not have (fewer separators than the format) is empty.
std::string StoreField(const std::string& storeLine, const SepPositions& sepPos, int k);

// The running number of a store line: its first two characters (the whole line
// when shorter). Loading and the transfer identify a line's fund by it.
std::string StoreRunningNumber(const std::string& storeLine);

// The store line of a fund: its running number and Betriebsnummer, each
// line's amount in the store field of the contribution line table, and the
// legal area; each field followed by ";".
std::string BuildStoreLine(const std::string& runningNumber, const std::string& betriebsnummer,
                           const AmountTexts& amounts, const std::string& legalArea);

// The store list for the fund list from the lines of a store file: fund j gets
// the last file line whose first two characters equal those of fund list line
// j; funds without one get an empty line; file lines of no fund are dropped.
// Where funds share a running number, only the first of them (the one that
// selection finds) gets the line.
TextLines PlaceStoreLines(const TextLines& fundList, const TextLines& fileLines);
// The same from the bytes of the store file, read by the text file line rules
// without a copy of every line.
TextLines PlaceStoreFile(const TextLines& fundList, std::string_view fileBytes);
