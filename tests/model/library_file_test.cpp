/*
 * These tests pin down how a project library is turned into the bytes of its file and back, and
 * what happens when a file is short, too long, damaged or not a regular file. Models are built in
 * memory and written out, then compared as raw bytes, either with a golden file kept in the test
 * data or with a second writing. In the other direction, handmade bytes are read into a model and
 * a name list, which have to stay in step row by row. Helpers patch single 32-bit words at known
 * record offsets, so the expected layout does not depend on the code under test.
 */
#include "model/cp1251.h"
#include "model/library.h"
#include "model/library_file.h"
#include "model/model.h"

#include <bit>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "tests/model/library_support.h"
#include "tests/temp_folder.h"

namespace kvz {
namespace {

namespace fs = std::filesystem;
using testing::check_library_after_read;
using testing::fit_sample_ship;
using testing::fresh_model;
using testing::NameList;

// A file that cannot be opened gives an empty string, the same as an empty file, so tests check a
// status, size or existence first where the difference matters.
std::string read_bytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces whatever the file held. The temporary stream is destroyed at the end of the statement,
// which flushes and closes it, so a reader called next sees all the bytes.
void write_bytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// The size is passed along because records are full of zero bytes, at which a plain C string would
// end.
std::string record_bytes(const ProjectRecord& record) {
    return {reinterpret_cast<const char*>(record.data()), record.size()};
}

// Stores the lowest byte first whatever the host's byte order: 150 becomes 96 00 00 00 in hex.
// Converting to unsigned first makes the shift plain for negative values too, so -1 gives four FF
// bytes.
void set_word(std::string& bytes, std::size_t offset, std::int32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[offset + i] = static_cast<char>(static_cast<std::uint32_t>(value) >> (8 * i));
    }
}

std::int32_t word_at(const std::string& bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) {
        // The cast to an unsigned byte matters where char is signed: a byte FF would otherwise
        // widen to FFFFFFFF and overwrite the higher bytes of the result.
        value |= std::uint32_t{static_cast<std::uint8_t>(bytes[offset + i])} << (8 * i);
    }
    return static_cast<std::int32_t>(value);
}

// Where two files part, in records and offsets; empty when they are the same.
std::string difference(const std::string& actual, const std::string& expected) {
    // Settling the sizes first lets the loop below index both strings with one counter.
    if (actual.size() != expected.size()) {
        return "sizes " + std::to_string(actual.size()) + " and " + std::to_string(expected.size());
    }
    for (std::size_t i = 0; i < actual.size(); ++i) {
        if (actual[i] != expected[i]) {
            // Byte RecordSize + 20 is reported as record 1, offset 20, which can be looked up
            // directly in the layout.
            return "first difference in record " + std::to_string(i / RecordSize) + " at offset " +
                   std::to_string(i % RecordSize);
        }
    }
    return {};
}

// A sound record of the sample ship under the given name.
std::string sample_record(const char* name) {
    // Works on a model of its own, so a test can call this without disturbing the fixture's
    // library. The checks are EXPECT because ASSERT returns without a value and cannot be used in
    // a function that returns a string.
    auto model = fresh_model();
    fit_sample_ship(*model);
    EXPECT_TRUE(add_project(*model, 0, name, false));
    ProjectRecord record;
    EXPECT_TRUE(record_of_row(*model, 0, record));
    return record_bytes(record);
}

// count sound records named "1", "2", ...
std::string records(int count) {
    // Builds one record through the library and patches copies of it. This is how files of 51 or
    // 60 records can be made, more than a library of 50 could ever write.
    const std::string base = sample_record("x");
    std::string bytes;
    for (int k = 1; k <= count; ++k) {
        std::string record = base;
        std::string name = std::to_string(k);
        // The replacement is exactly as long as the name field, so no offset moves and nothing of
        // the old name remains: "10" is followed by 18 zero bytes.
        record.replace(1260, 20, name + std::string(20 - name.size(), '\0'));
        // Rows count from 0 and names from 1, so the record named "1" carries row 0.
        set_word(record, 1256, k - 1);
        bytes += record;
    }
    return bytes;
}

