#include "transfer/AmountField.h"

#include "platform/core/AnsiText.h"

#include <algorithm>

std::string AmountToField(std::string amount)
{
    if (amount.empty())
        amount = "0.00";

    std::size_t point = amount.find('.');
    if (point == std::string::npos) {
        point = amount.size();
        amount += '.';
    }
    // Two places after the point at least; more are left for the transfer's
    // check to refuse rather than rounded away here.
    while (amount.size() < point + 3)
        amount += '0';
    amount.erase(point, 1);

    char sign = '+';
    if (amount.front() == '-') {
        sign = '-';
        amount.erase(0, 1);
    }
    if (amount.size() < CentsFieldWidth - 1)
        amount.insert(0, CentsFieldWidth - 1 - amount.size(), '0');
    return sign + amount;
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
