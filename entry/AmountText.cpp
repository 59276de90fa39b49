#include "entry/AmountText.h"

#include <algorithm>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::size_t> AmountTextIntegerDigits(std::string_view text)
{
    // One pass: every transfer tests every stored amount.
    if (!text.empty() && text.front() == '-')
        text.remove_prefix(1);
    std::size_t digits = 0;
    while (digits < text.size() && IsDigit(text[digits]))
        ++digits;
    if (digits == text.size())
        return digits;
    const std::string_view places = text.substr(digits + 1);
    if (text[digits] != '.' || places.size() > 2 || !std::all_of(places.begin(), places.end(), IsDigit))
        return std::nullopt;
    return digits;
}

bool IsAmountText(std::string_view text)
{
    return AmountTextIntegerDigits(text).has_value();
}
