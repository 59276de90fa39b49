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
    // Contribution line numbers; the amount field of the line left by Enter
    // is named at the end of each row.
    struct Row {
        int From;
        int Ordinary;        // any other fund, not January 2012
        int Minijob;         // Minijob-Zentrale, not January 2012
        int OrdinaryJan2012; // any other fund in 01/2012
        int MinijobJan2012;  // Minijob-Zentrale in 01/2012
    };
    const Row rows[] = {
        {1, 3, 3, 3, 3},       // Edit1
        {2, 3, 3, 3, 3},       // Edit2
        {3, 5, 5, 5, 5},       // Edit3
        {4, 5, 5, 5, 5},       // Edit4
        {5, 6, 7, 6, 7},       // Edit5
        {6, 8, 8, 8, 8},       // Edit6
        {7, 11, 11, 11, 11},   // Edit7
        {8, 9, 9, 9, 9},       // Edit8
        {9, 10, 10, 10, 10},   // Edit9
        {10, 11, 11, 11, 11},  // Edit10
        {11, 12, 12, 12, 12},  // Edit11
        {12, 14, 13, 14, 13},  // Edit12
        {13, 16, 16, 17, 17},  // Edit13
        {14, 15, 15, 15, 15},  // Edit14
        {15, 16, 16, 17, 17},  // Edit15
        {16, 17, 17, 17, 17},  // Edit53
        {17, 1, 4, 1, 4},      // Edit16
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.From);
        EXPECT_EQ(EnterJumpTarget(r.From, false, false), r.Ordinary);
        EXPECT_EQ(EnterJumpTarget(r.From, true, false), r.Minijob);
        EXPECT_EQ(EnterJumpTarget(r.From, false, true), r.OrdinaryJan2012);
        EXPECT_EQ(EnterJumpTarget(r.From, true, true), r.MinijobJan2012);
    }
}

TEST(EnterJumps, January2012IsTheBillingMonth0112)
{
    EXPECT_TRUE(IsJanuary2012("0112"));
    EXPECT_FALSE(IsJanuary2012("0212"));
    EXPECT_FALSE(IsJanuary2012("0113"));
    EXPECT_FALSE(IsJanuary2012("1112"));
}
