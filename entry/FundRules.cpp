#include "entry/FundRules.h"

#include "platform/core/AnsiText.h"

#include <QChar>

std::string FundRunningNumber(const std::string& fundListLine)
{
    return Part(fundListLine, 1, 2);
}

std::string ListedRunningNumber(const std::string& fundListLine)
{
    const auto separatorsAt = [&](int first, int second) {
        return Part(fundListLine, first, 3) == " / " && Part(fundListLine, second, 3) == " / ";
    };
    if (separatorsAt(1, 12) && !separatorsAt(3, 14))
        return {};
    return FundRunningNumber(fundListLine);
}

std::string FundBetriebsnummer(const std::string& fundListLine)
{
    return Part(fundListLine, 6, static_cast<int>(BetriebsnummerWidth));
}

bool IsMinijobFund(const std::string& fundListLine)
{
    return FundBetriebsnummer(fundListLine) == MinijobBetriebsnummer;
}

std::optional<std::size_t> FindFundLine(const TextLines& fundList, const std::string& typed)
{
    for (std::size_t i = 0; i < fundList.size(); ++i) {
        if (FundRunningNumber(fundList[i]) == typed)
            return i;
    }
    return std::nullopt;
}

std::array<bool, ContributionLineCount> AmountFieldsOn(bool minijobFund, bool january2012)
{
    // On (true) or off per contribution line, 1 to 17.
    constexpr std::array<bool, ContributionLineCount> standard = {
        true,  false, true,  false, // 1000, 2000, 3000, 6000
        true,  true,  false,        // 0100, 0300, 0500
        true,  true,  true,         // 0010, 0020, 0001
        true,  true,  false,        // U1, U2, EP
        true,  true,  true,  true}; // KV and PV freiwillig, 0050, balance
    constexpr std::array<bool, ContributionLineCount> minijob = {
        false, false, false, true,
        true,  false, true,
        false, false, false,
        true,  true,  true,
        false, false, true,  true};
    std::array<bool, ContributionLineCount> on = minijobFund ? minijob : standard;
    if (january2012)
        on[Line0050 - 1] = false;
    return on;
}

std::string AnsiUpperCase(const std::string& text)
{
    std::string upper;
    upper.reserve(text.size());
    for (char c : text) {
        // A letter whose capital cp1252 cannot hold (such as the micro sign)
        // stays as it is, as the ANSI routines of Windows leave it.
        const std::string capital = QStringToAnsi(QString(AnsiToQString(std::string(1, c)).at(0).toUpper()));
        upper += capital == "?" && c != '?' ? c : capital.front();
    }
    return upper;
}

bool IsLegalArea(const std::string& upperCaseText)
{
    return upperCaseText == "W" || upperCaseText == "O";
}
