#include "model/portable.h"

#include <cerrno>
#include <cmath>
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

bool reads_back(const Shortest& s, double value) {
    char text[48];
    int n = 0;
    text[n++] = s.digits[0];
    text[n++] = '.';
    for (int i = 1; i < s.count; ++i) {
        text[n++] = s.digits[i];
    }
    std::snprintf(text + n, sizeof text - static_cast<std::size_t>(n), "e%d", s.exponent);
    return std::strtod(text, nullptr) == value;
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

Shortest shortest(double value) {
    Shortest s;
    for (int precision = 1; precision <= 17; ++precision) {
        char text[48];
        std::snprintf(text, sizeof text, "%.*e", precision - 1, value);
        split_scientific(text, s);
        if (reads_back(s, value)) {
            break;
        }
        // Near a power of two the values that read back lie unevenly around value: the nearest
        // digits may miss on one side while their neighbour on the other side reads back.
        const Shortest other = neighbour(s, std::strtod(text, nullptr) < value);
        if (reads_back(other, value)) {
            s = other;
            break;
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

// Appends the fixed or scientific form of s to out, which has room for 400 characters.
std::size_t shortest_text(const Shortest& s, bool fixed, char* out) {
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
    for (int i = 0; i <= s.exponent || i < s.count; ++i) {
        if (i == s.exponent + 1) {
            out[n++] = '.';
        }
        out[n++] = i < s.count ? s.digits[i] : '0';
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
        return put(first, last, text, size);
    }
    if (value < 0) {
        text[size++] = '-';
    }
    const Shortest s = shortest(std::fabs(value));
    if (any_format) {
        char other[420];
        const std::size_t as_fixed = shortest_text(s, true, text + size);
        const std::size_t as_scientific = shortest_text(s, false, other);
        if (as_scientific < as_fixed) {
            std::memcpy(text + size, other, as_scientific);
            return put(first, last, text, size + as_scientific);
        }
        return put(first, last, text, size + as_fixed);
    }
    size += shortest_text(s, fixed, text + size);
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
    // A fixed double with precision 1000 fits in under 1400 characters.
    char text[1400];
    const int size = std::snprintf(text, sizeof text, conversion, precision, value);
    if (size < 0 || static_cast<std::size_t>(size) >= sizeof text) {
        return {last, std::errc::value_too_large};
    }
    return put(first, last, text, static_cast<std::size_t>(size));
}

} // namespace kvz::fallback
