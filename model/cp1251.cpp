#include "model/cp1251.h"

#include <iconv.h>

namespace kvz {
namespace {

// One iconv conversion of a whole text. With skip_invalid, a byte that cannot be converted is
// written as '?' and the conversion goes on; otherwise the whole conversion fails.
std::optional<std::string> convert(const char* to, const char* from, std::string_view text,
                                   bool skip_invalid) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        return std::nullopt;
    }
    std::string out(text.size() * 4 + 4, '\0');
    char* in_ptr = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* out_ptr = out.data();
    std::size_t out_left = out.size();
    bool ok = true;
    while (in_left > 0) {
        if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<std::size_t>(-1)) {
            break;
        }
        if (!skip_invalid || out_left == 0) {
            ok = false;
            break;
        }
        *out_ptr++ = '?';
        --out_left;
        ++in_ptr;
        --in_left;
    }
    iconv_close(cd);
    if (!ok) {
        return std::nullopt;
    }
    out.resize(out.size() - out_left);
    return out;
}

} // namespace

std::optional<std::string> to_cp1251(std::string_view utf8) {
    return convert("WINDOWS-1251", "UTF-8", utf8, false);
}

std::string from_cp1251(std::string_view cp1251) {
    return convert("UTF-8", "WINDOWS-1251", cp1251, true).value_or(std::string());
}

std::size_t utf8_length(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char c : utf8) {
        count += (c & 0xC0) != 0x80;
    }
    return count;
}

} // namespace kvz
