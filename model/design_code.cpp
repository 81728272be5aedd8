/*
 * Packs a ship design into a short text code and reads such a code back out of pasted text.
 * Writing puts the fields bit by bit into a payload, fills in its length and checksum and spells
 * the bytes in a 64-character alphabet. Reading runs the other way: it finds the prefix, collects
 * characters into the same payload, and unpacks fields only after length and checksum agree. Both
 * directions share the id ranges and must keep the same field order and widths, or codes already
 * handed out stop being readable.
 */
#include "model/design_code.h"

#include "model/library.h"

#include <algorithm>

namespace kvz {
namespace {

// A character's position is its 6-bit value, for writing by index and for reading by search, so
// the order is part of the format.
constexpr std::string_view Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The compartments' id ranges, each in as few bits as hold its width.
struct IdRange {
    int first;
    int bits;
};
// A component is stored as its offset from first: kind 24 goes into compartment 2 as 3 in five
// bits.
constexpr std::array<IdRange, CompartmentCount> IdRanges = {{{11, 4}, {21, 5}, {41, 4}, {51, 5}}};
// The number of ids in each range, such as 9 for 11..19. The bits can hold larger offsets, so the
// reader needs this limit to refuse them.
constexpr int IdRangeWidth[CompartmentCount] = {9, 19, 9, 29};

constexpr int ChecksumBytes = 4;
// n, 255 - n, the selection and settings, four empty compartments, an empty name, the checksum.
constexpr int MinPayloadBytes = 2 + (29 + 4 * 5 + 5 + 7) / 8 + ChecksumBytes;
// Twenty components of the widest kind in every compartment and the longest name.
constexpr int MaxPayloadBytes =
    2 + (29 + 4 * 5 + 20 * (9 + 10 + 9 + 10) + 5 + 8 * 19 + 7) / 8 + ChecksumBytes;
// The longest payload comes to 127 bytes, so its length fits the single byte n; it takes 170
// characters. Adding 5 before the division rounds a partial character up.
constexpr int MaxPayloadChars = (MaxPayloadBytes * 8 + 5) / 6;
static_assert(DesignCodePrefix.size() + 1 + MaxPayloadChars <= MaxDesignCodeLength);

// One byte beyond the longest payload takes the last character's spare bits.
using Payload = std::array<std::uint8_t, MaxPayloadBytes + 1>;

// The common reflected CRC-32, computed bit by bit without a table.
std::uint32_t crc32(const std::uint8_t* bytes, int size) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (int i = 0; i < size; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // The subtraction from 0 turns the lowest bit into a mask of all ones or all zeros, so
            // the polynomial is applied only when that bit is 1.
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
    }
    return ~crc;
}

// Appends values to a payload with the highest bit first. It only ever sets bits, which is why the
// constructor clears the buffer it is given. The buffer belongs to the caller and must outlive the
// writer.
class BitWriter {
public:
    explicit BitWriter(Payload& bytes) : bytes_(bytes) { bytes_.fill(0); }

    // False when value is negative or does not fit in bits.
    bool put(std::int32_t value, int bits) {
        // Checked before anything is written, so a refused value leaves payload and position as
        // they were. The shift requires bits to be below 31; the widest field here uses 16.
        if (value < 0 || value >= (1 << bits) || position_ + bits > MaxPayloadBytes * 8) {
            return false;
        }
        for (int i = bits - 1; i >= 0; --i) {
            if ((value >> i) & 1) {
                bytes_[static_cast<std::size_t>(position_ / 8)] |=
                    static_cast<std::uint8_t>(0x80u >> (position_ % 8));
            }
            ++position_;
        }
        return true;
    }
    int whole_bytes() const { return (position_ + 7) / 8; }

private:
    Payload& bytes_;
    int position_ = 0;
};

// The counterpart of BitWriter: the same bit order, ending after size bytes, which the caller
// chooses so that the checksum lies outside.
class BitReader {
public:
    BitReader(const Payload& bytes, int size) : bytes_(bytes), end_(size * 8) {}