// GoogleTest creates a new fixture object for each test, so every test starts with an empty list,
// a fresh model and its own temporary folder.
class LibraryFileTest : public ::testing::Test {
protected:
    void SetUp() override { model = fresh_model(); }

    // Reads into the shared model and list. A test that fills the model beforehand must fill the
    // list to match, since the final check compares them row by row.
    ReadResult read(const fs::path& path, bool replace = true) {
        return read_library_file(*model, path.c_str(), replace, list);
    }

    testing::TempFolder folder{"kvz-library-"};
    // Members are initialised in the order they are declared, so the folder has to stay above this
    // line.
    const fs::path dir = folder.path();
    std::unique_ptr<Model> model;
    NameList list;
};

// Three projects whose records exercise every kind of field: a sail with boosts, a commander,
// a NaN with a payload, a subnormal, the lowest integer and a 15-character name.
void build_golden_library(Model& model) {
    // Each add_project takes a snapshot of the current ship, so settings have to be made before
    // the call. select_hull then starts the next ship with empty entries, which the layout test
    // relies on when it expects record 1 to begin with a free one.
    fit_sample_ship(model);
    model.ship.speed_percent = 25;
    model.ship.economy_percent = 9;
    ASSERT_TRUE(add_project(model, 0, "Транспорт", true));

    select_hull(model, Race::Plasmoids, 3, 3, 5);
    // A NaN is unequal even to itself, so only comparing bytes can show that its payload 0x123
    // survived.
    model.ship.combat_speed = std::bit_cast<double>(std::uint64_t{0x7FF8000000000123});
    // This lies below the smallest normal double, about 2.2e-308, and would turn into zero if any
    // step flushed subnormals.
    model.ship.fuel_full[2] = -1.5e-310;
    model.ship.cargo_load = INT32_MIN;
    ASSERT_TRUE(add_project(model, 1, "Крейсер", false));

    select_hull(model, Race::Insectoids, 8, 6, 8);
    model.ship.speed_percent = 150;
    model.ship.economy_percent = 90;
    model.ship.speed_dynamic[0] = 1.0 / 3.0;
    // Fifteen characters take 29 bytes in UTF-8 but only 15 in CP1251, so the name and its
    // terminator fill 16 of the 20 bytes in the field.
    ASSERT_TRUE(add_project(model, 2, "Пятнадцать букв", true));
}

const fs::path GoldenFile = fs::path(KVZ_TEST_DATA) / "library_golden.kvz";

TEST_F(LibraryFileTest, WritesTheGoldenFileByteForByte) {
    build_golden_library(*model);
    fs::path written = dir / "golden.kvz";
    ASSERT_EQ(write_library_file(*model, written.c_str()), FileStatus::Ok);
    // Setting this variable to anything replaces the golden file before the comparison, which then
    // compares the new bytes with themselves. Use it only when the format is meant to change; the
    // layout test below still holds the new file to fixed offsets.
    if (std::getenv("KVZ_UPDATE_GOLDEN")) {
        fs::copy_file(written, GoldenFile, fs::copy_options::overwrite_existing);
    }
    std::string actual = read_bytes(written);
    std::string expected = read_bytes(GoldenFile);
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        ASSERT_EQ(actual[i], expected[i])
            << "first difference at record " << i / RecordSize << ", offset " << i % RecordSize;
    }
}

