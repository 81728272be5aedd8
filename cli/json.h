#pragma once
// A small writer for one line of JSON, valid UTF-8 whatever bytes its texts hold: a byte that is
// not part of a well-formed UTF-8 sequence is written as U+FFFD. Doubles are written in their
// shortest form that reads back to the same value; values that JSON cannot hold (infinities and
// NaN, which only a damaged project gives) are written as the strings "INF", "-INF" and "NAN".

#include "model/fit_part.h"

#include <string>
#include <string_view>
#include <vector>

namespace kvz::cli {

class JsonLine {
public:
    JsonLine& begin_object();
    JsonLine& end_object();
    JsonLine& begin_array();
    JsonLine& end_array();
    JsonLine& key(std::string_view name);
    JsonLine& value(std::string_view text);
    JsonLine& value(const char* text) { return value(std::string_view(text)); }
    JsonLine& value(int number);
    JsonLine& value(double number);
    JsonLine& value(bool flag);

    const std::string& text() const { return text_; }

private:
    void separate();

    std::string text_;
    bool first_ = true; // no value yet in the innermost object or array
};

// The one-member objects most answers are.
std::string json_error(std::string_view message);

// name: [V, ...], the values in their order: numbers, texts or flags.
template <class Values>
void values_array(JsonLine& json, std::string_view name, const Values& values) {
    json.key(name).begin_array();
    for (const auto& v : values) {
        json.value(v);
    }
    json.end_array();
}

// name: [[ID, LEVEL], ...], the parts in their order.
void parts_array(JsonLine& json, std::string_view name, const std::vector<FitPart>& parts);

} // namespace kvz::cli
