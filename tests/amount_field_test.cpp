// The cents field both ways: amount text -> 12-character field -> display text.
#include "transfer/AmountField.h"

#include <gtest/gtest.h>

namespace {

struct CodecCase {
    const char* amount;
    const char* field;
    const char* display;
};

// Display texts are written with their leading blanks counted out.
const CodecCase kCases[] = {
    {"-120.30", "-00000012030", "   -120.30"},
    {"1200.30", "+00000120030", "   1200.30"},
    {"", "+00000000000", ""},
    {"0", "+00000000000", ""},
    {".", "+00000000000", ""},
    {"5", "+00000000500", "      5.00"},
    {"5.", "+00000000500", "      5.00"},
    {"5.5", "+00000000550", "      5.50"},
    {".5", "+00000000050", "       .50"},
    {"0.07", "+00000000007", "       .07"},
    {"0.1", "+00000000010", "       .10"},
    {"-0.05", "-00000000005", "      -.05"},
    {"-", "-00000000000", ""},
    {"-0", "-00000000000", ""},
    {"-0.00", "-00000000000", ""},
    {"1", "+00000000100", "      1.00"},
    {"12345678.9", "+01234567890", "12345678.90"},
    {"999999999.99", "+99999999999", "999999999.99"},
    {"-999999999.99", "-99999999999", "-999999999.99"},
};

} // namespace

TEST(AmountField, AmountTextToCentsField)
{
    for (const CodecCase& c : kCases) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(AmountToField(c.amount), c.field);
    }
}

TEST(AmountField, CentsFieldToDisplayText)
{
    for (const CodecCase& c : kCases) {
        SCOPED_TRACE(c.field);
        EXPECT_EQ(FieldToAmount(c.field), c.display);
    }
}

TEST(AmountField, AmountsBeyondNineDigitsBeforeThePointAreNotCut)
{
    // Too wide for the record; the transfer refuses them before it builds.
    EXPECT_EQ(AmountToField("1234567890"), "+123456789000");
    EXPECT_EQ(AmountToField("-12345678901.5"), "-1234567890150");
}

TEST(AmountField, DisplayReadsOnlyTheElevenDigitsOfAField)
{
    EXPECT_EQ(FieldToAmount("+00000012030 trailing"), "    120.30");
    // Shorter than a field: whatever is there, never past its end.
    EXPECT_EQ(FieldToAmount(""), "");
    EXPECT_EQ(FieldToAmount("+"), "");
    EXPECT_EQ(FieldToAmount("-5"), "       -.5");
}
