// The balance test without a window: reading amounts as strtod does in the C
// locale, the summing order, the tolerance, and the deviation as FloatToStr
// writes it.
#include "entry/Balance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(Balance, ReadsTheLongestNumericPrefixWithThePointAsDecimalSeparator)
{
    struct Case {
        const char* Text;
        double Value;
    };
    const Case cases[] = {
        {"", 0}, {"-", 0}, {".", 0}, {"-.", 0}, {"abc", 0}, {"--5", 0}, {"+-5", 0},
        {"120.30", 120.3}, {"-120.30", -120.3}, {"120.", 120}, {".5", 0.5}, {"-.5", -0.5},
        {"12-3", 12}, {"1.2.3", 1.2}, {"1,5", 1}, {"  7", 7}, {"\t-7x", -7}, {"+5", 5},
        {"1e5", 100000}, {"1e", 1}, {"1e+", 1}, {"2E-2", 0.02}, {"0x1p3", 8}, {"0x", 0}, {"0xg", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ReadNumberPrefix(c.Text), c.Value) << '"' << c.Text << '"';
    EXPECT_EQ(ReadNumberPrefix("inf"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ReadNumberPrefix("-Infinity"), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(ReadNumberPrefix("nan")));
}

namespace {

// Amounts by contribution line: [0] is line 1.
AmountTexts Amounts(std::initializer_list<std::pair<std::size_t, const char*>> values)
{
    AmountTexts texts{};
    for (const auto& [index, text] : values)
        texts[index] = text;
    return texts;
}

// The amount fields by their index: Edit53 is line 16 (0050), Edit16 line 17 (the balance).
constexpr std::size_t kEdit1 = 0, kEdit2 = 1, kEdit4 = 3, kEdit15 = 14, kEdit53 = 15, kEdit16 = 16;

} // namespace

TEST(Balance, DifferenceAndToleranceOnTheDoubleAsComputed)
{
    struct Case {
        AmountTexts Texts;
        double Difference;
        bool Balanced;
    };
    const Case cases[] = {
        {Amounts({}), 0.0, true},
        {Amounts({{kEdit1, "100.01"}, {kEdit16, "100"}}), 0.010000000000005116, false},
        {Amounts({{kEdit1, "10.01"}, {kEdit16, "10"}}), 0.009999999999999787, true},
        {Amounts({{kEdit1, "0.02"}, {kEdit16, "0.01"}}), 0.01, true},
        {Amounts({{kEdit16, "0.01"}}), -0.01, true},
        {Amounts({{kEdit16, "0.02"}}), -0.02, false},
        {Amounts({{kEdit1, "0.02"}}), 0.02, false},
        {Amounts({{kEdit1, "12-3"}, {kEdit2, "--5"}, {kEdit16, "12"}}), 0.0, true},
        // every line counts, whatever the mask: 2000 is never enabled
        {Amounts({{kEdit2, "7"}, {kEdit4, "3"}, {kEdit53, "5"}, {kEdit16, "15"}}), 0.0, true},
        // line 0050 is added before the voluntary PV line: (0.1 + 0.6) + 0.2 - 0.9;
        // the other order, (0.1 + 0.2) + 0.6 - 0.9, gives 0
        {Amounts({{kEdit1, "0.1"}, {kEdit53, "0.6"}, {kEdit15, "0.2"}, {kEdit16, "0.9"}}), -1.1102230246251565e-16,
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BalanceDifference(c.Texts), c.Difference) << c.Texts[kEdit1] << " / " << c.Texts[kEdit16];
        EXPECT_EQ(IsBalanced(c.Difference), c.Balanced) << c.Difference;
    }
    EXPECT_FALSE(IsBalanced(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(IsBalanced(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(IsBalanced(-std::numeric_limits<double>::infinity()));
}

TEST(Balance, DeviationIsWrittenLikeFloatToStr)
{
    struct Case {
        double Value;
        char Separator;
        const char* Text;
    };
    const Case cases[] = {
        {-0.02, ',', "-0,02"},
        {12.5, ',', "12,5"},
        {12.5, '.', "12.5"},
        {0.0, ',', "0"},
        {100.0, ',', "100"},
        {-1234567.25, ',', "-1234567,25"},
        {0.010000000000005116, ',', "0,0100000000000051"},
        {0.1 + 0.2, ',', "0,3"},
        {2.0 / 3.0, ',', "0,666666666666667"},
        {0.0001, ',', "0,0001"},
        {0.000015, ',', "1,5E-5"},
        {123456789012345.0, ',', "123456789012345"},
        {999999999999999.9, ',', "1E15"},
        {-1.5e20, ',', "-1,5E20"},
        {std::numeric_limits<double>::infinity(), ',', "INF"},
        {-std::numeric_limits<double>::infinity(), ',', "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), ',', "NAN"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FloatToStr(c.Value, c.Separator), c.Text);
}
