#include "entry/AmountRules.h"

#include "entry/AmountText.h"
#include "entry/BillingMonth.h"
#include "entry/ContributionLines.h"

#include <array>
#include <optional>

bool IsAmountCharacter(char c)
{
    return (c >= '0' && c <= '9') || c == '.' || c == '-';
}

char FilteredAmountKey(char key)
{
    if (key == ',')
        key = '.';
    if (IsAmountCharacter(key) || key == KeyEnter || key == KeyBackspace)
        return key;
    return '\0';
}

bool IsAcceptedAmountFormat(std::string_view text)
{
    const std::optional<std::size_t> integerDigits = AmountTextIntegerDigits(text);
    return integerDigits && *integerDigits <= static_cast<std::size_t>(MaxAmountIntegerDigits);
}

bool IsJanuary2012(const std::string& billingMonth)
{
    return BillingMonthText(billingMonth) == January2012Text;
}

namespace {

// Where Enter goes from each contribution line. Lines that depend on the
// fund's kind or on the billing month name the alternative target; the others
// repeat To.
struct EnterJump {
    int To;
    int ToForMinijob;
    int ToInJanuary2012;
};

constexpr std::array<EnterJump, ContributionLineCount> kEnterJumps = {{
    {3, 3, 3},    //  1 1000
    {3, 3, 3},    //  2 2000
    {5, 5, 5},    //  3 3000
    {5, 5, 5},    //  4 6000
    {6, 7, 6},    //  5 0100
    {8, 8, 8},    //  6 0300
    {11, 11, 11}, //  7 0500
    {9, 9, 9},    //  8 0010
    {10, 10, 10}, //  9 0020
    {11, 11, 11}, // 10 0001
    {12, 12, 12}, // 11 U1
    {14, 13, 14}, // 12 U2
    {16, 16, 17}, // 13 EP
    {15, 15, 15}, // 14 KV freiwillig Versicherte
    {16, 16, 17}, // 15 PV freiwillig Versicherte
    {17, 17, 17}, // 16 0050
    {1, 4, 1},    // 17 the balance line
}};

} // namespace

int EnterJumpTarget(int row, bool minijobFund, bool january2012)
{
    const EnterJump& jump = kEnterJumps.at(static_cast<std::size_t>(row - 1));
    // No line depends on both the kind and the month.
    if (minijobFund && jump.ToForMinijob != jump.To)
        return jump.ToForMinijob;
    if (january2012 && jump.ToInJanuary2012 != jump.To)
        return jump.ToInJanuary2012;
    return jump.To;
}
