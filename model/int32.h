#pragma once

// The game counts in signed 32-bit integers. Totals loaded from a library file may hold any
// value, so sums and products over ship fields go through these helpers: they wrap modulo 2^32
// exactly as the game's own 32-bit arithmetic does, instead of overflowing into undefined
// behaviour.

#include <cmath>
#include <cstdint>

namespace kvz {

constexpr std::int32_t wrap_add(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrap_sub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

constexpr std::int32_t wrap_mul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

// A double truncated toward zero and reduced modulo 2^32 into the 32-bit range.
// Not-a-number becomes 0.
inline std::int32_t trunc_to_int32(double x) {
    if (std::isnan(x) || std::isinf(x)) {
        return 0;
    }
    double t = std::trunc(x);
    if (t >= -2147483648.0 && t <= 2147483647.0) {
        return static_cast<std::int32_t>(t);
    }
    double m = std::fmod(t, 4294967296.0);
    if (m < 0) {
        m += 4294967296.0;
    }
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m));
}

} // namespace kvz
