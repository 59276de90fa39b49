#include "entry/StoreLine.h"

#include "platform/AnsiText.h"

#include <optional>
#include <vector>

SepPositions FindSeparators(const std::string& storeLine)
{
    SepPositions sepPos;
    for (std::size_t i = 0; i < storeLine.size() && sepPos.Count < SepPositions::Capacity; ++i) {
        if (storeLine[i] == ';')
            sepPos.Pos[static_cast<std::size_t>(sepPos.Count++)] = static_cast<int>(i) + 1;
    }
    return sepPos;
}

std::string StoreField(const std::string& storeLine, const SepPositions& sepPos, int k)
{
    if (k < 1 || k >= sepPos.Count)
        return {};
    const int start = sepPos.Pos[static_cast<std::size_t>(k - 1)] + 1;
    const int length = sepPos.Pos[static_cast<std::size_t>(k)] - start;
    return Part(storeLine, start, length);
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

// Each file line goes to the fund its first two characters name, the last
// line of a fund winning. One pass, however many lines a store file holds,
// and only the lines placed are copied. Fund list lines always have two
// characters; a shorter file line names no fund.
template <typename ForEachFileLine>
TextLines PlaceLines(const TextLines& fundList, ForEachFileLine forEachFileLine)
{
    // Selection reaches only the first fund with a running number; a later
    // fund sharing it gets nothing, so no line is transferred twice.
    constexpr int NoFund = -1;
    std::vector<int> fundOfKey(KeyCount, NoFund);
    for (std::size_t j = fundList.size(); j-- > 0;) {
        if (fundList[j].size() >= 2)
            fundOfKey[RunningNumberKey(fundList[j])] = static_cast<int>(j);
    }

    std::vector<std::optional<std::string_view>> lastLine(fundList.size());
    forEachFileLine([&](std::string_view line) {
        if (line.size() < 2)
            return;
        if (const int fund = fundOfKey[RunningNumberKey(line)]; fund != NoFund)
            lastLine[static_cast<std::size_t>(fund)] = line;
    });

    TextLines storeList(fundList.size());
    for (std::size_t j = 0; j < fundList.size(); ++j) {
        if (lastLine[j])
            storeList[j] = std::string(*lastLine[j]);
    }
    return storeList;
}

} // namespace

TextLines PlaceStoreLines(const TextLines& fundList, const TextLines& fileLines)
{
    return PlaceLines(fundList, [&fileLines](const auto& take) {
        for (const std::string& line : fileLines)
            take(line);
    });
}

TextLines PlaceStoreFile(const TextLines& fundList, std::string_view fileBytes)
{
    return PlaceLines(fundList, [fileBytes](const auto& take) { ForEachTextLine(fileBytes, take); });
}
