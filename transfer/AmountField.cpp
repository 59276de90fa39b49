#include "transfer/AmountField.h"

#include "platform/core/AnsiText.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

std::string AmountToField(std::string_view amount)
{
    char sign = '+';
    if (!amount.empty() && amount.front() == '-') {
        sign = '-';
        amount.remove_prefix(1);
    }
    // The cents are the digits before the point and those after it, with two
    // places after it at least; more are left for the transfer's check to
    // refuse rather than rounded away here.
    const std::size_t point = amount.find('.');
    const std::string_view whole = amount.substr(0, point);
    const std::string_view places = point == std::string_view::npos ? std::string_view() : amount.substr(point + 1);
    const std::size_t missingPlaces = places.size() < 2 ? 2 - places.size() : 0;
    const std::size_t cents = whole.size() + places.size() + missingPlaces;

    // Zeros before the digits and for the missing places; a field as the
    // record takes it fits the string's own buffer, so nothing is allocated.
    std::string field(1 + std::max(cents, CentsFieldWidth - 1), '0');
    field.front() = sign;
    const auto placesEnd = field.end() - static_cast<std::ptrdiff_t>(missingPlaces);
    const auto placesBegin = std::copy_backward(places.begin(), places.end(), placesEnd);
    std::copy_backward(whole.begin(), whole.end(), placesBegin);
    return field;
}

void AmountToField(std::string_view amount, char* field)
{
    // One pass over the text, with plain loops: a transfer converts every
    // amount of every stored fund.
    const char* const begin = amount.data();
    const char* const end = begin + amount.size();
    const bool negative = begin != end && *begin == '-';
    const char* const wholeBegin = begin + (negative ? 1 : 0);
    const char* point = wholeBegin;
    while (point != end && *point != '.')
        ++point;
    const std::size_t wholeDigits = static_cast<std::size_t>(point - wholeBegin);
    const char* const placesBegin = point == end ? end : point + 1;
    const std::size_t places = static_cast<std::size_t>(end - placesBegin);
    if (wholeDigits + (places > 2 ? places : 2) > CentsFieldWidth - 1) {
        const std::string longer = AmountToField(amount);
        std::copy_n(longer.begin(), CentsFieldWidth, field);
        return;
    }
    // Zero, then the digits right-aligned over it, the missing places left zero.
    std::memcpy(field, ZeroCentsField, CentsFieldWidth);
    if (negative)
        field[0] = '-';
    char* at = field + CentsFieldWidth - (places < 2 ? 2 - places : 0);
    for (const char* from = end; from != placesBegin;)
        *--at = *--from;
    for (const char* from = point; from != wholeBegin;)
        *--at = *--from;
}

std::string FieldToAmount(std::string field)
{
    std::string digits = Part(field, 2, static_cast<int>(CentsFieldWidth) - 1);
    if (digits.find_first_not_of('0') == std::string::npos)
        return {};

    // Leading zeros go, but two digits stay, so that 7 cents read ".07".
    const std::size_t cents = std::min<std::size_t>(digits.size(), 2);
    digits.erase(0, std::min(digits.find_first_not_of('0'), digits.size() - cents));
    digits.insert(digits.size() - cents, 1, '.');
    if (!field.empty() && field.front() == '-')
        digits.insert(0, 1, '-');

    constexpr std::size_t displayWidth = 10;
    if (digits.size() < displayWidth)
        digits.insert(0, displayWidth - digits.size(), ' ');
    return digits;
}