TEST_F(LibraryFileTest, TheGoldenFileHoldsTheFieldsWhereTheFormatPutsThem) {
    // Reads the stored file without running the writer, so the offsets below are checked
    // independently of the code that produced them.
    std::string bytes = read_bytes(GoldenFile);
    ASSERT_EQ(bytes.size(), 3u * RecordSize);
    // Doubles are compared as eight raw bytes, which works for NaN as well.
    auto at = [&](int record, int offset) { return bytes.substr(record * RecordSize + offset, 8); };
    auto word = [&](int record, int offset) {
        return word_at(bytes, record * RecordSize + offset);
    };

    EXPECT_EQ(word(1, 0), 1) << "race";
    EXPECT_EQ(word(1, 4), 3) << "design-bureau level";
    EXPECT_EQ(word(1, 8), 3) << "hull class";
    EXPECT_EQ(word(1, 12), 5) << "hull level";
    EXPECT_EQ(word(1, 84), INT32_MIN) << "cargo load";
    // 12.5 is 0x4029000000000000, stored lowest byte first. The explicit length is needed because
    // the literal begins with zero bytes.
    EXPECT_EQ(at(0, 88), std::string("\0\0\0\0\0\0\x29\x40", 8)) << "12.5, little-endian";
    EXPECT_EQ(at(1, 104), std::string("\x23\x01\0\0\0\0\xF8\x7F", 8)) << "NaN keeps its payload";
    EXPECT_EQ(word(2, 256), 150) << "speed setting";
    EXPECT_EQ(word(2, 260), 90) << "economy setting";
    EXPECT_EQ(word(0, 264), 2) << "sail level";
    EXPECT_EQ(word(0, 268), 0) << "boosts left";
    EXPECT_EQ(word(0, 276), 1) << "second boosted row";
    // The five boost places take offsets 272 to 291, and the fitted entries begin right after them
    // at 292.
    EXPECT_EQ(word(0, 280), -1) << "free boost place";
    // An entry is three 32-bit words, or 12 bytes, with the component number first. The third
    // entry therefore starts at 292 + 24 = 316.
    EXPECT_EQ(word(0, 292 + 2 * 12), 15) << "the sail in the third engine entry";
    // Sixty entries come before the fourth compartment, so its first one starts at 292 + 720 =
    // 1012.
    EXPECT_EQ(word(0, 292 + 60 * 12), 51) << "the loading module first among the extra nodes";
    EXPECT_EQ(word(1, 292), -1) << "a free entry";
    EXPECT_EQ(bytes[0 * RecordSize + 1252], 1) << "with commander";
    EXPECT_EQ(bytes[1 * RecordSize + 1252], 0);
    EXPECT_EQ(word(2, 1252), 1) << "the three bytes after the flag are zero";
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(word(k, 1256), k) << "record " << k << " carries its row";
    }
    // Nine one-byte letters and eleven zeros make up the whole 20-byte field, so the padding is
    // checked too.
    EXPECT_EQ(bytes.substr(1260, 20), *to_cp1251("Транспорт") + std::string(11, '\0'));
    EXPECT_EQ(bytes.substr(2 * RecordSize + 1260, 16), *to_cp1251("Пятнадцать букв") + '\0');
}

TEST_F(LibraryFileTest, ReadsTheGoldenFileBackIntoTheSameLibrary) {
    auto expected = fresh_model();
    build_golden_library(*expected);
    // Without replace the projects are appended, and as the library is empty they still land in
    // rows 0 to 2.
    ReadResult result = read(GoldenFile, false);
    ASSERT_EQ(result.status, FileStatus::Ok);
    EXPECT_TRUE(result.read_whole());
    EXPECT_EQ(list.names, (std::vector<std::string>{"Транспорт", "Крейсер", "Пятнадцать букв"}));
    for (int row = 0; row < 3; ++row) {
        const ProjectSlot& a = *find_project(*expected, row);
        const ProjectSlot& b = *find_project(*model, row);
        // Comparing memory instead of values is needed here because the NaN in row 1 would never
        // compare equal.
        EXPECT_TRUE(testing::same_bytes(&a.ship, &b.ship, sizeof a.ship)) << row;
        EXPECT_TRUE(testing::same_bytes(&a.sail, &b.sail, sizeof a.sail)) << row;
        EXPECT_TRUE(testing::same_bytes(&a.fitted, &b.fitted, sizeof a.fitted)) << row;
        EXPECT_EQ(a.with_commander, b.with_commander) << row;
        EXPECT_EQ(a.name, b.name) << row;
    }
    EXPECT_EQ(check_library_after_read(*model, list), "");
}