    // False when the payload ends first.
    bool take(int bits, std::int32_t& value) {
        if (position_ + bits > end_) {
            return false;
        }
        value = 0;
        for (int i = 0; i < bits; ++i) {
            const int bit =
                (bytes_[static_cast<std::size_t>(position_ / 8)] >> (7 - position_ % 8)) & 1;
            value = (value << 1) | bit;
            ++position_;
        }
        return true;
    }
    int whole_bytes() const { return (position_ + 7) / 8; }
    // The bits left in the current byte are all zero.
    bool rest_of_byte_clear() {
        std::int32_t bit = 0;
        // At most seven bits are consumed, after which the position stands on a byte boundary.
        while (position_ % 8 != 0) {
            if (!take(1, bit) || bit != 0) {
                return false;
            }
        }
        return true;
    }

private:
    const Payload& bytes_;
    int end_;
    int position_ = 0;
};

bool line_break(char c) {
    return c == '\n' || c == '\r';
}

bool blank(char c) {
    return c == ' ' || c == '\t' || line_break(c);
}

// Walks the characters of a code in pasted text: a run of blanks is stepped over when it holds
// a line break (a mail client wrapped the code there) and ends the code otherwise.
class CodeCursor {
public:
    CodeCursor(std::string_view text, std::size_t position) : text_(text), position_(position) {}

    // The next character of the code, or -1 when the code's characters end.
    int next() {
        // Works on a copy, so when the code ends position_ stays put and another call gives -1
        // again.
        std::size_t p = position_;
        bool broken = false;
        while (p < text_.size() && blank(text_[p])) {
            broken = broken || line_break(text_[p]);
            ++p;
        }
        // Blanks without a line break end the code: "AB CD" stops after B, while a line break
        // between B and C lets it run on to C.
        if (p == text_.size() || (p != position_ && !broken)) {
            return -1;
        }
        const char c = text_[p];
        position_ = p + 1;
        // Without the unsigned step, a byte above 0x7F could come out negative and be taken for
        // the end.
        return static_cast<unsigned char>(c);
    }
    // The value 0..63 of the next character, or -1 when it is none of the alphabet.
    int next_value() {
        // A character outside the alphabet is consumed all the same, though take_chars gives up at
        // that point.
        const int c = next();
        if (c < 0) {
            return -1;
        }
        const std::size_t value = Alphabet.find(static_cast<char>(c));
        return value == std::string_view::npos ? -1 : static_cast<int>(value);
    }

private:
    std::string_view text_;
    std::size_t position_;
};

// Reads chars characters of the alphabet into bits; false when fewer follow.
bool take_chars(CodeCursor& cursor, int chars, Payload& bytes, int& bit_position) {
    // bit_position belongs to the caller, so a second call carries on in the middle of a byte
    // where the first one stopped.
    for (int i = 0; i < chars; ++i) {
        const int value = cursor.next_value();
        if (value < 0) {
            return false;
        }
        for (int b = 5; b >= 0; --b) {
            const std::size_t byte = static_cast<std::size_t>(bit_position / 8);
            if (((value >> b) & 1) != 0) {
                // Only a set bit needs a place in the array; zero bits beyond it are merely
                // counted.
                if (byte >= bytes.size()) {
                    return false;
                }
                bytes[byte] |= static_cast<std::uint8_t>(0x80u >> (bit_position % 8));
            }
            ++bit_position;
        }
    }
    return true;
}

// 13 bytes are 104 bits and need 18 characters, the last of which has 4 spare bits.
int chars_for(int bytes) {
    return (bytes * 8 + 5) / 6;
}

// The design's fields after n and 255 - n; false when the layout does not hold.
bool read_fields(BitReader& in, DesignCode& code) {
    // These six widths add up to the 29 bits counted in the payload limits; the order must match
    // write_design_code.
    if (!in.take(2, code.race) || !in.take(4, code.kb_level) || !in.take(3, code.hull_class) ||
        !in.take(5, code.hull_level) || !in.take(8, code.speed_percent) ||
        !in.take(7, code.economy_percent)) {
        return false;
    }
    code.component_count = 0;
    for (int compartment = 0; compartment < CompartmentCount; ++compartment) {
        std::int32_t count = 0;
        // Five bits can hold 31, so the count is checked before it governs how many components are
        // stored.
        if (!in.take(5, count) || count > EntriesPerCompartment) {
            return false;
        }
        const IdRange range = IdRanges[static_cast<std::size_t>(compartment)];
        for (int i = 0; i < count; ++i) {
            std::int32_t offset = 0;
            FitPart& component = code.components[static_cast<std::size_t>(code.component_count)];
            // In compartment 1 an offset of 9 fits the four bits but would mean kind 20, outside
            // the range. The level is taken as it comes, anything from 0 to 31.
            if (!in.take(range.bits, offset) || offset >= IdRangeWidth[compartment] ||
                !in.take(5, component.level)) {
                return false;
            }
            component.kind_id = range.first + offset;
            ++code.component_count;
        }
    }
    if (!in.take(5, code.name_size) || code.name_size > MaxCodeNameBytes) {
        return false;
    }
    for (int i = 0; i < code.name_size; ++i) {
        std::int32_t byte = 0;
        if (!in.take(8, byte)) {
            return false;
        }
        code.name[static_cast<std::size_t>(i)] = static_cast<char>(byte);
    }
    return in.rest_of_byte_clear();
}

// Looks for the two byte values a name may not contain; an empty name passes.
bool name_is_cp1251(std::string_view name) {
    return std::none_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte == 0x00 || byte == 0x98;
    });
}

} // namespace

