// Prints the texts of many doubles as the model writes and reads them, one value a line, so that
// the native build and the WebAssembly build (whose standard library lacks the floating-point
// conversions that the native one has) can be compared byte for byte: the values the panel shows,
// the shortest digits the command line's answers hold, the fixed digits of the auto-fitter's
// limits and the comparison's differences, and what reading each text back gives.

#include "model/number_format.h"
#include "model/portable.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <random>
#include <vector>

namespace {

using namespace kvz;

std::vector<double> values() {
    std::vector<double> out = {0.0,
                               -0.0,
                               1.0,
                               0.1,
                               1.0 / 3,
                               2.0 / 3,
                               1e15,
                               999999999999999.9,
                               1e-5,
                               5e-324,
                               1.7976931348623157e308,
                               HUGE_VAL,
                               -HUGE_VAL};
    for (int e = -1074; e <= 1023; e += 3) {
        out.push_back(std::ldexp(1.0, e));
        out.push_back(std::nextafter(std::ldexp(1.0, e), 0.0));
    }
    for (int i = 1; i <= 3000; ++i) {
        out.push_back(i / 7.0);
        out.push_back(-i * 0.001);
        out.push_back(i * 1234.5678 / 3.0);
    }
    std::mt19937_64 random(27);
    for (int i = 0; i < 20000; ++i) {
        out.push_back(bit_cast<double>(random()));
    }
    return out;
}

std::uint64_t read_back(const char* first, const char* last) {
    double value = -1;
    const auto result = parse_double(first, last, value);
    return result.ec == std::errc() && result.ptr == last ? bit_cast<std::uint64_t>(value) : 0;
}

void print(std::to_chars_result result, char* first) {
    *result.ptr = '\0';
    std::printf("\t%s\t%016" PRIx64, result.ec == std::errc() ? first : "error",
                result.ec == std::errc() ? read_back(first, result.ptr) : 0);
}

} // namespace

int main() {
    for (const double d : values()) {
        char text[1500];
        const NumberText shown = format_double(d, ',');
        std::printf("%016" PRIx64 "\t%.*s", bit_cast<std::uint64_t>(d),
                    static_cast<int>(shown.view().size()), shown.view().data());
        print(format_double(text, text + sizeof text - 1, d), text);
        print(format_double(text, text + sizeof text - 1, d, std::chars_format::fixed), text);
        print(format_double(text, text + sizeof text - 1, d, std::chars_format::general, 10), text);
        std::printf("\n");
    }
    return 0;
}