// n projects of arbitrary content, doubles of every bit pattern included.
void build_random_library(Model& model, int count, unsigned seed) {
    // The generator's sequence is fixed by the C++ standard, so a seed gives the same numbers on
    // every run and a failure can be repeated.
    std::mt19937_64 random(seed);
    for (int row = 0; row < count; ++row) {
        int hull_class = static_cast<int>(random() % HullClassCount);
        select_hull(model, Race{static_cast<std::int32_t>(random() % 4)},
                    static_cast<int>(random() % 9), hull_class, 1);
        if (row % 3 == 0) {
            // This selects its own hull, so every third row gives up the random one in exchange
            // for fitted components and a sail.
            fit_sample_ship(model);
        }
        model.ship.mass = static_cast<std::int32_t>(random());
        model.ship.attack = static_cast<std::int32_t>(random());
        for (double& value : model.ship.fuel_empty) {
            value = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        }
        model.ship.combat_speed_full = std::bit_cast<double>(static_cast<std::uint64_t>(random()));
        // The remainders give 0 to 150 here and 0 to 90 for economy, both ends included.
        model.ship.speed_percent = static_cast<int>(random() % 151);
        model.ship.economy_percent = static_cast<int>(random() % 91);
        ASSERT_TRUE(add_project(model, row, "Проект " + std::to_string(row), row % 2 == 0));
    }
}

class RoundTripTest : public LibraryFileTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoundTripTest, GivesBackTheSameProjectsInTheSameRows) {
    int count = GetParam();
    build_random_library(*model, count, 77u + static_cast<unsigned>(count));
    if (count == LibraryCapacity) {
        // Deleting and adding again puts the rows out of slot order.
        ASSERT_TRUE(delete_project(*model, 10));
        // After the deletion 49 projects hold rows 0 to 48, so the new one goes into row 49 while
        // taking the single free slot.
        ASSERT_TRUE(add_project(*model, count - 1, "Последний", true));
    }
    fs::path first = dir / "first.kvz";
    ASSERT_EQ(write_library_file(*model, first.c_str()), FileStatus::Ok);
    std::string bytes = read_bytes(first);
    ASSERT_EQ(bytes.size(), static_cast<std::size_t>(count) * RecordSize);
    for (int k = 0; k < count; ++k) {
        // The file has to follow list rows and not slot order, which the full library above has
        // deliberately mixed up.
        EXPECT_EQ(word_at(bytes, k * RecordSize + 1256), k);
    }

    auto copy = fresh_model();
    ReadResult result = read_library_file(*copy, first.c_str(), false, list);
    ASSERT_EQ(result.status, FileStatus::Ok);
    EXPECT_EQ(result.records_read, count);
    EXPECT_TRUE(result.read_whole());
    // Must stop the test on failure, since the loop dereferences what find_project returns for
    // each row.
    ASSERT_EQ(project_count(*copy), count);
    for (int row = 0; row < count; ++row) {
        ProjectRecord original;
        ProjectRecord read_back;
        ASSERT_TRUE(record_of_row(*model, row, original));
        ASSERT_TRUE(record_of_row(*copy, row, read_back));
        EXPECT_EQ(original, read_back) << "row " << row;
        const ProjectSlot& a = *find_project(*model, row);
        const ProjectSlot& b = *find_project(*copy, row);
        // Both records come from the same conversion, so a field it left out would go unnoticed
        // above. Comparing the ships in memory catches that.
        EXPECT_TRUE(testing::same_bytes(&a.ship, &b.ship, sizeof a.ship)) << "row " << row;
        EXPECT_EQ(a.name, b.name);
    }

    fs::path second = dir / "second.kvz";
    ASSERT_EQ(write_library_file(*copy, second.c_str()), FileStatus::Ok);
    // Writing, reading and writing again must reproduce the first file exactly.
    EXPECT_EQ(difference(read_bytes(second), bytes), "");
}

// Covers an empty library, a single project, a few, and a completely full library.
INSTANTIATE_TEST_SUITE_P(Projects, RoundTripTest, ::testing::Values(0, 1, 3, LibraryCapacity),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::to_string(info.param);
                         });