// Compares only the first component_count components, so leftovers in the unused places do not
// matter. Their order does: the same parts listed differently make unequal designs.
bool operator==(const DesignCode& a, const DesignCode& b) {
    if (a.race != b.race || a.kb_level != b.kb_level || a.hull_class != b.hull_class ||
        a.hull_level != b.hull_level || a.speed_percent != b.speed_percent ||
        a.economy_percent != b.economy_percent || a.component_count != b.component_count ||
        a.name_bytes() != b.name_bytes()) {
        return false;
    }
    for (int i = 0; i < a.component_count; ++i) {
        if (a.components[static_cast<std::size_t>(i)] !=
            b.components[static_cast<std::size_t>(i)]) {
            return false;
        }
    }
    return true;
}

DesignCode design_of(const ShipState& ship, const FittedList& fitted) {
    DesignCode code;
    code.race = static_cast<std::int32_t>(ship.race);
    code.kb_level = ship.kb_level;
    code.hull_class = ship.hull_class;
    code.hull_level = ship.hull_level;
    code.speed_percent = ship.speed_percent;
    code.economy_percent = ship.economy_percent;
    for (int compartment = 1; compartment <= CompartmentCount; ++compartment) {
        for (int k = 0; k < EntriesPerCompartment; ++k) {
            const FittedComponent& entry = fitted.entries[first_entry_of(compartment) + k];
            // Entries fill a compartment from its start, so the first empty one ends it. Going
            // compartment by compartment gives the order write_design_code demands.
            if (entry.kind_id == -1) {
                break;
            }
            code.components[static_cast<std::size_t>(code.component_count++)] = {entry.kind_id,
                                                                                 entry.level};
        }
    }
    return code;
}

// The two settings come from the arguments and replace those taken from the slot's ship.
DesignCode design_of(const ProjectSlot& slot, int speed_percent, int economy_percent) {
    DesignCode code = design_of(slot.ship, slot.fitted);
    code.speed_percent = speed_percent;
    code.economy_percent = economy_percent;
    const std::string_view name = project_name_bytes(slot);
    code.name_size = static_cast<std::int32_t>(name.size());
    std::copy(name.begin(), name.end(), code.name.begin());
    return code;
}

bool write_design_code(const DesignCode& code, DesignCodeText& out) {
    // Cleared first, so a refused design leaves an empty text and not an earlier code.
    out.clear();
    if (code.component_count < 0 || code.component_count > FittedEntryCount || code.name_size < 0 ||
        code.name_size > MaxCodeNameBytes) {
        return false;
    }
    Payload bytes;
    BitWriter bits(bytes);
    // The 16 zero bits hold the place of n and 255 - n, which are known only once everything else
    // is written.
    bool fits = bits.put(0, 16) && bits.put(code.race, 2) && bits.put(code.kb_level, 4) &&
                bits.put(code.hull_class, 3) && bits.put(code.hull_level, 5) &&
                bits.put(code.speed_percent, 8) && bits.put(code.economy_percent, 7);
    int next = 0;
    for (int compartment = 1; fits && compartment <= CompartmentCount; ++compartment) {
        int count = 0;
        // Counts the unbroken run of parts belonging to this compartment, since the count has to
        // precede them. An empty compartment writes just a 0.
        while (next + count < code.component_count &&
               compartment_of(code.components[static_cast<std::size_t>(next + count)].kind_id) ==
                   compartment) {
            ++count;
        }
        fits = count <= EntriesPerCompartment && bits.put(count, 5);
        const IdRange range = IdRanges[static_cast<std::size_t>(compartment - 1)];
        for (; fits && count > 0; --count, ++next) {
            const FitPart& component = code.components[static_cast<std::size_t>(next)];
            fits = bits.put(component.kind_id - range.first, range.bits) &&
                   bits.put(component.level, 5);
        }
    }
    // A component left over belongs to no compartment or stands out of compartment order.
    fits = fits && next == code.component_count && bits.put(code.name_size, 5);
    for (int i = 0; fits && i < code.name_size; ++i) {
        // Cyrillic bytes lie above 0x7F and could be negative as plain char, which put would
        // refuse.
        fits = bits.put(static_cast<unsigned char>(code.name[static_cast<std::size_t>(i)]), 8);
    }
    if (!fits) {
        return false;
    }

    const int size = bits.whole_bytes() + ChecksumBytes;
    bytes[0] = static_cast<std::uint8_t>(size);
    bytes[1] = static_cast<std::uint8_t>(255 - size);
    // The checksum covers the two length bytes as well, so they must be filled in before this.
    const std::uint32_t crc = crc32(bytes.data(), size - ChecksumBytes);
    for (int i = 0; i < ChecksumBytes; ++i) {
        // Highest byte first, the order in which read_design_code puts the value together again.
        bytes[static_cast<std::size_t>(size - ChecksumBytes + i)] =
            static_cast<std::uint8_t>(crc >> (8 * (ChecksumBytes - 1 - i)));
    }

    out.append(DesignCodePrefix);
    out.append(static_cast<char>('0' + DesignCodeVersion));
    const int chars = chars_for(size);
    for (int c = 0; c < chars; ++c) {
        int value = 0;
        for (int b = 0; b < 6; ++b) {
            const int bit = c * 6 + b;
            // Past the payload's end the last character is filled up with zeros, and the reader
            // insists on them.
            const int set = bit < size * 8
                                ? (bytes[static_cast<std::size_t>(bit / 8)] >> (7 - bit % 8)) & 1
                                : 0;
            value = (value << 1) | set;
        }
        out.append(Alphabet[static_cast<std::size_t>(value)]);
    }
    return true;
}

