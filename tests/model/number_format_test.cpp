/*
 * Pins the exact text that format_double, format_int and format_ints produce. Doubles are shown
 * with up to fifteen significant digits, in plain or exponent form depending on their size, and
 * integers are joined by a slash with two blanks on either side. The double cases are written once
 * with a comma and reused for the point.
 */
#include "model/number_format.h"

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace kvz {
namespace {

struct DoubleCase {
    // Also ends the name of the test, where GoogleTest allows only letters, digits and
    // underscores.
    const char* name;
    double value;
    const char* comma; // as shown with the comma as decimal separator
};

// GoogleTest picks this operator up and shows the case name in its messages instead of the bytes
// of the struct.
std::ostream& operator<<(std::ostream& out, const DoubleCase& c) {
    return out << c.name;
}

class FormatDoubleTest : public ::testing::TestWithParam<DoubleCase> {};

TEST_P(FormatDoubleTest, ShowsFifteenSignificantDigits) {
    const DoubleCase& c = GetParam();
    EXPECT_EQ(format_double(c.value, ','), c.comma);

    // The separator is the caller's: the same text with a point.
    std::string point = c.comma;
    for (char& ch : point) {
        if (ch == ',') {
            ch = '.';
        }
    }
    EXPECT_EQ(format_double(c.value, '.'), point);
}

constexpr double Nan = std::numeric_limits<double>::quiet_NaN();
constexpr double Inf = std::numeric_limits<double>::infinity();

// The form is chosen after rounding to fifteen digits: plain from 0.0001 up to below 1E15,
// exponent form outside. So 0.00009999999999999999 rounds to 0,0001 and stays plain, while
// 999999999999999.9 rounds up to 1E15 and does not. Trailing zeros are dropped, exponents carry
// neither a plus nor padding, and negative zero loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Values, FormatDoubleTest,
    ::testing::Values(
        DoubleCase{"Zero", 0.0, "0"}, DoubleCase{"NegativeZero", -0.0, "0"},
        DoubleCase{"CombatSpeedOfOneJet", 40.0 / 150, "0,266666666666667"},
        DoubleCase{"SpeedOfOneJet", 800.0 / 75, "10,6666666666667"},
        DoubleCase{"OneThird", 1.0 / 3, "0,333333333333333"},
        DoubleCase{"ShortFraction", 0.1, "0,1"}, DoubleCase{"Half", 12.5, "12,5"},
        DoubleCase{"WholeNumber", 1200.0, "1200"}, DoubleCase{"Hundred", 100.0, "100"},
        DoubleCase{"SmallestFixed", 0.0001, "0,0001"},
        DoubleCase{"RoundsUpToSmallestFixed", 0.00009999999999999999, "0,0001"},
        DoubleCase{"BelowSmallestFixed", 0.000075, "7,5E-5"},
        DoubleCase{"JustBelowSmallestFixed", 9.99999999999999e-5, "9,99999999999999E-5"},
        DoubleCase{"ScientificWhole", 0.00001, "1E-5"},
        DoubleCase{"CombatSpeedInExponentForm", 1.0 / 30000, "3,33333333333333E-5"},
        DoubleCase{"LargestFixed", 999999999999999.0, "999999999999999"},
        DoubleCase{"LargeWithFraction", 12345678901234.5, "12345678901234,5"},
        DoubleCase{"RoundedToFifteenDigits", 123456789012345.6, "123456789012346"},
        DoubleCase{"RoundsUpToTenToTheFifteen", 999999999999999.9, "1E15"},
        DoubleCase{"TenToTheFifteen", 1e15, "1E15"},
        DoubleCase{"AboveTenToTheFifteen", 1.5e15, "1,5E15"},
        DoubleCase{"ThreeDigitExponent", 1e100, "1E100"},
        DoubleCase{"Largest", DBL_MAX, "1,79769313486232E308"},
        DoubleCase{"SmallestSubnormal", 4.9406564584124654e-324, "4,94065645841247E-324"},
        DoubleCase{"Negative", -12.5, "-12,5"},
        DoubleCase{"NegativeSmallFraction", -0.00025, "-0,00025"},
        DoubleCase{"NegativeScientific", -0.000075, "-7,5E-5"},
        DoubleCase{"NegativeLarge", -2e20, "-2E20"}, DoubleCase{"NotANumber", Nan, "NAN"},
        DoubleCase{"Infinity", Inf, "INF"}, DoubleCase{"NegativeInfinity", -Inf, "-INF"}),
    [](const ::testing::TestParamInfo<DoubleCase>& info) { return std::string(info.param.name); });

TEST(FormatIntTest, PlainDecimalJoinedByTheSeparator) {
    EXPECT_EQ(format_int(0), "0");
    EXPECT_EQ(format_int(1185), "1185");
    EXPECT_EQ(format_int(-7), "-7");
    EXPECT_EQ(format_int(std::numeric_limits<std::int32_t>::min()), "-2147483648");

    const std::array<std::int32_t, 2> pair{75, 1185};
    EXPECT_EQ(format_ints(pair), "75  /  1185");
    const std::array<std::int32_t, 3> power{20, 20, 0};
    EXPECT_EQ(format_ints(power), "20  /  20  /  0");
    // A single value gets no separator, and a plain array is accepted as well as std::array.
    const std::int32_t one[] = {5};
    EXPECT_EQ(format_ints(one), "5");

    // This line takes 11 + 5 + 11 + 5 + 10 = 42 characters, so a shorter text buffer would cut it.
    const std::array<std::int32_t, 3> extremes{std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::min(),
                                               std::numeric_limits<std::int32_t>::max()};
    EXPECT_EQ(format_ints(extremes), "-2147483648  /  -2147483648  /  2147483647")
        << "the widest line fits whole";
}

} // namespace
} // namespace kvz
