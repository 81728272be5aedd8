/*
 * Builds one line of JSON by appending to a single string, with the first_ flag deciding where
 * commas go. Values and opening brackets call separate(), which writes a comma unless the flag
 * says nothing precedes them; key() and the closing brackets set the flag for what follows.
 * Nesting is not checked, so callers must pair begin and end calls and write one value after each
 * key. Text passes through utf8_sequence and the escapes, which keeps damaged input from breaking
 * the line.
 */
#include "cli/json.h"

#include "model/portable.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kvz::cli {

void JsonLine::separate() {
    // In an array, value(1) then value(2) gives "[1, 2": the first call finds first_ set and
    // clears it, so the second adds the comma.
    if (!first_) {
        text_ += ", ";
    }
    first_ = false;
}

JsonLine& JsonLine::begin_object() {
    separate();
    text_ += '{';
    first_ = true;
    return *this;
}

JsonLine& JsonLine::end_object() {
    text_ += '}';
    // The closed object is itself a value of its parent, so the next sibling needs a comma. This
    // is why one flag is enough without a stack.
    first_ = false;
    return *this;
}

JsonLine& JsonLine::begin_array() {
    separate();
    text_ += '[';
    first_ = true;
    return *this;
}

JsonLine& JsonLine::end_array() {
    text_ += ']';
    first_ = false;
    return *this;
}

JsonLine& JsonLine::key(std::string_view name) {
    // Writing the name as a value gives it the comma, quotes and escapes.
    value(name);
    text_ += ": ";
    first_ = true; // the member's value follows without a comma
    return *this;
}

namespace {

// The length of the well-formed UTF-8 sequence at the start of text, or 0 when it does not start
// with one (a stray continuation byte, an overlong form, a surrogate, a cut sequence).
std::size_t utf8_sequence(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // text must not be empty, as its first byte is read at once.
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the second byte
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return 1;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // The narrowed second byte shuts out overlong forms after 0xE0 and surrogates after 0xED;
        // below, 0xF0 and 0xF4 do the same for overlong forms and values above U+10FFFF.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The length test must stay first, or byte(1) could read past a cut sequence.
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (byte(i) < 0x80 || byte(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

JsonLine& JsonLine::value(std::string_view text) {
    separate();
    text_ += '"';
    while (!text.empty()) {
        const char c = text.front();
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            // Bytes that are not UTF-8 (a Windows-1251 path, a damaged line) show as U+FFFD, so
            // that every answer stays valid JSON.
            const std::size_t length = utf8_sequence(text);
            if (length == 0) {
                text_ += "\xEF\xBF\xBD";
                // Only one byte is dropped, so the next is examined afresh: 0xE2 followed by a
                // quote gives U+FFFD and then an escaped quote.
                text.remove_prefix(1);
            } else {
                text_.append(text.substr(0, length));
                text.remove_prefix(length);
            }
            continue;
        }
        text.remove_prefix(1);
        switch (c) {
        case '"':
            text_ += "\\\"";
            break;
        case '\\':
            text_ += "\\\\";
            break;
        case '\n':
            text_ += "\\n";
            break;
        case '\r':
            text_ += "\\r";
            break;
        case '\t':
            text_ += "\\t";
            break;
        default:
            if (byte < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
                text_ += escaped;
            } else {
                text_ += c;
            }
        }
    }
    text_ += '"';
    return *this;
}

JsonLine& JsonLine::value(int number) {
    separate();
    text_ += std::to_string(number);
    return *this;
}

JsonLine& JsonLine::value(double number) {
    // These cases return before separate(), because the text overload calls it; doing both would
    // write two commas.
    if (std::isnan(number)) {
        return value("NAN");
    }
    if (std::isinf(number)) {
        return value(number > 0 ? "INF" : "-INF");
    }
    separate();
    char digits[32];
    const auto result = format_double(digits, digits + sizeof digits, number);
    // Appended up to result.ptr, since the digits are not taken as null-terminated.
    text_.append(digits, result.ptr);
    return *this;
}

JsonLine& JsonLine::value(bool flag) {
    separate();
    text_ += flag ? "true" : "false";
    return *this;
}

std::string json_error(std::string_view message) {
    JsonLine line;
    line.begin_object().key("error").value(message).end_object();
    return line.text();
}

void parts_array(JsonLine& json, std::string_view name, const std::vector<FitPart>& parts) {
    // An empty vector still writes the member, as an empty array.
    json.key(name).begin_array();
    for (const FitPart& part : parts) {
        json.begin_array().value(part.kind_id).value(part.level).end_array();
    }
    json.end_array();
}

} // namespace kvz::cli
