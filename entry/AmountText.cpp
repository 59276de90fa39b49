#include "entry/AmountText.h"

#include <algorithm>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

bool IsAmountText(std::string_view text)
{
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    const auto point = text.find('.');
    const std::string_view integerPart = text.substr(0, point);
    const std::string_view decimals = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    return std::all_of(integerPart.begin(), integerPart.end(), IsDigit) &&
           std::all_of(decimals.begin(), decimals.end(), IsDigit) && decimals.size() <= 2;
}

int AmountDigitCount(std::string_view text)
{
    return static_cast<int>(std::count_if(text.begin(), text.end(), IsDigit));
}

int AmountIntegerDigitCount(std::string_view text)
{
    return AmountDigitCount(text.substr(0, text.find('.')));
}
