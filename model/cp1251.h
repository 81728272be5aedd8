#pragma once

// Text inside the program is UTF-8; project names in the library file and the text report are
// Windows-1251. Both directions go through the model's own table of the code page.

#include <optional>
#include <string>
#include <string_view>

namespace kvz {

// The Windows-1251 bytes of a UTF-8 text, or nothing when the text is not valid UTF-8 or holds a
// character that Windows-1251 cannot represent.
std::optional<std::string> to_cp1251(std::string_view utf8);

// The UTF-8 text of Windows-1251 bytes; the one byte Windows-1251 leaves undefined (0x98)
// becomes '?'.
std::string from_cp1251(std::string_view cp1251);

// Number of characters of a UTF-8 text (code points; the text is assumed valid).
std::size_t utf8_length(std::string_view utf8);

} // namespace kvz
