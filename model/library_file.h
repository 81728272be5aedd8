#pragma once

// The library file: one 1280-byte record per project in list order, nothing else; n projects
// make n * 1280 bytes. Integers are 32-bit little-endian two's complement, doubles IEEE 754
// little-endian kept bit for bit, the name Windows-1251. A record is the stored form of a
// ProjectSlot:
//
//   0     264  ShipState, in the field order and widths of ship.h
//   264   28   SailState: sail_level, boosts_left, 5 boosted rows
//   292   960  80 fitted entries of kind_id, level, list_row
//   1252  1    with_commander
//   1253  3    unused, written as 0
//   1256  4    list_row: the writer stores the record's position; -1 ends the data for a reader
//   1260  20   name, NUL-terminated, written zero-padded
//
// Records are serialised field by field, so the layout never depends on the compiler's padding.
// The file is replaced atomically, so a failed write leaves the old library in place. A reader
// reads the whole file before it changes anything, so a read failing part-way leaves the library
// as it was; it takes at most the free slots' worth of records and ignores a trailing fragment,
// and tells its caller what it left unread, so that a library file that did not go into memory
// whole can be kept aside before it is overwritten.

#include "model/file_system.h"

#include <array>
#include <cstdint>
#include <string_view>

namespace kvz {

struct Model;

inline constexpr int RecordSize = 1280;
using ProjectRecord = std::array<std::uint8_t, RecordSize>;

// The record of the project at row. False, out untouched, when no project has that row.
bool record_of_row(const Model& model, int row, ProjectRecord& out);

// Stores a record as a new project with the given row in the lowest free slot: every field as it
// stands but list_row, which becomes row. A name without a NUL in its 20 bytes is cut to 19.
// False, nothing changed, when the library is full or row is not the next row.
bool store_record(Model& model, int row, const ProjectRecord& record);

// Whatever shows the library's names in list order: the window's list and the command line's.
struct LibraryList {
    // Appends a name (UTF-8) and answers its row: the number of entries before the append.
    virtual int append(std::string_view utf8_name) = 0;
    // Empties the list; a replacing read calls it once it has read its whole file, when the
    // library held projects.
    virtual void clear() = 0;

protected:
    ~LibraryList() = default;
};

struct ReadResult {
    FileStatus status = FileStatus::CannotOpen; // anything but Ok: nothing changed
    bool missing = false;                       // the file does not exist (status CannotOpen)
    bool cleared = false;          // replace emptied a library that held projects, and the list
    int records_read = 0;          // records taken into the library
    int records_skipped = 0;       // whole records after those left unread: from a -1 row on, or
                                   // beyond the free slots (only the first, when the file's
                                   // size does not tell)
    bool fragment_ignored = false; // the file ended in less than a record
    int names_cut = 0;             // names without a NUL, cut to 19 bytes
    int records_damaged = 0;       // records taken that do not fit the catalogue

    // Every byte of the file went into the library, so writing the library back loses nothing.
    bool read_whole() const {
        return status == FileStatus::Ok && records_skipped == 0 && !fragment_ignored &&
               names_cut == 0;
    }
    // The file exists but rewriting it would lose part of it: keep a copy first.
    bool needs_backup() const { return !missing && !read_whole(); }
};

// Reads the regular file at path whole, then takes its records in file order, appending each
// name to list and storing the record under the row the list answers. With replace, a library
// holding projects is emptied first (and the list with it), but only once the file was read.
ReadResult read_library_file(Model& model, const char* path, bool replace, LibraryList& list);

// Writes every project, row 0 first. An empty library gives an empty file.
FileStatus write_library_file(const Model& model, const char* path);

// Copies the file at path to path + ".bak". from_failed: the file itself could not be read.
FileStatus keep_backup(const char* path, bool& from_failed);

} // namespace kvz
