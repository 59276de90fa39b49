#pragma once
// The store line: one fund's entered values as 20 fields, each followed by ";":
//   0 running number, 1 fund Betriebsnummer, 2..17 the amounts of Edit1..Edit16,
//   18 the legal area of the hidden Edit52, 19 the amount of Edit53 (line 0050).
// Store lines live in the store list (one per fund list line) and in BNWZW.TMP.

#include "entry/ContributionLines.h"
#include "platform/core/TextLines.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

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
// The field is a view into the line, valid as long as the line is unchanged.
// Inline: the transfer takes 18 fields of every stored line.
inline std::string_view StoreField(const std::string& storeLine, const SepPositions& sepPos, int k)
{
    // Count is never above Capacity; saying so lets the compiler see that
    // no index reaches past the array.
    if (k < 1 || k >= sepPos.Count || k >= SepPositions::Capacity)
        return {};
    // Positions are 1-based: the field starts right after its ";".
    const auto start = static_cast<std::size_t>(sepPos.Pos[static_cast<std::size_t>(k - 1)]);
    const auto end = static_cast<std::size_t>(sepPos.Pos[static_cast<std::size_t>(k)]) - 1;
    return std::string_view(storeLine.data() + start, end - start);
}
std::string_view StoreField(std::string&& storeLine, const SepPositions& sepPos, int k) = delete;

// The values of a store line that the window shows: the amount of each
// contribution line, read from its store field, and the legal area. A field
// the line does not have gives the empty text.
struct StoredValues {
    AmountTexts Amounts;
    std::string LegalArea;
};
StoredValues StoredValuesOf(const std::string& storeLine);

// The running number of a store line: its first two characters (the whole line
// when shorter). Loading and the transfer identify a line's fund by it.
std::string StoreRunningNumber(const std::string& storeLine);

// The store line of a fund: its running number and Betriebsnummer, each
// line's amount in the store field of the contribution line table, and the
// legal area; each field followed by ";".
std::string BuildStoreLine(const std::string& runningNumber, const std::string& betriebsnummer,
                           const AmountTexts& amounts, const std::string& legalArea);

// The longest store line taken from the store file. The longest the program
// writes has 252 characters: running number (2), Betriebsnummer (8), 17
// amounts of at most 13 ("-" and 9 digits, ".", 2 digits), a one-letter legal
// area and 20 ";". The rest leaves room for lines written by hand or by
// earlier versions with longer amounts, which the transfer then names. A
// longer line is damaged: it is set aside as a line no fund takes, and never
// held whole, since the store view would have to lay it out.
inline constexpr std::size_t StoreLineMaxLength = 1024;

// A line of the store file that the store list does not take over, as the
// notice at start names it.
struct DroppedStoreLine {
    long LineNumber = 0;    // in the file, from 1
    std::string Head;       // its first characters (DroppedLineHeadLength at most)
    bool Longer = false;    // the line goes on after Head
    long ReplacedBy = 0;    // the later line of the same fund that is taken instead; 0: no fund has its number
    std::size_t TooLong = 0; // the length of a line longer than StoreLineMaxLength; 0: not too long
    bool operator==(const DroppedStoreLine&) const = default;
};
inline constexpr std::size_t DroppedLineHeadLength = 40;
// A file of a million foreign lines must not make a notice of a million lines.
inline constexpr std::size_t DroppedLinesListed = 20;

struct PlacedStoreFile {
    TextLines StoreList;
    // The first dropped lines in file order, DroppedLinesListed at most, and
    // how many there are. An empty line holds nothing and is not counted.
    std::vector<DroppedStoreLine> Dropped;
    long DroppedCount = 0;
    long TooLongCount = 0; // of them, lines longer than StoreLineMaxLength
};

// The store list for the fund list from the lines of a store file, given in
// pieces as TextLineSplitter gives them: fund j gets the last file line whose
// first two characters equal those of fund list line j; funds without one get
// an empty line; the other lines are dropped and counted. A line longer than
// StoreLineMaxLength is dropped whatever its running number, and an earlier
// line of its fund stays taken. Where funds share a running number, only the
// first of them (the one that selection finds) gets the line. One pass,
// however many lines the file holds and however long they are; only the lines
// that are the last of a fund so far are kept, and of any other line no more
// than its head. A line that lies whole in a piece is kept as a view into
// the piece until BlockDone (or Result), and copied only if it is still the
// last of its fund then: a file of many lines of one fund costs one copy per
// block, not one per line.
class StoreFilePlacer {
public:
    explicit StoreFilePlacer(const TextLines& fundList);
    // The piece must stay as it is until the next BlockDone or Result.
    void Piece(std::string_view piece, bool lineEnds);
    // The pieces given so far may change now: what is kept of them is copied.
    void BlockDone();
    PlacedStoreFile Result() &&;

private:
    void EndLine(std::string_view line, std::size_t length, bool inPiece);
    void Drop(long lineNumber, std::string_view line, std::size_t length, long replacedBy);
    void ListDropped(long lineNumber, std::string_view line, std::size_t length, long replacedBy, std::size_t tooLong);
    std::string_view LastLine(std::size_t fund) const
    {
        return viewedLine_[fund].data() ? viewedLine_[fund] : std::string_view(lastLine_[fund]);
    }

    std::vector<int> fundOfKey_;            // fund list index by the two bytes of a running number
    std::vector<std::string> lastLine_;     // by fund, unless viewedLine_ holds it
    std::vector<std::string_view> viewedLine_; // by fund: the last line, where it is a view into a piece
    std::vector<std::size_t> viewedFunds_;  // the funds with such a view, to be copied at BlockDone
    std::vector<long> lastLineNumber_;      // by fund; 0: none yet
    long lineNumber_ = 0;
    bool inLine_ = false;
    std::string pieces_;                    // the line so far, when it comes in pieces
    std::size_t length_ = 0;                // its whole length so far
    PlacedStoreFile result_;
};

// The same for lines already split, and for the bytes of a whole store file
// (a byte order mark at its start is no text).
TextLines PlaceStoreLines(const TextLines& fundList, const TextLines& fileLines);
PlacedStoreFile PlaceStoreFile(const TextLines& fundList, std::string_view fileBytes);
