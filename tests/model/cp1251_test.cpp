/*
 * Checks the conversion between UTF-8 and Windows-1251 in both directions, with text the code page
 * cannot hold and a byte it leaves undefined.
 */
#include "model/cp1251.h"

#include <gtest/gtest.h>

namespace kvz {
namespace {

TEST(Cp1251, RoundTripsRussianText) {
    const std::string names[] = {"Кварзон", "Корпус крейсера (ур. 5)", "ёЁ №", "abc 123", ""};
    for (const std::string& name : names) {
        std::optional<std::string> bytes = to_cp1251(name);
        ASSERT_TRUE(bytes) << name;
        EXPECT_EQ(bytes->size(), utf8_length(name)) << "one byte per character";
        EXPECT_EQ(from_cp1251(*bytes), name);
    }
    EXPECT_EQ(*to_cp1251("Ая"), "\xC0\xFF");
    EXPECT_EQ(*to_cp1251("Ёё"), "\xA8\xB8");
}

TEST(Cp1251, RefusesWhatItCannotHold) {
    EXPECT_FALSE(to_cp1251("日本"));
    EXPECT_FALSE(to_cp1251("emoji \xF0\x9F\x9A\x80"));
    EXPECT_FALSE(to_cp1251("\xFF\xFE broken UTF-8"));
    EXPECT_FALSE(to_cp1251("\xD0")) << "a cut multi-byte sequence";
}

TEST(Cp1251, UndefinedByteDecodesAsQuestionMark) {
    // The literal is split because a hex escape swallows following hex digits, so the b would join
    // the escape.
    EXPECT_EQ(from_cp1251("a\x98"
                          "b"),
              "a?b");
    // The explicit length keeps the leading NUL.
    EXPECT_EQ(from_cp1251(std::string("\0x", 2)), std::string("\0x", 2));
}

} // namespace
} // namespace kvz
