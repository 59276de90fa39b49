// The amount input rules without a window: the key filter, the format test on
// leaving a field, and the Enter jump table.
#include "entry/AmountRules.h"

#include <gtest/gtest.h>

#include <string>

TEST(KeyFilter, PassesAmountCharactersEnterAndBackspaceTurnsCommaIntoPoint)
{
    struct Case {
        char Typed;
        char Result; // '\0': swallowed
    };
    const Case cases[] = {
        {'0', '0'}, {'5', '5'}, {'9', '9'}, {'.', '.'}, {'-', '-'}, {',', '.'},
        {'\r', '\r'}, {'\b', '\b'},
        {'a', '\0'}, {'E', '\0'}, {' ', '\0'}, {';', '\0'}, {'+', '\0'}, {'/', '\0'}, {':', '\0'},
        {'\n', '\0'}, {'\t', '\0'}, {'\x1b', '\0'}, {'\x16', '\0'}, // Esc, Ctrl+V
        {'\xe4', '\0'}, {'\xdf', '\0'}, {'\x80', '\0'},              // ä, ß, euro sign
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(static_cast<unsigned char>(c.Typed)));
        EXPECT_EQ(FilteredAmountKey(c.Typed), c.Result);
    }
}

TEST(FormatTest, AcceptsAmountTextsWhoseIntegerPartFitsTheExport)
{
    const char* const accepted[] = {
        "", "-", ".", "-.", "0", "120.30", "-120.30", "120.3", "120.", ".5", "-.5",
        "123456789", "123456789.99", "-123456789.99", "000000001",
    };
    for (const char* text : accepted)
        EXPECT_TRUE(IsAcceptedAmountFormat(text)) << '"' << text << '"';
    const char* const refused[] = {
        "120.305", "1.200.30", ".123", "..", "1..",
        // refused since the export cannot hold them
        "12-3", "--5", "5-", "-5-", "1234567890", "-1234567890.5", "0000000000",
        // never typed, but pasted or loaded
        "1,5", "1 5", " 5", "+5", "1e5", "abc", "1;2",
    };
    for (const char* text : refused)
        EXPECT_FALSE(IsAcceptedAmountFormat(text)) << '"' << text << '"';
}

TEST(EnterJumps, EveryAmountFieldInEveryKindAndMonth)
{
    struct Row {
        const char* From;
        const char* Ordinary;        // any other fund, not January 2012
        const char* Minijob;         // Minijob-Zentrale, not January 2012
        const char* OrdinaryJan2012; // any other fund in 01/2012
        const char* MinijobJan2012;  // Minijob-Zentrale in 01/2012
    };
    const Row rows[] = {
        {"Edit1", "Edit3", "Edit3", "Edit3", "Edit3"},
        {"Edit2", "Edit3", "Edit3", "Edit3", "Edit3"},
        {"Edit3", "Edit5", "Edit5", "Edit5", "Edit5"},
        {"Edit4", "Edit5", "Edit5", "Edit5", "Edit5"},
        {"Edit5", "Edit6", "Edit7", "Edit6", "Edit7"},
        {"Edit6", "Edit8", "Edit8", "Edit8", "Edit8"},
        {"Edit7", "Edit11", "Edit11", "Edit11", "Edit11"},
        {"Edit8", "Edit9", "Edit9", "Edit9", "Edit9"},
        {"Edit9", "Edit10", "Edit10", "Edit10", "Edit10"},
        {"Edit10", "Edit11", "Edit11", "Edit11", "Edit11"},
        {"Edit11", "Edit12", "Edit12", "Edit12", "Edit12"},
        {"Edit12", "Edit14", "Edit13", "Edit14", "Edit13"},
        {"Edit13", "Edit53", "Edit53", "Edit16", "Edit16"},
        {"Edit14", "Edit15", "Edit15", "Edit15", "Edit15"},
        {"Edit15", "Edit53", "Edit53", "Edit16", "Edit16"},
        {"Edit53", "Edit16", "Edit16", "Edit16", "Edit16"},
        {"Edit16", "Edit1", "Edit4", "Edit1", "Edit4"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.From);
        EXPECT_EQ(EnterJumpTarget(r.From, false, false), r.Ordinary);
        EXPECT_EQ(EnterJumpTarget(r.From, true, false), r.Minijob);
        EXPECT_EQ(EnterJumpTarget(r.From, false, true), r.OrdinaryJan2012);
        EXPECT_EQ(EnterJumpTarget(r.From, true, true), r.MinijobJan2012);
    }
    EXPECT_EQ(EnterJumpTarget("Edit50", false, false), "");
    EXPECT_EQ(EnterJumpTarget("Edit17", true, true), "");
}

TEST(EnterJumps, January2012IsReadFromTheBillingMonthLabel)
{
    EXPECT_TRUE(IsJanuary2012("Abrechnungsmonat 01/2012"));
    EXPECT_FALSE(IsJanuary2012("Abrechnungsmonat 02/2012"));
    EXPECT_FALSE(IsJanuary2012("Abrechnungsmonat 01/2013"));
    EXPECT_FALSE(IsJanuary2012("Abrechnungsmonat 11/2012"));
}
