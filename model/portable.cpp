#include "model/portable.h"

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kvz::fallback {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Whether [p, last) starts with word, in either case.
bool starts_with(const char* p, const char* last, const char* word) {
    for (; *word != '\0'; ++p, ++word) {
        if (p == last || lower(*p) != *word) {
            return false;
        }
    }
    return true;
}

// The end of the longest prefix of [p, last) that the general format reads as a finite number
// (after its sign), or p when there is none; any_nonzero tells whether a digit of the mantissa is
// not 0.
const char* finite_end(const char* p, const char* last, bool& any_nonzero) {
    const char* q = p;
    int digits = 0;
    any_nonzero = false;
    while (q != last && is_digit(*q)) {
        any_nonzero = any_nonzero || *q != '0';
        ++q;
        ++digits;
    }
    if (q != last && *q == '.') {
        ++q;
        while (q != last && is_digit(*q)) {
            any_nonzero = any_nonzero || *q != '0';
            ++q;
            ++digits;
        }
    }
    if (digits == 0) {
        return p;
    }
    if (q != last && (*q == 'e' || *q == 'E')) {
        const char* e = q + 1;
        if (e != last && (*e == '+' || *e == '-')) {
            ++e;
        }
        if (e != last && is_digit(*e)) {
            while (e != last && is_digit(*e)) {
                ++e;
            }
            q = e;
        }
    }
    return q;
}

// Reads the finite number text[0, size) with strtod, which needs a terminated copy.
double read_finite(const char* text, std::size_t size, bool& range_error) {
    char small[128];
    std::string large;
    char* copy = small;
    if (size >= sizeof small) {
        large.assign(text, size);
        copy = large.data();
    } else {
        std::memcpy(small, text, size);
        small[size] = '\0';
    }
    errno = 0;
    const double value = std::strtod(copy, nullptr);
    range_error = errno == ERANGE;
    return value;
}

// The shortest decimal digits of a finite positive value that read back as it: digits[0, count)
// without trailing zeros, the first digit's power of ten in exponent.
struct Shortest {
    char digits[20];
    int count = 0;
    int exponent = 0;
};

// A GCC and clang extension; -Wpedantic asks for __extension__ to take it.
__extension__ using U128 = unsigned __int128;
// 10^0 to 10^38, every power of ten that 128 bits hold.
constexpr std::array<U128, 39> PowersOfTen = [] {
    std::array<U128, 39> powers{};
    powers[0] = 1;
    for (std::size_t i = 1; i < powers.size(); ++i) {
        powers[i] = powers[i - 1] * 10;
    }
    return powers;
}();

int bit_width(U128 x) {
    const auto high = static_cast<std::uint64_t>(x >> 64);
    const auto low = static_cast<std::uint64_t>(x);
    return high != 0 ? 128 - __builtin_clzll(high) : low != 0 ? 64 - __builtin_clzll(low) : 0;
}

// printf's "%.*e" of a finite positive value, written faster than the C library of the WebAssembly
// build writes it (its printf works in software long doubles) wherever the exact fraction of the
// digits fits in 128 bits, which takes in every value a ship shows; the C library's own otherwise.
// Rounds to nearest, ties to even, as printf does. The length written, at most 32.
int scientific(double value, int precision, char* out) {
    const auto bits = bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52);
    if (biased == 0 || precision > 17) {
        // Subnormal values, and more digits than a double holds, are the C library's.
        return std::snprintf(out, 32, "%.*e", precision, value);
    }
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int shift = biased - 1075; // value = mantissa * 2^shift, exactly
    // log10(2^(shift + 52)), rounded down: the decimal exponent or one less (78913 / 2^18 is
    // log10(2) to six digits, enough for every double).
    int exponent = ((shift + 52) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The digits are value * 10^scale rounded: numerator / denominator, where a power of two
        // alone in the denominator is a shift.
        const int scale = precision - exponent;
        const int ten_up = scale > 0 ? scale : 0;
        const int ten_down = scale < 0 ? -scale : 0;
        const int two_up = shift > 0 ? shift : 0;
        const int two_down = shift < 0 ? -shift : 0;
        if (ten_up > 38 || ten_down > 38 || two_down > 127 ||
            53 + bit_width(PowersOfTen[static_cast<std::size_t>(ten_up)]) + two_up > 128 ||
            bit_width(PowersOfTen[static_cast<std::size_t>(ten_down)]) + two_down > 127) {
            break;
        }
        const U128 numerator =
            (static_cast<U128>(mantissa) * PowersOfTen[static_cast<std::size_t>(ten_up)]) << two_up;
        U128 digits;
        bool up;
        if (ten_down == 0) {
            digits = two_down == 0 ? numerator : numerator >> two_down;
            const U128 rest = numerator - (digits << two_down);
            const U128 half = two_down == 0 ? 0 : static_cast<U128>(1) << (two_down - 1);
            up = two_down != 0 && (rest > half || (rest == half && (digits & 1) != 0));
        } else {
            const U128 denominator = PowersOfTen[static_cast<std::size_t>(ten_down)] << two_down;
            digits = numerator / denominator;
            const U128 rest = numerator - digits * denominator;
            up = rest > denominator - rest || (rest == denominator - rest && (digits & 1) != 0);
        }
        if (up) {
            ++digits;
        }
        const U128 low = PowersOfTen[static_cast<std::size_t>(precision)];
        if (digits < low) {
            --exponent;
            continue;
        }
        if (digits / 10 >= low) {
            ++exponent;
            continue;
        }
        char text[20];
        int count = 0;
        for (auto rest = static_cast<std::uint64_t>(digits); rest > 0; rest /= 10) {
            text[count++] = static_cast<char>('0' + static_cast<int>(rest % 10));
        }
        int n = 0;
        out[n++] = text[--count];
        if (precision > 0) {
            out[n++] = '.';
            while (count > 0) {
                out[n++] = text[--count];
            }
        }
        out[n++] = 'e';
        out[n++] = exponent < 0 ? '-' : '+';
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude >= 100) {
            out[n++] = static_cast<char>('0' + magnitude / 100);
        }
        out[n++] = static_cast<char>('0' + magnitude / 10 % 10);
        out[n++] = static_cast<char>('0' + magnitude % 10);
        out[n] = '\0';
        return n;
    }
    return std::snprintf(out, 32, "%.*e", precision, value);
}

