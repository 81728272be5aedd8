#pragma once

// A design as a short text code that players pass on in a chat line, a forum post or a URL. The
// code is "KVZ" and one version digit, then the payload in the alphabet A-Z a-z 0-9 - _ (the
// values 0..63 in that order), six bits a character, most significant bit first. The characters
// carry the payload's bytes exactly; the unused low bits of the last character are zero.
//
//   byte 0      n, the number of payload bytes, the checksum's included
//   byte 1      255 - n: no single changed character can alter n without breaking the pair
//   bits        race 2, КБ 4, hull class 3, hull level 5, speed setting 8, economy setting 7
//   bits        per compartment (engines, weapons, armour, extra nodes): the count 5, then per
//               component its id less the compartment's first id (4, 5, 4, 5 bits) and its
//               level 5, in list order
//   bits        the name's length in bytes 5, then its Windows-1251 bytes
//   zero bits   up to a whole byte
//   last 4      CRC-32 of every byte before them, most significant byte first
//
// Version 1 is this layout. The checksum refuses any one changed character and any code cut
// short. The code says nothing about the totals: whoever reads it rebuilds the design by the
// fitting rules, so the fields below may hold anything their bits can, unknown ids and levels
// included. A planet destroyer full of components with a 15-letter name takes 110 characters;
// the largest record the layout can hold, 174.
//
// Reading and writing touch no heap: the text goes into a FixedText, the record is fixed-size.

#include "model/fit_part.h"
#include "model/fixed_text.h"
#include "model/ship.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kvz {

struct ProjectSlot;

inline constexpr std::string_view DesignCodePrefix = "KVZ";
inline constexpr int DesignCodeVersion = 1;
inline constexpr int MaxDesignCodeLength = 200;
// The longest name a library slot can hold: 19 bytes before its NUL.
inline constexpr int MaxCodeNameBytes = 19;

struct DesignCode {
    std::int32_t race = 0;
    std::int32_t kb_level = 0;
    std::int32_t hull_class = 0;
    std::int32_t hull_level = 1;
    std::int32_t speed_percent = 0;
    std::int32_t economy_percent = 0;
    // Compartment by compartment, each in list order.
    std::int32_t component_count = 0;
    std::array<FitPart, FittedEntryCount> components{};
    // Windows-1251 bytes, no NUL; 0 for a design that is not a library project.
    std::int32_t name_size = 0;
    std::array<char, MaxCodeNameBytes> name{};

    std::string_view name_bytes() const {
        return {name.data(), static_cast<std::size_t>(name_size)};
    }
    friend bool operator==(const DesignCode& a, const DesignCode& b);
};

using DesignCodeText = FixedText<MaxDesignCodeLength>;

// The design of the ship records: the selection, the fitted components in compartment and list
// order (each compartment up to its first free entry) and the ship's settings; no name.
DesignCode design_of(const ShipState& ship, const FittedList& fitted);
// The design of a stored project with its name; the settings are the caller's.
DesignCode design_of(const ProjectSlot& slot, int speed_percent, int economy_percent);

// Writes the code of a design. False, out empty, when a field does not fit its bits: race 0..3,
// КБ 0..15, hull class 0..7, hull level 0..31, speed 0..255, economy 0..127, component ids
// inside the compartments' ranges in compartment order with at most 20 in each, levels 0..31,
// a name of at most 19 bytes.
bool write_design_code(const DesignCode& code, DesignCodeText& out);

enum class CodeRead {
    Read,
    NoCode,       // the text holds no "KVZ" followed by a version digit
    LaterVersion, // a version this program does not know
    CutShort,     // the text ends, or the code's characters do, before the code does
    Damaged,      // the checksum or the layout does not hold
    BadName,      // the name holds a byte Windows-1251 leaves undefined, or a NUL
};

// Reads the first code in text: the prefix anywhere, then the code's characters, which may be
// broken by line breaks with blanks around them (a mail client's wrapping). Anything after the
// code is ignored. On any result but Read, out is unchanged.
CodeRead read_design_code(std::string_view text, DesignCode& out);

} // namespace kvz
