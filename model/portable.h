#pragma once

// What differs between the builds of the model, behind one face. Threads: the WebAssembly build is
// single-threaded, so the auto-fitter runs its parts of a search one after another there (they
// split the work, not the answer). Numbers to and from text, and a double's bytes, the same on
// every standard library the model is built with. GCC's library has floating-point std::from_chars
// and std::to_chars and std::bit_cast; the C++ library of the WebAssembly build has none of them,
// so there the functions below fall back on the C library's correctly rounded strtod and snprintf,
// fenced to give what the standard functions give: the same grammar (no leading blanks, no '+', no
// hexadecimal), the same out-of-range answers and the same shortest round-trip digits. The fallback
// is compiled in both builds, so the native tests hold it to the standard functions.

#include <charconv>
#include <cstdint>
#include <cstring>
#include <type_traits>
#if __has_include(<bit>)
#include <bit>
#endif

namespace kvz {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
inline constexpr bool StandardFloatingCharconv = true;
#else
inline constexpr bool StandardFloatingCharconv = false;
#endif

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool ThreadsAvailable = false;
#else
inline constexpr bool ThreadsAvailable = true;
#endif

namespace fallback {

// std::from_chars(first, last, value) in chars_format::general.
std::from_chars_result parse_double(const char* first, const char* last, double& value);

// std::to_chars(first, last, value): the shortest digits that read back as value, fixed or
// scientific, whichever is shorter (fixed on a tie).
std::to_chars_result format_double(char* first, char* last, double value);

// std::to_chars(first, last, value, format): the shortest digits in that format.
std::to_chars_result format_double(char* first, char* last, double value, std::chars_format format);

// std::to_chars(first, last, value, format, precision).
std::to_chars_result format_double(char* first, char* last, double value, std::chars_format format,
                                   int precision);

} // namespace fallback

inline std::from_chars_result parse_double(const char* first, const char* last, double& value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, value);
#else
    return fallback::parse_double(first, last, value);
#endif
}

inline std::to_chars_result format_double(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::to_chars(first, last, value);
#else
    return fallback::format_double(first, last, value);
#endif
}

inline std::to_chars_result format_double(char* first, char* last, double value,
                                          std::chars_format format) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::to_chars(first, last, value, format);
#else
    return fallback::format_double(first, last, value, format);
#endif
}

inline std::to_chars_result format_double(char* first, char* last, double value,
                                          std::chars_format format, int precision) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::to_chars(first, last, value, format, precision);
#else
    return fallback::format_double(first, last, value, format, precision);
#endif
}

template <typename To, typename From> constexpr To bit_cast(const From& from) {
    static_assert(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
                  std::is_trivially_copyable_v<From>);
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

} // namespace kvz