struct ReadCase {
    const char* label;
    // A function and not a string, so that the bytes are built while the test runs. sample_record
    // contains checks, which belong inside a running test and not in the registration of its
    // cases.
    std::function<std::string()> bytes;
    int read;
    int skipped;
    bool fragment;
    std::vector<std::string> first_names; // as many as given
    int names_cut = 0;
    int damaged = 0;
};

class CraftedFileTest : public LibraryFileTest, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(CraftedFileTest, IsReadAsFarAsItGoesAndSaysWhatItLeft) {
    const ReadCase& c = GetParam();
    fs::path path = dir / "crafted.kvz";
    write_bytes(path, c.bytes());
    ReadResult result = read(path);
    ASSERT_EQ(result.status, FileStatus::Ok);
    EXPECT_EQ(result.records_read, c.read);
    EXPECT_EQ(result.records_skipped, c.skipped);
    EXPECT_EQ(result.fragment_ignored, c.fragment);
    EXPECT_EQ(result.names_cut, c.names_cut);
    EXPECT_EQ(result.records_damaged, c.damaged);
    // Damaged records are left out of this on purpose: they are kept and can be written back
    // unchanged, so nothing of the file is lost.
    EXPECT_EQ(result.read_whole(), c.skipped == 0 && !c.fragment && c.names_cut == 0);
    EXPECT_EQ(result.needs_backup(), !result.read_whole());
    EXPECT_EQ(project_count(*model), c.read);
    ASSERT_GE(list.names.size(), c.first_names.size());
    for (std::size_t i = 0; i < c.first_names.size(); ++i) {
        EXPECT_EQ(list.names[i], c.first_names[i]);
    }
    EXPECT_EQ(check_library_after_read(*model, list), "");
}

// Takes at most three rows, one for each name. The names follow the position in the file, which
// shows whether the reader goes by position or by the stored row.
std::string with_rows(std::initializer_list<int> rows) {
    std::string bytes;
    const char* names[] = {"A", "B", "C"};
    int k = 0;
    for (int row : rows) {
        std::string record = sample_record(names[k++]);
        set_word(record, 1256, row);
        bytes += record;
    }
    return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CraftedFileTest,
    ::testing::Values(
        ReadCase{"EmptyFile", [] { return std::string(); }, 0, 0, false, {}},
        ReadCase{"StoredRowsIgnored",
                 [] {
                     // Rows that are out of order and have gaps still give A, B, C in file order.
                     return with_rows({5, 3, 9});
                 },
                 3,
                 0,
                 false,
                 {"A", "B", "C"}},
        ReadCase{"MinusOneRowInTheMiddle",
                 [] {
                     // A stored row of -1 ends the reading: A is taken, while the marked record
                     // and the sound one after it both count as skipped.
                     return with_rows({0, -1, 2});
                 },
                 1,
                 2,
                 false,
                 {"A"}},
        ReadCase{"MinusOneRowFirst",
                 [] {
                     return with_rows({-1, 1, 2});
                 },
                 0,
                 3,
                 false,
                 {}},
        ReadCase{"FiftyOneRecords", [] { return records(51); }, 50, 1, false, {"1", "2"}},
        ReadCase{"SixtyRecords", [] { return records(60); }, 50, 10, false, {"1"}},
        ReadCase{"SixtyRecordsAndAFragment",
                 [] { return records(60) + std::string(700, 'x'); },
                 50,
                 10,
                 true,
                 {"1"}},
        ReadCase{"ARecordAndAFragment",
                 [] { return records(2).substr(0, RecordSize + 1279); },
                 1,
                 0,
                 true,
                 {"1"}},
        ReadCase{"OnlyAFragment", [] { return records(1).substr(0, 1257); }, 0, 0, true, {}},
        ReadCase{"NameWithoutNul",
                 [] {
                     std::string record = sample_record("x");
                     // All 20 bytes are the letter Ж in CP1251, leaving no room for a terminator.
                     // The project is still read, but its name comes back shortened and is counted
                     // as cut.
                     record.replace(1260, 20, std::string(20, '\xC6'));
                     return record;
                 },
                 1,
                 0,
                 false,
                 {"ЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖЖ"},
                 1},
        ReadCase{"JunkWhereNothingIsRead",
                 [] {
                     std::string record = sample_record("Имя");
                     record.replace(1253, 3, "\x7F\x7F\x7F");
                     // The three letters end at offset 1262 and their terminator is at 1263, so
                     // the junk begins just past the name. The junk above likewise starts one byte
                     // after the commander flag at 1252.
                     record.replace(1264, 16, std::string(16, '#'));
                     return record;
                 },
                 1,
                 0,
                 false,
                 {"Имя"}},
        ReadCase{"DamagedRecord",
                 [] {
                     std::string bytes = records(2);
                     // No race has the number 9, yet the record is read and listed like the others
                     // and only counted as damaged.
                     set_word(bytes, RecordSize + 0, 9);
                     return bytes;
                 },
                 2,
                 0,
                 false,
                 {"1", "2"},
                 0,
                 1}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return info.param.label; });

