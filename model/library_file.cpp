/*
 * Turns project slots into fixed-size byte records and back, and reads and writes whole files of
 * them. One field walk, visit_record, is driven by three visitors: Measure checks the layout at
 * compile time, Encoder writes the bytes and Decoder reads them. Saving goes from
 * write_library_file through record_of_row for each row to a single file write. Reading collects
 * the records in a local buffer, then asks the list for a row for each one and passes that row to
 * store_record, so the list and the library must start with equal counts.
 */
#include "model/library_file.h"

#include "model/cp1251.h"
#include "model/library.h"
#include "model/model.h"
#include "model/portable.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kvz {
namespace {

// These two offsets let a raw record be inspected without decoding it; the assertions after
// measure_record stop the build if the walk moves either field.
constexpr int ListRowOffset = 1256;
constexpr int NameOffset = 1260;
constexpr int ReservedBytes = 3;

// Walks a slot's fields in record order; Visit puts or gets each one at its running offset.
template <typename Slot, typename Visit> constexpr void visit_record(Slot& slot, Visit& visit) {
    // The order of these calls is the file layout for reading and writing alike. Swapping two
    // fields of the same width still passes the assertions, yet misreads existing files.
    auto& ship = slot.ship;
    visit(ship.race);
    visit(ship.kb_level);
    visit(ship.hull_class);
    visit(ship.hull_level);
    visit(ship.hull_max_level);
    visit(ship.mass);
    visit(ship.free_capacity);
    visit(ship.attack);
    visit(ship.survivability);
    visit(ship.power);
    visit(ship.helium_use);
    visit(ship.free_slots);
    visit(ship.cabins);
    visit(ship.cargo_space_left);
    visit(ship.cargo_load);
    visit(ship.combat_speed_empty);
    visit(ship.combat_speed_full);
    visit(ship.combat_speed);
    visit(ship.speed_empty);
    visit(ship.fuel_empty);
    visit(ship.speed_full);
    visit(ship.fuel_full);
    visit(ship.speed_dynamic);
    visit(ship.fuel_dynamic);
    visit(ship.speed_percent);
    visit(ship.economy_percent);
    visit(slot.sail.sail_level);
    visit(slot.sail.boosts_left);
    visit(slot.sail.boosted_rows);
    for (auto& entry : slot.fitted.entries) {
        visit(entry.kind_id);
        visit(entry.level);
        visit(entry.list_row);
    }
    // The flag byte and three reserved bytes take 1252 to 1255, so the list row lands at 1256.
    visit(slot.with_commander);
    visit.skip(ReservedBytes);
    visit(slot.list_row);
    visit(slot.name);
}

// Counts the bytes and notes where the list row and the name fall, to prove the layout.
struct Measure {
    int at = 0;
    int list_row_at = -1;
    int name_at = -1;
    constexpr void operator()(const std::int32_t&) { at += 4; }
    constexpr void operator()(const Race&) { at += 4; }
    constexpr void operator()(const double&) { at += 8; }
    constexpr void operator()(const std::uint8_t&) { at += 1; }
    constexpr void operator()(const std::array<char, NameBytes>&) {
        name_at = at;
        at += NameBytes;
    }
    template <typename T, std::size_t N> constexpr void operator()(const std::array<T, N>& values) {
        for (const T& value : values) {
            (*this)(value);
        }
    }
    // The unused bytes come right before the list row.
    constexpr void skip(int bytes) {
        at += bytes;
        list_row_at = at;
    }
};

constexpr Measure measure_record() {
    ProjectSlot slot{};
    Measure measure;
    visit_record(slot, measure);
    return measure;
}
static_assert(measure_record().at == RecordSize);
static_assert(measure_record().list_row_at == ListRowOffset);
static_assert(measure_record().name_at == NameOffset);

struct Encoder {
    std::uint8_t* bytes;
    int at = 0;
    // Shifting puts the lowest byte first whatever the host's byte order: 1280 is 0x500 and goes
    // out as 00 05 00 00. Nothing checks bounds, so bytes must have room for the whole walk.
    void put(std::uint64_t value, int size) {
        for (int i = 0; i < size; ++i) {
            bytes[at++] = static_cast<std::uint8_t>(value >> (8 * i));
        }
    }
    void operator()(std::int32_t value) { put(static_cast<std::uint32_t>(value), 4); }
    void operator()(Race value) { (*this)(static_cast<std::int32_t>(value)); }
    void operator()(double value) { put(bit_cast<std::uint64_t>(value), 8); }
    void operator()(std::uint8_t value) { put(value, 1); }
    void operator()(const std::array<char, NameBytes>& name) {
        for (char c : name) {
            bytes[at++] = static_cast<std::uint8_t>(c);
        }
    }
    template <typename T, std::size_t N> void operator()(const std::array<T, N>& values) {
        for (const T& value : values) {
            (*this)(value);
        }
    }
    // Zeros are written rather than stepped over, because write_library_file passes a record that
    // was never initialised.
    void skip(int count) { put(0, count); }
};

struct Decoder {
    const std::uint8_t* bytes;
    int at = 0;
    std::uint64_t get(int size) {
        std::uint64_t value = 0;
        for (int i = 0; i < size; ++i) {
            // The byte is widened to 64 bits before the shift, since the last byte of a double
            // moves up by 56.
            value |= std::uint64_t{bytes[at++]} << (8 * i);
        }
        return value;
    }
    void operator()(std::int32_t& value) {
        value = static_cast<std::int32_t>(static_cast<std::uint32_t>(get(4)));
    }
    void operator()(Race& value) {
        std::int32_t raw;
        (*this)(raw);
        value = static_cast<Race>(raw);
    }
    void operator()(double& value) { value = bit_cast<double>(get(8)); }
    void operator()(std::uint8_t& value) { value = static_cast<std::uint8_t>(get(1)); }
    void operator()(std::array<char, NameBytes>& name) {
        for (char& c : name) {
            c = static_cast<char>(bytes[at++]);
        }
    }
    template <typename T, std::size_t N> void operator()(std::array<T, N>& values) {
        for (T& value : values) {
            (*this)(value);
        }
    }
    void skip(int count) { at += count; }
};

// Starts the decoder at the list row's offset, so that a raw record can be tested for the -1 end
// mark before anything is stored.
std::int32_t list_row_word(const ProjectRecord& record) {
    Decoder decoder{record.data(), ListRowOffset};
    std::int32_t row;
    decoder(row);
    return row;
}

// The record's name bytes up to the NUL, or its first 19 bytes when it has none.
std::string_view record_name(const ProjectRecord& record, bool& cut) {
    // The returned view points into record and is valid only as long as record is.
    const char* name = reinterpret_cast<const char*>(record.data() + NameOffset);
    std::size_t length = 0;
    while (length < NameBytes && name[length] != '\0') {
        ++length;
    }
    // Twenty bytes without a NUL give length 20, so cut is set and 19 bytes are returned, which
    // leaves store_record room for the terminator.
    cut = length == NameBytes;
    return {name, cut ? NameBytes - 1 : length};
}

} // namespace

