#include "cli/json.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace kvz::cli {

void JsonLine::separate() {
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
    value(name);
    text_ += ": ";
    first_ = true; // the member's value follows without a comma
    return *this;
}

JsonLine& JsonLine::value(std::string_view text) {
    separate();
    text_ += '"';
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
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
    if (std::isnan(number)) {
        return value("NAN");
    }
    if (std::isinf(number)) {
        return value(number > 0 ? "INF" : "-INF");
    }
    separate();
    char digits[32];
    const auto result = std::to_chars(digits, digits + sizeof digits, number);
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

} // namespace kvz::cli
