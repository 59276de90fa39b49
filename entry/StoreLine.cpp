#include "entry/StoreLine.h"

#include "platform/AnsiText.h"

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
    TextLines storeList(fundList.size());
    for (std::size_t j = 0; j < fundList.size(); ++j) {
        const std::string runningNumber = StoreRunningNumber(fundList[j]);
        for (const std::string& fileLine : fileLines) {
            if (StoreRunningNumber(fileLine) == runningNumber)
                storeList[j] = fileLine; // no break: the last match wins
        }
    }
    return storeList;
}
