#include "entry/AmountText.h"

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::optional<std::size_t> AmountTextIntegerDigits(std::string_view text)
{
    // One pass: every transfer tests every stored amount.
    const char* at = text.data();
    const char* const end = at + text.size();
    if (at != end && *at == '-')
        ++at;
    const char* const digits = at;
    while (at != end && IsDigit(*at))
        ++at;
    const auto count = static_cast<std::size_t>(at - digits);
    if (at == end)
        return count;
    // A point, and at most two digits after it.
    if (*at != '.' || end - at > 3)
        return std::nullopt;
    for (++at; at != end; ++at) {
        if (!IsDigit(*at))
            return std::nullopt;
    }
    return count;
}

bool IsAmountText(std::string_view text)
{
    return AmountTextIntegerDigits(text).has_value();
}
