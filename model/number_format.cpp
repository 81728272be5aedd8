/*
 * Formats integers, integer lists and doubles as text. format_double takes up to 15 significant
 * digits and the exponent from a scientific conversion, strips trailing zeros and lays out what is
 * left in plain or E notation. format_int also serves the other two, for list entries and for the
 * exponent.
 */
#include "model/number_format.h"

#include "model/portable.h"

#include <charconv>
#include <cmath>

namespace kvz {
namespace {

constexpr int SignificantDigits = 15;
constexpr int LowestFixedExponent = -4; // 0.0001
// Exponents -4 to 14 are written plainly: 1E14 comes out as 100000000000000, while 1E15 keeps the
// E.
constexpr int FirstScientificExponent = 15;

} // namespace

NumberText format_int(std::int32_t value) {
    char buffer[16];
    std::to_chars_result r = std::to_chars(buffer, buffer + sizeof buffer, value);
    // to_chars writes no NUL, so the length comes from the pointer it returns.
    return NumberText(std::string_view(buffer, static_cast<std::size_t>(r.ptr - buffer)));
}

NumberListText format_ints(std::span<const std::int32_t> values) {
    NumberListText text;
    for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) {
            text.append(NumberListSeparator);
        }
        text.append(format_int(values[i]).view());
    }
    return text;
}

NumberText format_double(double value, char decimal_point) {
    if (std::isnan(value)) {
        return NumberText("NAN");
    }
    if (std::isinf(value)) {
        return NumberText(value < 0 ? "-INF" : "INF");
    }
    // Negative zero compares equal to 0 as well, so it loses its sign here.
    if (value == 0) {
        return NumberText("0");
    }

    // The correctly rounded digits and exponent: "d.dddddddddddddde-XX". The exponent is the one
    // after rounding, so 999999999999999.9 counts as 1E15.
    char buffer[40];
    // One digit before the point and 14 after make 15. The sign is left out so that the buffer
    // starts with a digit.
    std::to_chars_result r = format_double(buffer, buffer + sizeof buffer, std::fabs(value),
                                           std::chars_format::scientific, SignificantDigits - 1);
    std::string_view converted(buffer, static_cast<std::size_t>(r.ptr - buffer));
    std::size_t e = converted.find('e');
    // The exponent reads "+dd" or "-dd"; from_chars takes no plus sign.
    int exponent = 0;
    std::from_chars(buffer + e + 2, r.ptr, exponent);
    if (buffer[e + 1] == '-') {
        exponent = -exponent;
    }

    char digits[SignificantDigits];
    int count = 0;
    for (std::size_t i = 0; i < e; ++i) {
        if (buffer[i] != '.') {
            digits[count++] = buffer[i];
        }
    }
    // At least one digit stays: 1500 is reduced to "15" with exponent 3.
    while (count > 1 && digits[count - 1] == '0') {
        --count;
    }
    std::string_view significant(digits, static_cast<std::size_t>(count));

    NumberText text;
    if (value < 0) {
        text.append('-');
    }
    if (exponent < LowestFixedExponent || exponent >= FirstScientificExponent) {
        text.append(significant.substr(0, 1));
        if (count > 1) {
            text.append(decimal_point);
            text.append(significant.substr(1));
        }
        text.append('E');
        text.append(format_int(exponent).view());
    } else if (exponent < 0) {
        text.append('0');
        text.append(decimal_point);
        // For 0.00012 the exponent is -4, so three zeros go between the point and "12".
        for (int i = -1; i > exponent; --i) {
            text.append('0');
        }
        text.append(significant);
    } else {
        // Exponent 3 means 4 whole digits, so "15" is padded to 1500; 12.5 has 2, and the "5" left
        // over follows the point.
        auto whole = static_cast<std::size_t>(exponent) + 1;
        text.append(significant.substr(0, whole));
        for (std::size_t i = significant.size(); i < whole; ++i) {
            text.append('0');
        }
        if (significant.size() > whole) {
            text.append(decimal_point);
            text.append(significant.substr(whole));
        }
    }
    return text;
}

} // namespace kvz