// Splits "d.ddde±x" as printed by %e into s; false if it does not have that form.
bool split_scientific(const char* text, Shortest& s) {
    s.count = 0;
    const char* p = text;
    for (; *p != '\0' && *p != 'e'; ++p) {
        if (is_digit(*p) && s.count < static_cast<int>(sizeof s.digits)) {
            s.digits[s.count++] = *p;
        }
    }
    if (*p != 'e') {
        return false;
    }
    s.exponent = std::atoi(p + 1);
    return true;
}

// Where the decimal s lies: whether it reads back as the positive value and whether it is below
// the value.
struct Placement {
    bool reads_back = false;
    bool below = false;
};

// Reads s with strtod: for the values whose exact comparison does not fit in 128 bits.
Placement place_by_reading(const Shortest& s, double value) {
    char text[48];
    int n = 0;
    text[n++] = s.digits[0];
    text[n++] = '.';
    for (int i = 1; i < s.count; ++i) {
        text[n++] = s.digits[i];
    }
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "e%d", s.exponent);
    const double read = std::strtod(text, nullptr);
    return {read == value, read < value};
}

// Compares s exactly with the interval of reals that round to the value: its ends lie half way to
// the neighbouring doubles (a quarter below a power of two, whose neighbour below is nearer), and
// an end itself rounds to the value when its mantissa is even.
Placement place(const Shortest& s, double value) {
    const auto bits = bit_cast<std::uint64_t>(value);
    const int biased = static_cast<int>(bits >> 52);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    std::uint64_t decimal = 0;
    for (int i = 0; i < s.count; ++i) {
        decimal = decimal * 10 + static_cast<std::uint64_t>(s.digits[i] - '0');
    }
    const int ten = s.exponent - (s.count - 1); // s is decimal * 10^ten
    const int two = biased - 1075 - 2;          // the ends are whole multiples of 2^two
    const int ten_up = ten > 0 ? ten : 0;
    const int ten_down = ten < 0 ? -ten : 0;
    const int two_up = two > 0 ? two : 0;
    const int two_down = two < 0 ? -two : 0;
    if (biased == 0 || ten_up > 38 || ten_down > 38 ||
        bit_width(decimal) + bit_width(PowersOfTen[static_cast<std::size_t>(ten_up)]) + two_down >
            127 ||
        56 + bit_width(PowersOfTen[static_cast<std::size_t>(ten_down)]) + two_up > 127) {
        return place_by_reading(s, value);
    }
    const std::uint64_t mantissa = fraction | (std::uint64_t{1} << 52);
    const U128 left = (static_cast<U128>(decimal) * PowersOfTen[static_cast<std::size_t>(ten_up)])
                      << two_down;
    const auto scaled = [&](std::uint64_t quarters) {
        return (static_cast<U128>(quarters) * PowersOfTen[static_cast<std::size_t>(ten_down)])
               << two_up;
    };
    const U128 low = scaled(fraction == 0 && biased > 1 ? 4 * mantissa - 1 : 4 * mantissa - 2);
    const U128 high = scaled(4 * mantissa + 2);
    const bool even = (mantissa & 1) == 0;
    return {(low < left && left < high) || (even && (left == low || left == high)),
            left < scaled(4 * mantissa)};
}

