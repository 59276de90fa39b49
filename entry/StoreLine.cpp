#include "entry/StoreLine.h"

#include "platform/AnsiText.h"

#include <unordered_map>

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

TextLines PlaceStoreLines(const TextLines& fundList, const TextLines& fileLines)
{
    // Each file line's running number, the last line of it winning; then each
    // fund takes the line of its own. Two passes, however many lines: a store
    // file can hold any number of them.
    std::unordered_map<std::string, std::size_t> lastLineOf;
    lastLineOf.reserve(fileLines.size());
    for (std::size_t k = 0; k < fileLines.size(); ++k)
        lastLineOf[StoreRunningNumber(fileLines[k])] = k;

    TextLines storeList(fundList.size());
    for (std::size_t j = 0; j < fundList.size(); ++j) {
        const auto found = lastLineOf.find(StoreRunningNumber(fundList[j]));
        if (found == lastLineOf.end())
            continue;
        // Selection reaches only the first fund with a running number; a later
        // fund sharing it gets nothing, so no line is transferred twice.
        storeList[j] = fileLines[found->second];
        lastLineOf.erase(found);
    }
    return storeList;
}
