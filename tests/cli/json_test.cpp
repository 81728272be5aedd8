#include "cli/json.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

namespace kvz::cli {
namespace {

TEST(JsonLineTest, DoublesReadBackExactly) {
    JsonLine json;
    json.begin_array()
        .value(0.0)
        .value(4.0 / 15.0)
        .value(7.5e-5)
        .value(1e300)
        .value(-2.5)
        .end_array();
    EXPECT_EQ(json.text(), "[0, 0.26666666666666666, 7.5e-05, 1e+300, -2.5]");
}

TEST(JsonLineTest, ValuesJsonCannotHoldBecomeStrings) {
    JsonLine json;
    json.begin_array()
        .value(std::numeric_limits<double>::infinity())
        .value(-std::numeric_limits<double>::infinity())
        .value(std::nan(""))
        .end_array();
    EXPECT_EQ(json.text(), R"(["INF", "-INF", "NAN"])");
}

TEST(JsonLineTest, TextsAreEscaped) {
    JsonLine json;
    json.begin_object()
        .key("text")
        .value("Причина:\n- \"нет\" \\ \x01")
        .key("list")
        .begin_array()
        .end_array()
        .end_object();
    EXPECT_EQ(json.text(), R"({"text": "Причина:\n- \"нет\" \\ \u0001", "list": []})");
}

} // namespace
} // namespace kvz::cli
