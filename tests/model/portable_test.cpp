/*
 * Runs the same inputs through the standard std::to_chars and std::from_chars and through
 * fallback::format_double and fallback::parse_double, and counts every disagreement. hard_values()
 * feeds both directions: the writing test formats the doubles in six forms, and the reading test
 * has the standard library turn them into text that both parsers then read, next to hand-picked
 * and random strings. The random generators have fixed seeds, so a failing input turns up again on
 * the next run. The two comparisons report the first twenty mismatches in detail and check the
 * full count at the end.
 */
#include "model/portable.h"

#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <random>
#include <string>
#include <vector>

// The fallback stands in for the standard library's floating-point text conversions where that
// lacks them (the WebAssembly build); here it is held to GCC's own, which the native build uses.
namespace kvz {
namespace {

// to_chars writes no terminating zero, so the text ends at result.ptr. A failure becomes the word
// "error", which no number is written as, so two failed calls compare equal even if their codes
// differ.
std::string text_of(std::to_chars_result result, char* first) {
    return result.ec == std::errc() ? std::string(first, result.ptr) : "error";
}

// Values where shortest digits are hard to get right: powers of two (whose neighbours below are
// closer than those above), the extremes, subnormals, and decimals that are not exact in binary.
std::vector<double> hard_values() {
    std::vector<double> values = {0.0,
                                  -0.0,
                                  1.0,
                                  -1.5,
                                  0.1,
                                  0.3,
                                  2.0 / 3.0,
                                  1e22,
                                  1e21,
                                  1e23,
                                  123456.0,
                                  1e-4,
                                  1e-5,
                                  9.5367431640625e-07,
                                  5e-324,
                                  2.2250738585072014e-308,
                                  2.2250738585072009e-308,
                                  std::numeric_limits<double>::max(),
                                  std::numeric_limits<double>::lowest(),
                                  999999999999999.9,
                                  0.015,
                                  10.6666666666667,
                                  684.7926267281106};
    // 2^-1074 is the smallest subnormal and 2^1023 the largest power of two a double holds, so p
    // is always exact, never zero or infinite. Below the first power the neighbour is 0.
    for (int e = -1074; e <= 1023; ++e) {
        const double p = std::ldexp(1.0, e);
        values.push_back(p);
        values.push_back(std::nextafter(p, 0.0));
        values.push_back(std::nextafter(p, HUGE_VAL));
    }
    // Three kinds of fractions: short decimals from 0.001 to 2, sevenths, which mostly need all
    // their digits, and small negative values down to about -6.7e-7.
    for (int i = 1; i <= 2000; ++i) {
        values.push_back(i / 1000.0);
        values.push_back(i / 7.0);
        values.push_back(-i * 1e-9 / 3.0);
    }
    std::mt19937_64 random(20261231);
    // Random bits taken as a double spread the values over the whole range of exponents, which a
    // uniform distribution would not. Infinities and NaNs are dropped, so the loop counts finite
    // values only; it adds 17683 to the 12317 already there.
    while (values.size() < 30000) {
        const double d = bit_cast<double>(random());
        if (std::isfinite(d)) {
            values.push_back(d);
        }
    }
    return values;
}

TEST(PortableCharconv, WritesWhatTheStandardLibraryWrites) {
    struct Form {
        const char* name;
        std::chars_format format;
        int precision; // -1: the shortest digits
    };
    const Form forms[] = {
        {"shortest", std::chars_format::general, -1},
        {"shortest fixed", std::chars_format::fixed, -1},
        {"shortest scientific", std::chars_format::scientific, -1},
        {"scientific 14", std::chars_format::scientific, 14},
        {"general 10", std::chars_format::general, 10},
        {"fixed 3", std::chars_format::fixed, 3},
    };
    // Added here because hard_values() holds finite numbers only; the reading test spells its
    // infinities and NaNs out as text.
    const double specials[] = {HUGE_VAL, -HUGE_VAL, std::nan("")};
    std::vector<double> values = hard_values();
    values.insert(values.end(), std::begin(specials), std::end(specials));
    int failures = 0;
    for (const Form& form : forms) {
        for (const double d : values) {
            // Fixed notation decides the size: the largest double has 309 digits before the point
            // and 5e-324 needs 324 places after it, so neither side runs out of room.
            char want[1500];
            char got[1500];
            std::to_chars_result expected;
            std::to_chars_result actual;
            // Each branch calls a different overload. Leaving the format out is not the same as
            // passing general: it picks whichever notation is shorter, so 100000 is written as
            // 1e+05.
            if (form.precision < 0 && form.format == std::chars_format::general) {
                expected = std::to_chars(want, want + sizeof want, d);
                actual = fallback::format_double(got, got + sizeof got, d);
            } else if (form.precision < 0) {
                expected = std::to_chars(want, want + sizeof want, d, form.format);
                actual = fallback::format_double(got, got + sizeof got, d, form.format);
            } else {
                expected = std::to_chars(want, want + sizeof want, d, form.format, form.precision);
                actual =
                    fallback::format_double(got, got + sizeof got, d, form.format, form.precision);
            }
            const std::string w = text_of(expected, want);
            const std::string g = text_of(actual, got);
            // The count goes up only on a mismatch, because && stops at equal texts. Past twenty
            // it still rises, but silently.
            if (w != g && ++failures <= 20) {
                ADD_FAILURE() << form.name << " of " << w << ": the fallback writes " << g;
            }
        }
    }
    EXPECT_EQ(failures, 0);
}

TEST(PortableCharconv, SaysWhenTheTextDoesNotFit) {
    // Neither text fits in four characters: 123456 takes six, and 0.5 with six decimals, 0.500000,
    // takes eight.
    char small[4];
    EXPECT_EQ(fallback::format_double(small, small + sizeof small, 123456.0).ec,
              std::errc::value_too_large);
    EXPECT_EQ(
        fallback::format_double(small, small + sizeof small, 0.5, std::chars_format::fixed, 6).ec,
        std::errc::value_too_large);
}

TEST(PortableCharconv, ReadsWhatTheStandardLibraryReads) {
    // from_chars reads the longest valid prefix: "1e+" gives 1 and stops before the e, "0x1p3"
    // gives 0, while " 1" and "+1" match nothing. The long decimals sit on rounding edges:
    // 2.4703282292062327e-324 is just under half the smallest subnormal and the one ending in 8
    // just over it; 1.7976931348623158e308 still rounds to the largest double, the one ending in 9
    // overflows.
    std::vector<std::string> texts = {
        "0",
        "-0",
        "1",
        "1.",
        ".5",
        "-.5e-3",
        "1e",
        "1e+",
        "1e-",
        "1E5",
        "1e+05",
        "+1",
        " 1",
        "",
        "-",
        ".",
        "e5",
        "0x1p3",
        "inf",
        "-infinity",
        "INFINITE",
        "infinit",
        "nan",
        "NaN(x_1)",
        "nan(",
        "nan(x y)",
        "-nan",
        "1,5",
        "12abc",
        "1e400",
        "-1e400",
        "1e-400",
        "0e999999",
        "4.9e-324",
        "2.4703282292062327e-324",
        "2.4703282292062328e-324",
        "1.7976931348623158e308",
        "1.7976931348623159e308",
        "000000000000000000001.25",
        "0.1000000000000000055511151231257827021181583404541015625",
        std::string(300, '9') + ".5",
        "0." + std::string(400, '0') + "1",
    };
    for (const double d : hard_values()) {
        // Each value is read from its shortest text, which names exactly that double, and from ten
        // significant digits, which often name a different one. The shortest text takes at most 24
        // characters.
        char digits[64];
        texts.emplace_back(digits, std::to_chars(digits, digits + sizeof digits, d).ptr);
        texts.emplace_back(
            digits,
            std::to_chars(digits, digits + sizeof digits, d, std::chars_format::general, 10).ptr);
    }
    // Random strings over the characters the grammar turns on.
    std::mt19937_64 random(7);
    // Digits are repeated to make up 31 of the 50 characters, so that many strings contain a
    // number and do not fail at the first character.
    constexpr std::string_view Alphabet = "0123456789012345678901234567890.eE+-infatyINF(_)x ";
    for (int i = 0; i < 20000; ++i) {
        std::string text(1 + random() % 24, ' ');
        for (char& c : text) {
            c = Alphabet[random() % Alphabet.size()];
        }
        texts.push_back(text);
    }
    int failures = 0;
    for (const std::string& text : texts) {
        // from_chars leaves its output alone when it fails. Starting both from the same number
        // shows a fallback that writes a value along with an error.
        double want = -7.25;
        double got = -7.25;
        const auto expected = std::from_chars(text.data(), text.data() + text.size(), want);
        const auto actual = fallback::parse_double(text.data(), text.data() + text.size(), got);
        // NaN equals nothing, itself included, so NaNs are matched by kind and sign. Other values
        // are compared bit by bit, which tells -0 from 0.
        const bool same_value = std::isnan(want)
                                    ? std::isnan(got) && std::signbit(want) == std::signbit(got)
                                    : bit_cast<std::uint64_t>(want) == bit_cast<std::uint64_t>(got);
        if ((expected.ec != actual.ec || expected.ptr != actual.ptr || !same_value) &&
            ++failures <= 20) {
            ADD_FAILURE() << ::testing::PrintToString(text) << ": read " << want << " ("
                          << expected.ptr - text.data() << " characters, error "
                          << static_cast<int>(expected.ec) << "), the fallback " << got << " ("
                          << actual.ptr - text.data() << ", " << static_cast<int>(actual.ec) << ")";
        }
    }
    EXPECT_EQ(failures, 0);
}

} // namespace
} // namespace kvz
