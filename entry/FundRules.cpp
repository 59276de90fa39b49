#include "entry/FundRules.h"

#include "platform/AnsiText.h"

#include <QChar>

std::string FundRunningNumber(const std::string& fundListLine)
{
    return Part(fundListLine, 1, 2);
}

std::string FundBetriebsnummer(const std::string& fundListLine)
{
    return Part(fundListLine, 6, 8);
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

std::string UnknownRunningNumberMessage(const std::string& typed)
{
    return "Die lfd. Nummer " + MessageValue(typed) + Ansi(" ist falsch, wird gelöscht.");
}

std::array<bool, 17> AmountFieldsOn(bool minijobFund, bool january2012)
{
    // On (true) or off per field, in the order Edit1..Edit10, Edit11..Edit16, Edit53.
    constexpr std::array<bool, 17> kStandard = {
        true, false, true, false, true, true, false, true, true, true,
        true, true, false, true, true, true,
        true};
    constexpr std::array<bool, 17> kMinijob = {
        false, false, false, true, true, false, true, false, false, false,
        true, true, true, false, false, true,
        true};
    std::array<bool, 17> on = minijobFund ? kMinijob : kStandard;
    if (january2012)
        on[16] = false; // Edit53, line 0050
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

std::string WrongLegalAreaMessage(const std::string& upperCaseText)
{
    return "Der Rechtskreis " + MessageValue(upperCaseText) + Ansi(" ist falsch, wird gelöscht.");
}