// Reads the first code found in text. out is assigned only when the result is Read; every failure
// leaves the caller's design alone.
CodeRead read_design_code(std::string_view text, DesignCode& out) {
    // The first "KVZ" and digit, line breaks allowed between them as inside the rest.
    int version = -1;
    CodeCursor cursor(text, 0);
    // After a false start the search resumes at the next K, not behind the characters already
    // looked at, so "KKVZ1" is still found. A digit 0 does not count as a version.
    for (std::size_t start = text.find('K'); start != std::string_view::npos;
         start = text.find('K', start + 1)) {
        cursor = CodeCursor(text, start);
        bool prefix = true;
        for (const char expected : DesignCodePrefix) {
            prefix = prefix && cursor.next() == expected;
        }
        const int digit = prefix ? cursor.next() : -1;
        if (digit >= '1' && digit <= '9') {
            version = digit - '0';
            // The cursor now stands just behind the digit, where the payload characters begin.
            break;
        }
    }
    if (version < 0) {
        return CodeRead::NoCode;
    }
    if (version != DesignCodeVersion) {
        return CodeRead::LaterVersion;
    }

    // n and 255 - n lie in the first three characters.
    Payload bytes{};
    int bit_position = 0;
    // Three characters give 18 bits: both length bytes and the first two bits of the next.
    if (!take_chars(cursor, 3, bytes, bit_position)) {
        return CodeRead::CutShort;
    }
    const int size = bytes[0];
    // size must be within its limits before it is used as a count or an index below.
    if (bytes[1] != 255 - size || size < MinPayloadBytes || size > MaxPayloadBytes) {
        return CodeRead::Damaged;
    }
    if (!take_chars(cursor, chars_for(size) - 3, bytes, bit_position)) {
        return CodeRead::CutShort;
    }
    // The last character's bits past the payload are zero.
    if (bytes[static_cast<std::size_t>(size)] != 0) {
        return CodeRead::Damaged;
    }
    std::uint32_t stored = 0;
    for (int i = 0; i < ChecksumBytes; ++i) {
        stored = (stored << 8) | bytes[static_cast<std::size_t>(size - ChecksumBytes + i)];
    }
    if (crc32(bytes.data(), size - ChecksumBytes) != stored) {
        return CodeRead::Damaged;
    }

    DesignCode code;
    BitReader in(bytes, size - ChecksumBytes);
    std::int32_t skipped = 0;
    // The fields must end exactly where the checksum begins; a payload with unused bytes in
    // between is refused even if its checksum is right.
    if (!in.take(16, skipped) || !read_fields(in, code) ||
        in.whole_bytes() != size - ChecksumBytes) {
        return CodeRead::Damaged;
    }
    // Checked last, so BadName means that everything else about the code was in order.
    if (!name_is_cp1251(code.name_bytes())) {
        return CodeRead::BadName;
    }
    out = code;
    return CodeRead::Read;
}

} // namespace kvz