// The neighbour of s one unit of its last digit away, upwards or downwards.
Shortest neighbour(Shortest s, bool up) {
    int i = s.count - 1;
    if (up) {
        while (i >= 0 && s.digits[i] == '9') {
            s.digits[i--] = '0';
        }
        if (i < 0) {
            s.digits[0] = '1';
            for (int k = 1; k < s.count; ++k) {
                s.digits[k] = '0';
            }
            ++s.exponent;
        } else {
            ++s.digits[i];
        }
    } else {
        while (i > 0 && s.digits[i] == '0') {
            s.digits[i--] = '9';
        }
        --s.digits[i];
        if (s.digits[0] == '0') {
            // 1.00e5 one down is 9.99e4.
            for (int k = 0; k < s.count; ++k) {
                s.digits[k] = '9';
            }
            --s.exponent;
        }
    }
    return s;
}

// The correctly rounded decimal of precision digits, or its neighbour on the other side of the
// value: near a power of two the values that read back lie unevenly around it, and the nearest
// digits may miss on one side while their neighbour on the other side reads back. False when
// neither reads back.
bool digits_of(double value, int precision, Shortest& s) {
    char text[48];
    scientific(value, precision - 1, text);
    split_scientific(text, s);
    const Placement nearest = place(s, value);
    if (nearest.reads_back) {
        return true;
    }
    const Shortest other = neighbour(s, nearest.below);
    if (place(other, value).reads_back) {
        s = other;
        return true;
    }
    return false;
}

Shortest shortest(double value) {
    // Once some decimal of p digits reads back, one of every longer precision does too (the same
    // digits and zeros): the least such p is found by halving. Seventeen digits always do.
    Shortest s;
    digits_of(value, 17, s);
    int least = 1;
    int most = 17;
    while (least < most) {
        const int middle = (least + most) / 2;
        Shortest t;
        if (digits_of(value, middle, t)) {
            most = middle;
            s = t;
        } else {
            least = middle + 1;
        }
    }
    while (s.count > 1 && s.digits[s.count - 1] == '0') {
        --s.count;
    }
    return s;
}

// Writes text[0, size) at first, or answers that it does not fit.
std::to_chars_result put(char* first, char* last, const char* text, std::size_t size) {
    if (static_cast<std::size_t>(last - first) < size) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text, size);
    return {first + size, std::errc()};
}

// Appends the fixed or scientific form of s, the shortest digits of the positive value, to out,
// which has room for 400 characters.
std::size_t shortest_text(const Shortest& s, double value, bool fixed, char* out) {
    std::size_t n = 0;
    if (!fixed) {
        out[n++] = s.digits[0];
        if (s.count > 1) {
            out[n++] = '.';
            for (int i = 1; i < s.count; ++i) {
                out[n++] = s.digits[i];
            }
        }
        n += static_cast<std::size_t>(
            std::snprintf(out + n, 8, "e%c%02d", s.exponent < 0 ? '-' : '+', std::abs(s.exponent)));
        return n;
    }
    if (s.exponent < 0) {
        out[n++] = '0';
        out[n++] = '.';
        for (int i = -1; i > s.exponent; --i) {
            out[n++] = '0';
        }
        for (int i = 0; i < s.count; ++i) {
            out[n++] = s.digits[i];
        }
        return n;
    }
    if (s.exponent + 1 >= s.count) {
        // A whole number takes as many characters whatever its last digits, and then the closest
        // one wins: the value itself, exactly (2^61 is 2305843009213693952, not ...694000).
        return static_cast<std::size_t>(std::snprintf(out, 400, "%.0f", value));
    }
    for (int i = 0; i < s.count; ++i) {
        if (i == s.exponent + 1) {
            out[n++] = '.';
        }
        out[n++] = s.digits[i];
    }
    return n;
}

