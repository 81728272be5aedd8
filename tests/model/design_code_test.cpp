// The design code three ways: a committed code that must stay readable, write-then-read round
// trips up to the largest record, and damaged, cut and hostile texts. Whether a code's design can
// be built is the paste flow's concern, tested there.

#include "model/design_code.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/model/design_code_support.h"

namespace kvz {

// googletest finds this printer by argument-dependent lookup, so it has to stay directly in kvz;
// inside the unnamed namespace below the lookup would miss it and failures would print raw bytes.
void PrintTo(const DesignCode& code, std::ostream* os) {
    *os << "{race " << code.race << ", КБ " << code.kb_level << ", hull " << code.hull_class << "/"
        << code.hull_level << ", settings " << code.speed_percent << "/" << code.economy_percent
        << ", parts";
    for (int i = 0; i < code.component_count; ++i) {
        *os << " " << code.components[static_cast<std::size_t>(i)].kind_id << ":"
            << code.components[static_cast<std::size_t>(i)].level;
    }
    *os << ", name of " << code.name_size << " bytes}";
}

namespace {

DesignCode design(int race, int kb, int hull_class, int hull_level,
                  const std::vector<FitPart>& parts, std::string_view cp1251_name = {}) {
    return testing::make_design(race, kb, hull_class, hull_level, parts, cp1251_name);
}

// "Разведчик" in Windows-1251.
constexpr std::string_view Scout = "\xD0\xE0\xE7\xE2\xE5\xE4\xF7\xE8\xEA";

// A cruiser of КБ 3 for Plasmoids: a jet engine boosted by a sail, a light laser, silicon steel
// and a level-1 loading module, speed 25 and economy 9, named "Разведчик".
DesignCode sample() {
    DesignCode code = design(1, 3, 3, 5, {{11, 2}, {15, 1}, {22, 4}, {41, 3}, {51, 1}}, Scout);
    code.speed_percent = 25;
    code.economy_percent = 9;
    return code;
}

std::string written(const DesignCode& code) {
    DesignCodeText text;
    // EXPECT does not stop the test, so after a refusal the caller still gets a string, an empty
    // one because the writer clears its output when it refuses.
    EXPECT_TRUE(write_design_code(code, text));
    return std::string(text.view());
}

// Every field at the largest value its bits hold, twenty components in every compartment and the
// longest name.
DesignCode largest() {
    DesignCode code = design(3, 15, 7, 31, {},
                             "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF"
                             "\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF");
    code.speed_percent = 255;
    code.economy_percent = 127;
    // The last id each compartment's range can hold, in compartment order, because the writer
    // refuses a component that stands before one of an earlier compartment. Four ids times 20
    // entries make 80 components.
    const int last_ids[] = {19, 39, 49, 79};
    for (const int id : last_ids) {
        for (int i = 0; i < EntriesPerCompartment; ++i) {
            code.components[static_cast<std::size_t>(code.component_count++)] = {id, 31};
        }
    }
    return code;
}

// A planet destroyer at its highest level with every place taken and a 15-letter Cyrillic name.
DesignCode full_planet_destroyer() {
    DesignCode code = design(2, 8, 5, 3, {},
                             "\xC0\xC1\xC2\xC3\xC4\xC5\xC6\xC7\xC8\xC9\xCA\xCB"
                             "\xCC\xCD\xCE");
    code.speed_percent = 150;
    code.economy_percent = 90;
    const FitPart widest[] = {{17, 9}, {30, 5}, {45, 6}, {63, 8}};
    // Engines, weapons, armour and extra nodes: 8 + 12 + 8 + 14 = 42 components, all of them in
    // the order the writer asks for.
    const int places[] = {8, 12, 8, 14};
    for (int c = 0; c < CompartmentCount; ++c) {
        for (int i = 0; i < places[c]; ++i) {
            code.components[static_cast<std::size_t>(code.component_count++)] = widest[c];
        }
    }
    return code;
}

// After a refusal the returned record is just the default one, so callers that expect a refusal
// ignore it.
DesignCode read_back(std::string_view text, CodeRead expected = CodeRead::Read) {
    DesignCode code;
    EXPECT_EQ(read_design_code(text, code), expected) << text;
    return code;
}

// The format of version 1 is fixed: a code written today reads the same in every later build.
TEST(DesignCode, ACommittedCodeStaysReadable) {
    // Both directions are pinned to the same text. A change of layout made alike in the writer and
    // the reader would pass the round trips, but it fails here.
    const std::string committed = "KVZ1HONNlGRIgEgQhIEBhAFOhwc_Fy8nv0dQkY4LrQ";
    EXPECT_EQ(written(sample()), committed);
    EXPECT_EQ(read_back(committed), sample());
}

TEST(DesignCode, RoundTripsUpToTheLargestRecord) {
    // The last case holds level 0 and id 18, which no engine kind has: the format carries any
    // value that fits its bits and does not ask whether the component exists.
    const DesignCode cases[] = {design(0, 0, 0, 1, {}), sample(), full_planet_destroyer(),
                                largest(), design(0, 0, 0, 0, {{18, 0}, {31, 26}, {64, 31}})};
    for (const DesignCode& code : cases) {
        const std::string text = written(code);
        EXPECT_LE(text.size(), static_cast<std::size_t>(MaxDesignCodeLength));
        // Only letters, digits, hyphen and underscore may appear, 64 characters in all, so a code
        // has no plus sign, slash or padding.
        EXPECT_EQ(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                         "0123456789-_"),
                  std::string::npos);
        EXPECT_EQ(read_back(text), code);
    }
    // Exact lengths, so that a field growing by a few bits shows up even while the code stays
    // under the maximum: 42 components give 110 characters, 80 give 174.
    EXPECT_EQ(written(full_planet_destroyer()).size(), 110u);
    EXPECT_EQ(written(largest()).size(), 174u);
}

TEST(DesignCode, TheWriterRefusesWhatTheBitsCannotHold) {
    struct Case {
        const char* what;
        DesignCode code;
    };
    DesignCode kb = sample();
    kb.kb_level = 16;
    DesignCode speed = sample();
    speed.speed_percent = 256;
    DesignCode economy = sample();
    economy.economy_percent = -1;
    DesignCode crowded = largest();
    // Index 20 held the first weapon. With an engine there the total stays 80 and the order stays
    // valid, so only the limit of 20 per compartment is broken.
    crowded.components[20] = crowded.components[0]; // 21 engines
    DesignCode long_name = sample();
    // Only the count goes past the limit, the name's bytes are unchanged; the writer has to refuse
    // by the count before it reads the name.
    long_name.name_size = MaxCodeNameBytes + 1;
    const Case cases[] = {
        {"КБ 16", kb},
        {"speed 256", speed},
        {"economy -1", economy},
        {"hull class 8", design(0, 0, 8, 1, {})},
        {"ammunition", design(0, 0, 0, 1, {{81, 1}})},
        {"id 20, between two compartments", design(0, 0, 0, 1, {{20, 1}})},
        {"level 32", design(0, 0, 0, 1, {{11, 32}})},
        {"weapon before an engine", design(0, 0, 0, 1, {{22, 1}, {11, 1}})},
        {"21 engines", crowded},
        {"20-byte name", long_name},
    };
    for (const Case& c : cases) {
        // The text starts filled so that a writer that refuses without clearing it is noticed.
        DesignCodeText text("old");
        EXPECT_FALSE(write_design_code(c.code, text)) << c.what;
        EXPECT_TRUE(text.empty()) << c.what;
    }
}

// Each position is tried with the 63 other characters, the prefix and the last character included,
// so a code may have no bits that the reader ignores. The cuts run from the empty text to one
// character short.
TEST(DesignCode, EveryChangedCharacterAndEveryCutIsRefused) {
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    for (const DesignCode& code : {sample(), design(0, 0, 0, 1, {}), largest()}) {
        const std::string text = written(code);
        for (std::size_t i = 0; i < text.size(); ++i) {
            for (const char c : alphabet) {
                if (c == text[i]) {
                    continue;
                }
                std::string changed = text;
                changed[i] = c;
                // The output starts as a known record, which shows that a refused read leaves it
                // untouched.
                DesignCode out = sample();
                EXPECT_NE(read_design_code(changed, out), CodeRead::Read) << changed;
                EXPECT_EQ(out, sample());
            }
        }
        for (std::size_t size = 0; size < text.size(); ++size) {
            DesignCode out;
            EXPECT_NE(read_design_code(text.substr(0, size), out), CodeRead::Read) << size;
        }
    }
}

TEST(DesignCode, TheCodeIsFoundInsidePastedText) {
    const std::string code = written(sample());
    // The first break falls inside the prefix, after "KV". Line breaks, and the spaces around
    // them, are skipped within a code; a space without a line break ends it, as the hostile texts
    // below show.
    const std::string wrapped = code.substr(0, 2) + "\r\n" + code.substr(2, 15) + " \n  " +
                                code.substr(17, 10) + "\n" + code.substr(27);
    const std::string cases[] = {
        "Мой крейсер: " + code + " — пробуйте!",
        "Держи\n" + wrapped + "\n\nС уважением",
        "KVZ KVZ0 KVZ" + code + "x",                          // false starts before it
        code + "Hello",                                       // the code's length ends it
        code + "\nKVZ1AAAA",                                  // only the first code counts
        "> " + code.substr(0, 30) + "\n> " + code.substr(30), // a quoted mail: "> " is no break
    };
    for (std::size_t i = 0; i + 1 < std::size(cases); ++i) {
        EXPECT_EQ(read_back(cases[i]), sample()) << cases[i];
    }
    // The "> " at the start of the second line ends the code after 30 characters, so the reader
    // finds a code but too little of it.
    read_back(cases[std::size(cases) - 1], CodeRead::CutShort);
}

TEST(DesignCode, HostileTextsAreRefusedWithTheirReason) {
    std::string junk;
    for (int i = 0; junk.size() < 10240; ++i) {
        // 7919 is odd, so any 256 successive values of i give all 256 byte values. The prefix
        // mixed in every 97 steps makes the reader start on a code again and again instead of
        // dismissing the junk at once.
        junk += static_cast<char>((i * 7919 + 13) % 256);
        if (i % 97 == 0) {
            junk += "KVZ1";
        }
    }
    const std::string code = written(sample());
    // The writer takes name bytes as they are, so these two codes are intact in all but the name,
    // and the reader must refuse the undefined byte 0x98 and the NUL by itself.
    std::string bad_name = written(design(0, 0, 0, 1, {}, "\xC0\x98"));
    std::string nul_name = written(design(0, 0, 0, 1, {}, std::string_view("\xC0\0", 2)));
    struct Case {
        std::string text;
        std::optional<CodeRead> expected; // none: any refusal
    };
    const Case cases[] = {
        {"", CodeRead::NoCode},
        {"нет здесь кода, только kvz1 строчными", CodeRead::NoCode},
        {"KVZ2" + code.substr(4), CodeRead::LaterVersion},
        {"KVZ9", CodeRead::LaterVersion},
        {"KVZ1", CodeRead::CutShort},
        {code.substr(0, 20) + " " + code.substr(20), CodeRead::CutShort},
        {bad_name, CodeRead::BadName},
        {nul_name, CodeRead::BadName},
        {junk, std::nullopt},
        {std::string(10240, 'A'), CodeRead::NoCode},
    };
    for (const Case& c : cases) {
        DesignCode out = sample();
        const CodeRead read = read_design_code(c.text, out);
        // With no expected reason the result is compared with itself, which always passes; the
        // next check still demands a refusal.
        EXPECT_EQ(read, c.expected.value_or(read)) << c.text.substr(0, 60);
        EXPECT_NE(read, CodeRead::Read);
        EXPECT_EQ(out, sample());
    }
}

} // namespace
} // namespace kvz
