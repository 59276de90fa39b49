#include "entry/Balance.h"

#include "platform/core/CLocaleStrtod.h"

#include <array>
#include <charconv>
#include <cmath>

double ReadNumberPrefix(std::string_view text)
{
    const std::string terminated(text);
    char* end = nullptr;
    const double value = StrtodInCLocale(terminated.c_str(), &end);
    return end == terminated.c_str() ? 0.0 : value;
}

double BalanceDifference(const AmountTexts& amounts)
{
    // Line 0050 (16) is added between the two voluntary lines (14 and 15). The
    // order of the partial sums decides the last bits of the difference, and
    // the tolerance is applied to those bits, so the order is part of the rule.
    constexpr std::array<int, 16> summingOrder = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, Line0050, 15};
    double sum = 0.0;
    for (const int line : summingOrder)
        sum += ReadNumberPrefix(AmountOfLine(amounts, line));
    return sum - ReadNumberPrefix(AmountOfLine(amounts, LineBalance));
}

bool IsBalanced(double difference)
{
    // Written so that a NaN difference is refused as well.
    return !(difference > BalanceTolerance) && difference >= -BalanceTolerance;
}

std::string FloatToStr(double value, char decimalSeparator)
{
    if (std::isnan(value))
        return "NAN";
    if (std::isinf(value))
        return value < 0 ? "-INF" : "INF";
    if (value == 0)
        return "0";

    // Round to 15 significant digits first: d.dddddddddddddde<exponent>.
    char buffer[64];
    const auto written = std::to_chars(std::begin(buffer), std::end(buffer), std::fabs(value),
                                       std::chars_format::scientific, 14);
    const std::string_view scientific(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t e = scientific.find('e');
    std::string digits = std::string(1, scientific[0]) + std::string(scientific.substr(2, e - 2));
    int exponent = 0;
    std::string_view exponentText = scientific.substr(e + 1);
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string text = value < 0 ? "-" : "";
    if (exponent >= 15 || exponent < -4) {
        text += digits.front();
        if (digits.size() > 1)
            text += decimalSeparator + digits.substr(1);
        text += 'E' + std::to_string(exponent);
    } else if (exponent >= 0) {
        const auto integerDigits = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= integerDigits)
            text += digits + std::string(integerDigits - digits.size(), '0');
        else
            text += digits.substr(0, integerDigits) + decimalSeparator + digits.substr(integerDigits);
    } else {
        text += std::string("0") + decimalSeparator + std::string(static_cast<std::size_t>(-exponent - 1), '0') +
                digits;
    }
    return text;
}
