#include "entry/AmountRules.h"

#include "entry/AmountText.h"

#include <array>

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
    return IsAmountText(text) && AmountIntegerDigitCount(text) <= MaxAmountIntegerDigits;
}

bool IsJanuary2012(std::string_view billingMonthLabel)
{
    return billingMonthLabel.find("01/2012") != std::string_view::npos;
}

namespace {

// Where Enter goes from each amount field. Rows that depend on the fund's kind
// or on the billing month name the alternative target; the others repeat To.
struct EnterJump {
    std::string_view From;
    std::string_view To;
    std::string_view ToForMinijob;
    std::string_view ToInJanuary2012;
};

constexpr std::array<EnterJump, 17> kEnterJumps = {{
    {"Edit1", "Edit3", "Edit3", "Edit3"},
    {"Edit2", "Edit3", "Edit3", "Edit3"},
    {"Edit3", "Edit5", "Edit5", "Edit5"},
    {"Edit4", "Edit5", "Edit5", "Edit5"},
    {"Edit5", "Edit6", "Edit7", "Edit6"},
    {"Edit6", "Edit8", "Edit8", "Edit8"},
    {"Edit7", "Edit11", "Edit11", "Edit11"},
    {"Edit8", "Edit9", "Edit9", "Edit9"},
    {"Edit9", "Edit10", "Edit10", "Edit10"},
    {"Edit10", "Edit11", "Edit11", "Edit11"},
    {"Edit11", "Edit12", "Edit12", "Edit12"},
    {"Edit12", "Edit14", "Edit13", "Edit14"},
    {"Edit13", "Edit53", "Edit53", "Edit16"},
    {"Edit14", "Edit15", "Edit15", "Edit15"},
    {"Edit15", "Edit53", "Edit53", "Edit16"},
    {"Edit53", "Edit16", "Edit16", "Edit16"},
    {"Edit16", "Edit1", "Edit4", "Edit1"},
}};

} // namespace

std::string_view EnterJumpTarget(std::string_view field, bool minijobFund, bool january2012)
{
    for (const EnterJump& jump : kEnterJumps) {
        if (jump.From != field)
            continue;
        // No row depends on both the kind and the month.
        if (minijobFund && jump.ToForMinijob != jump.To)
            return jump.ToForMinijob;
        if (january2012 && jump.ToInJanuary2012 != jump.To)
            return jump.ToInJanuary2012;
        return jump.To;
    }
    return {};
}
