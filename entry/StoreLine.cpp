#include "entry/StoreLine.h"

#include "platform/core/AnsiText.h"
#include "platform/core/TextLineSplitter.h"

#include <algorithm>
#include <bit>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

SepPositions FindSeparators(const std::string& storeLine)
{
    // One pass over the line: the transfer finds the separators of every
    // stored line, and a store line is short, so looking for each ";" apart
    // costs more than the look at every byte.
    SepPositions sepPos;
    const char* const line = storeLine.data();
    const std::size_t size = storeLine.size();
    std::size_t at = 0;
    const auto found = [&sepPos](std::size_t i) {
        sepPos.Pos[static_cast<std::size_t>(sepPos.Count++)] = static_cast<int>(i) + 1;
    };
#ifdef __SSE2__
    // 16 bytes at a time where the processor has SSE2 (every x86-64 does).
    const __m128i separator = _mm_set1_epi8(';');
    for (; at + 16 <= size; at += 16) {
        auto mask = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(line + at)), separator)));
        for (; mask != 0; mask &= mask - 1) {
            if (sepPos.Count == SepPositions::Capacity)
                return sepPos;
            found(at + static_cast<std::size_t>(std::countr_zero(mask)));
        }
    }
#endif
    for (; at < size && sepPos.Count < SepPositions::Capacity; ++at) {
        if (line[at] == ';')
            found(at);
    }
    return sepPos;
}

StoredValues StoredValuesOf(const std::string& storeLine)
{
    const SepPositions sepPos = FindSeparators(storeLine);
    StoredValues values;
    for (const ContributionLine& line : ContributionLines)
        values.Amounts[static_cast<std::size_t>(line.Row - 1)] = StoreField(storeLine, sepPos, line.StoreField);
    values.LegalArea = StoreField(storeLine, sepPos, StoreLegalAreaField);
    return values;
}

std::string StoreRunningNumber(const std::string& storeLine)
{
    return storeLine.substr(0, 2);
}

std::string BuildStoreLine(const std::string& runningNumber, const std::string& betriebsnummer,
                           const AmountTexts& amounts, const std::string& legalArea)
{
    std::array<std::string, StoreFieldCount> fields;
    fields[0] = runningNumber;
    fields[1] = betriebsnummer;
    for (const ContributionLine& line : ContributionLines)
        fields[static_cast<std::size_t>(line.StoreField)] = AmountOfLine(amounts, line.Row);
    fields[StoreLegalAreaField] = legalArea;

    std::string storeLine;
    for (const std::string& field : fields) {
        storeLine += field;
        storeLine += ';';
    }
    return storeLine;
}

namespace {

// A running number as an index: its two bytes.
constexpr std::size_t KeyCount = 1 << 16;
std::size_t RunningNumberKey(std::string_view line)
{
    return static_cast<std::size_t>(static_cast<unsigned char>(line[0])) << 8 | static_cast<unsigned char>(line[1]);
}

constexpr int NoFund = -1;

} // namespace

StoreFilePlacer::StoreFilePlacer(const TextLines& fundList)
    : fundOfKey_(KeyCount, NoFund)
    , lastLine_(fundList.size())
    , viewedLine_(fundList.size())
    , lastLineNumber_(fundList.size(), 0)
{
    // Selection reaches only the first fund with a running number; a later
    // fund sharing it gets nothing, so no line is transferred twice. Fund
    // list lines always have two characters.
    for (std::size_t j = fundList.size(); j-- > 0;) {
        if (fundList[j].size() >= 2)
            fundOfKey_[RunningNumberKey(fundList[j])] = static_cast<int>(j);
    }
}