TEST_F(LibraryFileTest, AReplacingReadEmptiesTheLibraryOnlyOnceItsFileOpened) {
    build_golden_library(*model);
    list.names = {"a", "b", "c"};

    ReadResult missing = read(dir / "nowhere.kvz");
    EXPECT_EQ(missing.status, FileStatus::CannotOpen);
    EXPECT_TRUE(missing.missing);
    // With no file there is nothing to lose, so this failure alone asks for no backup, unlike the
    // other unreadable paths tested here.
    EXPECT_FALSE(missing.needs_backup());
    EXPECT_EQ(project_count(*model), 3);
    EXPECT_EQ(list.clears, 0);

    ReadResult folder = read(dir);
    EXPECT_EQ(folder.status, FileStatus::NotRegular);
    EXPECT_FALSE(folder.missing);
    EXPECT_EQ(project_count(*model), 3);

    fs::path empty = dir / "empty.kvz";
    // An empty file is a valid library of no projects, so it opens and does clear the old one.
    write_bytes(empty, "");
    ReadResult emptied = read(empty);
    EXPECT_EQ(emptied.status, FileStatus::Ok);
    EXPECT_TRUE(emptied.cleared);
    EXPECT_EQ(project_count(*model), 0);
    EXPECT_TRUE(list.names.empty());
    EXPECT_EQ(list.clears, 1);
    for (const ProjectSlot& slot : model->library.slots) {
        EXPECT_EQ(slot.list_row, -1);
    }

    ReadResult again = read(empty);
    EXPECT_FALSE(again.cleared) << "an empty library has nothing to clear";
    EXPECT_EQ(list.clears, 1);
}