bool record_of_row(const Model& model, int row, ProjectRecord& out) {
    const ProjectSlot* slot = find_project(model, row);
    if (!slot) {
        return false;
    }
    Encoder encoder{out.data()};
    visit_record(*slot, encoder);
    return true;
}

bool store_record(Model& model, int row, const ProjectRecord& record) {
    if (row != project_count(model)) {
        return false;
    }
    ProjectSlot* free_slot = nullptr;
    for (ProjectSlot& slot : model.library.slots) {
        if (slot.list_row == -1) {
            free_slot = &slot;
            break;
        }
    }
    if (!free_slot) {
        return false;
    }
    ProjectSlot slot;
    Decoder decoder{record.data()};
    visit_record(slot, decoder);
    // Replaces the row read from the file: a record written as row 2 but appended to 10 projects
    // becomes row 10.
    slot.list_row = row;
    bool cut;
    std::string_view name = record_name(record, cut);
    // Clearing the field first drops bytes that followed the NUL in the file and leaves a
    // terminator behind the copy. The name views the record, not the slot, so it survives the
    // fill.
    slot.name.fill('\0');
    name.copy(slot.name.data(), name.size());
    *free_slot = slot;
    return true;
}

ReadResult read_library_file(Model& model, const char* path, bool replace, LibraryList& list) {
    ReadResult result;
    struct stat info;
    const int fd = open_regular_file(path, info, result.status, result.missing);
    if (fd < 0) {
        return result;
    }

    // The whole file is read before anything changes, so that a read failing part-way leaves the
    // library and the list as they were.
    std::array<ProjectRecord, LibraryCapacity> records;
    ProjectRecord beyond; // a record after the last free slot, read only to tell it is there
    // A replacing read can count on all 50 slots because the library is cleared before storing;
    // otherwise 47 existing projects leave room for 3.
    const int room = LibraryCapacity - (replace ? 0 : project_count(model));
    int count = 0;
    bool stopped_early = false;
    for (;;) {
        // Once room records are taken, the next read lands in beyond, which keeps the index inside
        // records even when all 50 are in use.
        ProjectRecord& record = count < room ? records[static_cast<std::size_t>(count)] : beyond;
        const long long got = read_fully(fd, record.data(), RecordSize);
        if (got < 0) {
            ::close(fd);
            ReadResult failed;
            failed.status = FileStatus::CannotRead;
            return failed;
        }
        if (got == 0) {
            break;
        }
        if (got < RecordSize) {
            result.fragment_ignored = true;
            break;
        }
        // The record that stops the loop is not added to count, so it is the first of the skipped
        // ones.
        if (count >= room || list_row_word(record) == -1) {
            stopped_early = true;
            break;
        }
        ++count;
    }
    if (stopped_early) {
        // What lies behind the records taken is known from the file's size; a file whose size
        // says nothing (as some system files do) is not read on just to count.
        const long long taken_bytes = static_cast<long long>(count) * RecordSize;
        // This value stands when the size is of no use: the record just read is known to exist.
        result.records_skipped = 1;
        if (::fstat(fd, &info) == 0 && info.st_size > taken_bytes) {
            // With 3 records taken from a 7000-byte file, 3160 bytes remain: 2 whole records are
            // skipped and the last 600 bytes are a fragment.
            const long long rest = info.st_size - taken_bytes;
            const long long whole = rest / RecordSize;
            result.records_skipped = whole > INT_MAX ? INT_MAX : static_cast<int>(whole);
            result.fragment_ignored = rest % RecordSize != 0;
        }
    }
    ::close(fd);

    if (replace && project_count(model) > 0) {
        clear_library(model);
        list.clear();
        result.cleared = true;
    }
    for (int k = 0; k < count; ++k) {
        const ProjectRecord& record = records[static_cast<std::size_t>(k)];
        bool cut;
        // The list gets the name first, because its answer is the row that store_record compares
        // with the project count.
        const int row = list.append(from_cp1251(record_name(record, cut)));
        if (!store_record(model, row, record)) {
            // The list answered a row out of step with the library; storing on would only widen
            // the gap.
            result.records_skipped += count - k;
            break;
        }
        // Names cut and damaged records are counted only here, after the record was stored; each
        // bool adds 0 or 1.
        ++result.records_read;
        result.names_cut += cut;
        result.records_damaged += project_damaged(model, row);
    }
    return result;
}

FileStatus write_library_file(const Model& model, const char* path) {
    // The whole file is assembled first so that it replaces the old one in a single step.
    std::array<std::uint8_t, LibraryCapacity * RecordSize> bytes;
    int count = project_count(model);
    std::size_t size = 0;
    ProjectRecord record;
    for (int row = 0; row < count; ++row) {
        if (record_of_row(model, row, record)) {
            std::copy(record.begin(), record.end(), bytes.begin() + size);
            size += RecordSize;
        }
    }
    return write_file_atomically(path, bytes.data(), size);
}

FileStatus keep_backup(const char* path, bool& from_failed) {
    char backup[PATH_MAX];
    // Set before the length test, so that a path too long is not reported as a failure to read the
    // source.
    from_failed = false;
    // snprintf returns the full length even when it cuts the text, so a result that reaches the
    // buffer size means a truncated name, and the copy would go to the wrong path.
    if (std::snprintf(backup, sizeof backup, "%s.bak", path) >= static_cast<int>(sizeof backup)) {
        return FileStatus::CannotOpen;
    }
    return copy_file_atomically(path, backup, from_failed);
}

} // namespace kvz