void StoreFilePlacer::Piece(std::string_view piece, bool lineEnds)
{
    if (!inLine_ && lineEnds) {
        ++lineNumber_;
        EndLine(piece, piece.size(), /*inPiece=*/true);
        return;
    }
    if (!inLine_) {
        ++lineNumber_;
        inLine_ = true;
        pieces_.clear();
        length_ = 0;
    }
    length_ += piece.size();
    // The running number decides; a line of no fund needs no more than its
    // head kept, however long it is, and a fund's line no more than tells
    // that it is too long.
    const std::size_t number = std::min(piece.size(), 2 - std::min<std::size_t>(pieces_.size(), 2));
    pieces_.append(piece.substr(0, number));
    piece.remove_prefix(number);
    const std::size_t kept = pieces_.size() >= 2 && fundOfKey_[RunningNumberKey(pieces_)] == NoFund
                                 ? DroppedLineHeadLength
                                 : StoreLineMaxLength + 1;
    pieces_.append(piece.substr(0, kept - std::min(pieces_.size(), kept)));
    if (lineEnds) {
        inLine_ = false;
        // Joined in the placer's own buffer, which the next line reuses.
        EndLine(pieces_, length_, /*inPiece=*/false);
    }
}

void StoreFilePlacer::BlockDone()
{
    for (const std::size_t j : viewedFunds_) {
        if (viewedLine_[j].data()) {
            lastLine_[j].assign(viewedLine_[j]);
            viewedLine_[j] = {};
        }
    }
    viewedFunds_.clear();
}

void StoreFilePlacer::EndLine(std::string_view line, std::size_t length, bool inPiece)
{
    if (length == 0)
        return;
    const int fund = line.size() >= 2 ? fundOfKey_[RunningNumberKey(line)] : NoFund;
    // A damaged line replaces nothing: the fund keeps an earlier line it has.
    if (fund == NoFund || length > StoreLineMaxLength)
        return Drop(lineNumber_, line, length, 0);
    const auto j = static_cast<std::size_t>(fund);
    if (lastLineNumber_[j] != 0) {
        const std::string_view replaced = LastLine(j);
        Drop(lastLineNumber_[j], replaced, replaced.size(), lineNumber_);
    }
    if (inPiece) {
        if (!viewedLine_[j].data())
            viewedFunds_.push_back(j);
        viewedLine_[j] = line;
    } else {
        lastLine_[j].assign(line);
        viewedLine_[j] = {};
    }
    lastLineNumber_[j] = lineNumber_;
}

void StoreFilePlacer::Drop(long lineNumber, std::string_view line, std::size_t length, long replacedBy)
{
    ++result_.DroppedCount;
    const std::size_t tooLong = length > StoreLineMaxLength ? length : 0;
    if (tooLong != 0)
        ++result_.TooLongCount;
    // Lines replaced later come late, so the list is kept in file order; once
    // it is full, a line after its last is not listed.
    const std::vector<DroppedStoreLine>& listed = result_.Dropped;
    if (listed.size() != DroppedLinesListed || lineNumber <= listed.back().LineNumber)
        ListDropped(lineNumber, line, length, replacedBy, tooLong);
}

void StoreFilePlacer::ListDropped(long lineNumber, std::string_view line, std::size_t length, long replacedBy,
                                  std::size_t tooLong)
{
    std::vector<DroppedStoreLine>& listed = result_.Dropped;
    const auto at = std::upper_bound(listed.begin(), listed.end(), lineNumber,
                                     [](long number, const DroppedStoreLine& d) { return number < d.LineNumber; });
    listed.insert(at, {lineNumber, std::string(line.substr(0, DroppedLineHeadLength)), length > DroppedLineHeadLength,
                       replacedBy, tooLong});
    if (listed.size() > DroppedLinesListed)
        listed.pop_back();
}

PlacedStoreFile StoreFilePlacer::Result() &&
{
    BlockDone();
    result_.StoreList = std::move(lastLine_);
    return std::move(result_);
}

TextLines PlaceStoreLines(const TextLines& fundList, const TextLines& fileLines)
{
    StoreFilePlacer placer(fundList);
    for (const std::string& line : fileLines)
        placer.Piece(line, true);
    return std::move(placer).Result().StoreList;
}

PlacedStoreFile PlaceStoreFile(const TextLines& fundList, std::string_view fileBytes)
{
    StoreFilePlacer placer(fundList);
    TextLineSplitter splitter([&placer](std::string_view piece, bool lineEnds) { placer.Piece(piece, lineEnds); });
    splitter.Feed(WithoutUtf8Bom(fileBytes));
    splitter.Finish();
    return std::move(placer).Result();
}
