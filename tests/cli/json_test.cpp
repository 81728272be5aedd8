/*
 * Pins down the exact text JsonLine builds from chained calls, for numbers, strings, arrays and
 * objects. The cases concentrate on input that JSON cannot carry as it stands: non-finite numbers,
 * characters that need escaping and bytes that are not UTF-8.
 */
#include "cli/json.h"

#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>
#include <string_view>

namespace kvz::cli {
namespace {

TEST(JsonLineTest, DoublesReadBackExactly) {
    JsonLine json;
    json.begin_array()
        .value(0.0)
        .value(4.0 / 15.0)
        .value(7.5e-5)
        .value(1e300)
        .value(-2.5)
        .end_array();
    // The quotient needs its long run of digits to read back as the same double, while 0.0 shrinks
    // to a bare 0.
    EXPECT_EQ(json.text(), "[0, 0.26666666666666666, 7.5e-05, 1e+300, -2.5]");
}

TEST(JsonLineTest, ValuesJsonCannotHoldBecomeStrings) {
    JsonLine json;
    json.begin_array()
        .value(std::numeric_limits<double>::infinity())
        .value(-std::numeric_limits<double>::infinity())
        .value(std::nan(""))
        .end_array();
    EXPECT_EQ(json.text(), R"(["INF", "-INF", "NAN"])");
}

TEST(JsonLineTest, TextsAreEscaped) {
    JsonLine json;
    json.begin_object()
        .key("text")
        .value("Причина:\n- \"нет\" \\ \x01")
        .key("list")
        .begin_array()
        .end_array()
        .end_object();
    EXPECT_EQ(json.text(), R"({"text": "Причина:\n- \"нет\" \\ \u0001", "list": []})");
}

struct Utf8Case {
    const char* label;
    std::string_view bytes;
    std::string_view written; // between the quotes

    friend void PrintTo(const Utf8Case& c, std::ostream* os) { *os << c.label; }
};

class Utf8Test : public ::testing::TestWithParam<Utf8Case> {};

// Whatever bytes a line or a path held, the answer is valid UTF-8: well-formed sequences pass,
// every other byte becomes U+FFFD.
TEST_P(Utf8Test, TextsAreWrittenAsValidUtf8) {
    JsonLine json;
    // A lone value is written without any enclosing array or object.
    json.value(GetParam().bytes);
    EXPECT_EQ(json.text(), "\"" + std::string(GetParam().written) + "\"");
}

// Replacement goes byte by byte: the three bytes of the surrogate give three U+FFFD, not one. In
// CutBeforeAscii the quote after the broken sequence must survive and still be escaped. Literals
// such as "a\x80" "b" are split because a hex escape would otherwise swallow the b as another
// digit.
INSTANTIATE_TEST_SUITE_P(
    Bytes, Utf8Test,
    ::testing::Values(
        Utf8Case{"WellFormed", "Кварзон ✓ \xF0\x9F\x9A\x80", "Кварзон ✓ \xF0\x9F\x9A\x80"},
        Utf8Case{"Windows1251", "\xCF\xF0\xEE\xE5\xEA\xF2.kvz",
                 "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD.kvz"},
        Utf8Case{"StrayContinuation",
                 "a\x80"
                 "b",
                 "a\uFFFD"
                 "b"},
        Utf8Case{"CutAtTheEnd", "a\xD0", "a\uFFFD"},
        Utf8Case{"CutBeforeAscii", "\xE2\x9C\"", "\uFFFD\uFFFD\\\""},
        Utf8Case{"Overlong", "\xC0\xAF\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"Surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        Utf8Case{"BeyondUnicode", "\xF4\x90\x80\x80\xFF", "\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"}),
    [](const ::testing::TestParamInfo<Utf8Case>& info) { return info.param.label; });

} // namespace
} // namespace kvz::cli