// inf, nan and zero, which every format writes alike; false for any other value.
bool special(double value, char* text, std::size_t& size) {
    const char* sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        size = static_cast<std::size_t>(std::snprintf(text, 8, "%snan", sign));
    } else if (std::isinf(value)) {
        size = static_cast<std::size_t>(std::snprintf(text, 8, "%sinf", sign));
    } else if (value == 0) {
        size = static_cast<std::size_t>(std::snprintf(text, 8, "%s0", sign));
    } else {
        return false;
    }
    return true;
}

std::to_chars_result format_shortest(char* first, char* last, double value, bool any_format,
                                     bool fixed) {
    char text[420];
    std::size_t size = 0;
    if (special(value, text, size)) {
        if (value == 0 && !any_format && !fixed) {
            size += static_cast<std::size_t>(std::snprintf(text + size, 8, "e+00"));
        }
        return put(first, last, text, size);
    }
    if (value < 0) {
        text[size++] = '-';
    }
    const double magnitude = std::fabs(value);
    const Shortest s = shortest(magnitude);
    if (any_format) {
        char other[420];
        const std::size_t as_fixed = shortest_text(s, magnitude, true, text + size);
        const std::size_t as_scientific = shortest_text(s, magnitude, false, other);
        if (as_scientific < as_fixed) {
            std::memcpy(text + size, other, as_scientific);
            return put(first, last, text, size + as_scientific);
        }
        return put(first, last, text, size + as_fixed);
    }
    size += shortest_text(s, magnitude, fixed, text + size);
    return put(first, last, text, size);
}

} // namespace

std::from_chars_result parse_double(const char* first, const char* last, double& value) {
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) {
        ++p;
    }
    if (starts_with(p, last, "inf")) {
        p += starts_with(p, last, "infinity") ? 8 : 3;
        value = negative ? -HUGE_VAL : HUGE_VAL;
        return {p, std::errc()};
    }
    if (starts_with(p, last, "nan")) {
        p += 3;
        if (p != last && *p == '(') {
            const char* q = p + 1;
            while (q != last &&
                   (is_digit(*q) || (lower(*q) >= 'a' && lower(*q) <= 'z') || *q == '_')) {
                ++q;
            }
            if (q != last && *q == ')') {
                p = q + 1;
            }
        }
        value = negative ? -std::nan("") : std::nan("");
        return {p, std::errc()};
    }
    bool any_nonzero = false;
    const char* end = finite_end(p, last, any_nonzero);
    if (end == p) {
        return {first, std::errc::invalid_argument};
    }
    bool range_error = false;
    const double read = read_finite(first, static_cast<std::size_t>(end - first), range_error);
    // Like the standard function, a value too large for a double or so small that it reads as 0
    // is out of range and leaves value alone; a subnormal one is read.
    if (std::isinf(read) || (range_error && read == 0 && any_nonzero)) {
        return {end, std::errc::result_out_of_range};
    }
    value = read;
    return {end, std::errc()};
}

std::to_chars_result format_double(char* first, char* last, double value) {
    return format_shortest(first, last, value, true, false);
}

std::to_chars_result format_double(char* first, char* last, double value,
                                   std::chars_format format) {
    if (format == std::chars_format::hex) {
        return {last, std::errc::invalid_argument};
    }
    if (format == std::chars_format::general) {
        return format_double(first, last, value);
    }
    return format_shortest(first, last, value, false, format == std::chars_format::fixed);
}

std::to_chars_result format_double(char* first, char* last, double value, std::chars_format format,
                                   int precision) {
    if (format == std::chars_format::hex) {
        return {last, std::errc::invalid_argument};
    }
    const char* conversion = format == std::chars_format::fixed        ? "%.*f"
                             : format == std::chars_format::scientific ? "%.*e"
                                                                       : "%.*g";
    if (precision < 0) {
        precision = 6;
    }
    if (format == std::chars_format::scientific && std::isfinite(value) && value != 0 &&
        precision <= 17) {
        char text[40];
        std::size_t size = 0;
        if (value < 0) {
            text[size++] = '-';
        }
        size += static_cast<std::size_t>(scientific(std::fabs(value), precision, text + size));
        return put(first, last, text, size);
    }
    // A fixed double with precision 1000 fits in under 1400 characters.
    char text[1400];
    const int size = std::snprintf(text, sizeof text, conversion, precision, value);
    if (size < 0 || static_cast<std::size_t>(size) >= sizeof text) {
        return {last, std::errc::value_too_large};
    }
    return put(first, last, text, static_cast<std::size_t>(size));
}

} // namespace kvz::fallback