TEST_F(LibraryFileTest, AReplacingReadReplacesEveryProject) {
    build_golden_library(*model);
    list.names = {"Транспорт", "Крейсер", "Пятнадцать букв"};
    fs::path path = dir / "two.kvz";
    // Two records replace three projects, so a leftover from the old library would show in the
    // count.
    write_bytes(path, records(2));
    ReadResult result = read(path);
    EXPECT_TRUE(result.cleared);
    EXPECT_EQ(list.names, (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(project_count(*model), 2);
    EXPECT_EQ(check_library_after_read(*model, list), "");
}

TEST_F(LibraryFileTest, ReadingWithoutReplaceFillsOnlyTheFreeSlots) {
    // Filling 48 of 50 slots leaves room for two of the five records; the other three must be
    // reported as skipped.
    for (int row = 0; row < 48; ++row) {
        ASSERT_TRUE(add_project(*model, row, "старый", false));
        list.append("старый");
    }
    fs::path path = dir / "five.kvz";
    write_bytes(path, records(5));
    ReadResult result = read(path, false);
    EXPECT_EQ(result.records_read, 2);
    EXPECT_EQ(result.records_skipped, 3);
    EXPECT_EQ(list.names[48], "1");
    EXPECT_EQ(list.names[49], "2");
    EXPECT_EQ(check_library_after_read(*model, list), "");
}

TEST_F(LibraryFileTest, ADamagedProjectIsWrittenBackByteForByte) {
    // Four changes hit only two records, and the count expected below is per record. The stored
    // rows are left alone, because a -1 there would end the reading.
    std::string bytes = records(3);
    set_word(bytes, RecordSize + 0, -5);                    // race
    set_word(bytes, RecordSize + 292 + 12 * 1, 99);         // an unknown engine
    set_word(bytes, 2 * RecordSize + 264, 4);               // a sail level no sail has
    set_word(bytes, 2 * RecordSize + 292 + 12 * 70 + 4, 3); // leftovers in a free entry
    fs::path path = dir / "damaged.kvz";
    write_bytes(path, bytes);
    ReadResult result = read(path);
    EXPECT_EQ(result.records_damaged, 2);
    EXPECT_TRUE(result.read_whole());
    EXPECT_TRUE(project_damaged(*model, 1));
    EXPECT_TRUE(project_damaged(*model, 2));

    fs::path written = dir / "written.kvz";
    ASSERT_EQ(write_library_file(*model, written.c_str()), FileStatus::Ok);
    // This holds only if a damaged record's bytes are kept as they were read, including values
    // that have no meaning to the model.
    EXPECT_EQ(difference(read_bytes(written), bytes), "");
}

TEST_F(LibraryFileTest, AWriteToAnUnwritablePlaceIsReported) {
    build_golden_library(*model);
    // A regular file standing where a folder is expected. None of these cases uses permission
    // bits, which a test run as root would ignore.
    fs::path blocker = dir / "file";
    write_bytes(blocker, "not a folder");
    EXPECT_EQ(write_library_file(*model, (dir / "no" / "default.kvz").c_str()),
              FileStatus::NoFolder);
    EXPECT_EQ(write_library_file(*model, (blocker / "default.kvz").c_str()), FileStatus::NoFolder);
    EXPECT_EQ(write_library_file(*model, dir.c_str()), FileStatus::NotRegular);
    EXPECT_TRUE(fs::is_directory(dir));
    EXPECT_EQ(read_bytes(blocker), "not a folder");
}

TEST_F(LibraryFileTest, AnEmptyLibraryWritesAnEmptyFileOverTheOldOne) {
    fs::path path = dir / "default.kvz";
    write_bytes(path, records(2));
    ASSERT_EQ(write_library_file(*model, path.c_str()), FileStatus::Ok);
    // The file must remain, with no bytes of the two old records: an empty library is stored as an
    // empty file, not as a missing one.
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(fs::file_size(path), 0u);
}

TEST_F(LibraryFileTest, OnlyRegularFilesAreReadAndOthersAtOnce) {
    build_golden_library(*model);
    list.names = {"Транспорт", "Крейсер", "Пятнадцать букв"};
    const fs::path fifo = dir / "pipe.kvz";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // /dev/zero would never end, and /dev/null would look like an empty file and clear the library
    // if it were accepted.
    for (const fs::path& path : {fifo, fs::path("/dev/zero"), fs::path("/dev/null"), dir}) {
        ReadResult result = read(path); // a pipe without a writer would block a plain open
        EXPECT_EQ(result.status, FileStatus::NotRegular) << path;
        EXPECT_TRUE(result.needs_backup()) << path;
    }
    EXPECT_EQ(project_count(*model), 3);
    EXPECT_EQ(list.clears, 0);
}

TEST_F(LibraryFileTest, AReadFailingPartWayLeavesTheLibraryAsItWas) {
    build_golden_library(*model);
    list.names = {"Транспорт", "Крейсер", "Пятнадцать букв"};
    // Written before the failing read, so that the whole library can be compared byte for byte
    // afterwards.
    const fs::path before = dir / "before.kvz";
    ASSERT_EQ(write_library_file(*model, before.c_str()), FileStatus::Ok);
    // A regular file whose reading fails, as a failing disk or network share does.
    ReadResult result = read("/proc/self/mem");
    // On Linux this file opens normally, but reading from address 0 fails because nothing is
    // mapped there. The library may therefore be cleared only after the reading has succeeded, not
    // merely after the opening.
    EXPECT_EQ(result.status, FileStatus::CannotRead);
    EXPECT_FALSE(result.cleared);
    EXPECT_TRUE(result.needs_backup());
    EXPECT_EQ(list.clears, 0);
    EXPECT_EQ(list.names.size(), 3u);
    const fs::path after = dir / "after.kvz";
    ASSERT_EQ(write_library_file(*model, after.c_str()), FileStatus::Ok);
    EXPECT_EQ(difference(read_bytes(after), read_bytes(before)), "");
}

TEST_F(LibraryFileTest, KeepsABackupBesideTheFile) {
    fs::path path = dir / "default.kvz";
    // The extra tail is not a whole record, so it survives only if the backup copies the file's
    // bytes instead of its parsed projects.
    std::string bytes = records(2) + "tail";
    write_bytes(path, bytes);
    bool from_failed = true;
    ASSERT_EQ(keep_backup(path.c_str(), from_failed), FileStatus::Ok);
    EXPECT_EQ(read_bytes(dir / "default.kvz.bak"), bytes);
    EXPECT_EQ(keep_backup((dir / "missing.kvz").c_str(), from_failed), FileStatus::CannotOpen);
    EXPECT_TRUE(from_failed);
    // A failed backup must not leave an empty .bak behind.
    EXPECT_FALSE(fs::exists(dir / "missing.kvz.bak"));
}

// Arbitrary bytes, and sound files with arbitrary damage, never break the reader or the
// library it fills. The sanitizers watch every read.
TEST_F(LibraryFileTest, ArbitraryBytesNeverBreakTheLibrary) {
    std::mt19937 random(20240917u);
    const std::string sound = records(4);
    // -1 is the mark of a free entry and of a free boost place, and the two extremes would
    // overflow careless index arithmetic.
    const std::int32_t telling[] = {-1, 0, 1, 2, 5, 6, 15, 19, 20, 79, INT32_MIN, INT32_MAX};
    fs::path path = dir / "random.kvz";
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        switch (round % 3) {
        case 0: { // noise of any length
            // Gives anything from an empty file to three whole records and a fragment of 99 bytes.
            bytes.resize(random() % (3 * RecordSize + 100));
            for (char& c : bytes) {
                c = static_cast<char>(random());
            }
            break;
        }
        case 1: { // sound records with a few bytes changed and perhaps cut short
            bytes = sound;
            for (unsigned n = random() % 8; n > 0; --n) {
                bytes[random() % bytes.size()] = static_cast<char>(random());
            }
            if (random() % 2 == 0) {
                // Removes less than one record, so at least three of the four stay whole.
                bytes.resize(bytes.size() - random() % RecordSize);
            }
            break;
        }
        default: { // sound records with words set to values near the edges of the tables
            bytes = sound;
            for (unsigned n = random() % 12; n > 0; --n) {
                // Rounds down to a multiple of four, so the value lands squarely on a 32-bit field
                // where there is one.
                std::size_t offset = (random() % (bytes.size() / 4)) * 4;
                set_word(bytes, offset, telling[random() % std::size(telling)]);
            }
            break;
        }
        }
        write_bytes(path, bytes);
        model = fresh_model();
        // Has to be reset together with the model, or the two would be out of step before the read
        // begins.
        list = NameList();
        // Replace alternates every round and the kind of content repeats every three, so each of
        // the six combinations comes up 50 times.
        ReadResult result = read(path, round % 2 == 0);
        // Bad content is never a failed read: the status tells only whether the file could be
        // opened and read.
        ASSERT_EQ(result.status, FileStatus::Ok);
        // The check loads and edits ships in this model but stores records only in a copy, so the
        // project count on the next line is still the one the read left.
        ASSERT_EQ(check_library_after_read(*model, list), "") << "round " << round;
        EXPECT_EQ(result.records_read, project_count(*model));
    }
}

} // namespace
} // namespace kvz
