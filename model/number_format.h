#pragma once

// The texts of the ship panel's numbers. Integers are plain decimal; several on one line are
// joined by "  /  ". Doubles use the general format with 15 significant digits: rounded to 15
// digits, trailing zeros dropped, fixed notation for zero and magnitudes from 0.0001 up to below
// 10^15 (whole numbers without a separator), otherwise one digit, the separator and the other
// digits, "E" and the exponent without plus sign or leading zeros (7,5E-5). The decimal
// separator is the caller's (the locale's); the program is made for the comma.

#include "model/fixed_text.h"

#include <cstdint>
#include <span>

namespace kvz {

// Long enough for any double ("-1,23456789012345E-308") and any 32-bit integer.
using NumberText = FixedText<24>;
// Long enough for three 32-bit integers with their separators.
using NumberListText = FixedText<48>;

inline constexpr const char* NumberListSeparator = "  /  ";

NumberText format_int(std::int32_t value);
NumberListText format_ints(std::span<const std::int32_t> values);

// Non-finite values, which only a damaged project can produce, read "INF", "-INF" and "NAN";
// negative zero reads "0".
NumberText format_double(double value, char decimal_point);

} // namespace kvz
