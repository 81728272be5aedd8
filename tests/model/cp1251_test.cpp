/*
 * Tests conversion between UTF-8 and the one-byte Windows-1251 code page, first on chosen texts
 * and then against the C library's iconv. Encoding answers an empty optional for text the code
 * page cannot hold, while decoding puts a question mark for an undefined byte. For the comparison,
 * utf8_of builds the input by hand and iconv_convert turns a failure into nullopt, so both
 * converters' answers compare directly.
 */
#include "model/cp1251.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <iconv.h>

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
    // А and я are the two ends of the unbroken run 0xC0 to 0xFF; Ё and ё lie outside it and need
    // entries of their own.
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
    // The literal is split because a hex escape takes in every hex digit that follows, and b is
    // one.
    EXPECT_EQ(from_cp1251("a\x98"
                          "b"),
              "a?b");
    // The length is given because a C string would end at the zero byte, which must pass through
    // like any other character.
    EXPECT_EQ(from_cp1251(std::string("\0x", 2)), std::string("\0x", 2));
}

// The C library's converter, which the table stands in for so that every build converts alike.
std::optional<std::string> iconv_convert(iconv_t cd, std::string_view text) {
    // Puts the descriptor back in its initial state, so that a conversion that failed earlier
    // cannot affect this one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    // Four bytes for each input byte is the most UTF-8 needs, so a failure means bad input and not
    // a full buffer.
    std::string out(text.size() * 4 + 4, '\0');
    char* in = const_cast<char*>(text.data());
    std::size_t in_left = text.size();
    char* at = out.data();
    std::size_t out_left = out.size();
    if (iconv(cd, &in, &in_left, &at, &out_left) == static_cast<std::size_t>(-1)) {
        return std::nullopt;
    }
    out.resize(out.size() - out_left);
    return out;
}

// Encodes without checking, so surrogates come out as the three-byte forms a converter must
// refuse. For example U+0416 gives 0xC0 | 0x10 = 0xD0 and 0x80 | 0x16 = 0x96.
std::string utf8_of(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

TEST(Cp1251, AgreesWithTheCLibraryOnEveryByteAndCharacter) {
    iconv_t decode = iconv_open("UTF-8", "WINDOWS-1251");
    iconv_t encode = iconv_open("WINDOWS-1251", "UTF-8");
    ASSERT_NE(decode, reinterpret_cast<iconv_t>(-1));
    ASSERT_NE(encode, reinterpret_cast<iconv_t>(-1));
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        // iconv fails on the undefined byte 0x98, which from_cp1251 answers with a question mark.
        EXPECT_EQ(from_cp1251(byte), iconv_convert(decode, byte).value_or("?")) << "byte " << b;
    }
    // Every code point, surrogates included (the C library refuses them as UTF-8). The C library
    // drops the invisible tag characters U+E0000 to U+E007F; the table refuses them as it does
    // every other character the code page lacks.
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        const std::string text = utf8_of(c);
        if (c >= 0xE0000 && c <= 0xE007F) {
            EXPECT_FALSE(to_cp1251(text));
            continue;
        }
        // An ASSERT, so that one wrong range does not report up to a million failures.
        ASSERT_EQ(to_cp1251(text), iconv_convert(encode, text))
            << "U+" << std::hex << static_cast<std::uint32_t>(c);
    }
    // Overlong forms, a surrogate, values above U+10FFFF, stray continuation bytes and cut
    // sequences, one of them cut by an ordinary space.
    const std::string malformed[] = {
        "\xC0\x80",
        "\xC1\xBF",
        "\xE0\x80\xAF",
        "\xED\xA0\x80",
        "\xF0\x80\x80\xAF",
        "\xF4\x90\x80\x80",
        "\xF5\x80\x80\x80",
        "\x80",
        "\xD0\x90\xBF",
        "\xE2\x84",
        "\xD0 ",
        "\xFE",
    };
    for (const std::string& text : malformed) {
        EXPECT_EQ(to_cp1251(text), iconv_convert(encode, text)) << ::testing::PrintToString(text);
    }
    iconv_close(decode);
    iconv_close(encode);
}

} // namespace
} // namespace kvz
