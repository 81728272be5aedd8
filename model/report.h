#pragma once

// The text report of the ship being designed: the hull, every fitted component with its level,
// and the main characteristics exactly as the ship panel shows them. The component lines are
// first collected into fixed tables, one per compartment, sized for the largest hull; the report
// itself is composed as UTF-8 with CR LF line ends and written in Windows-1251.

#include "model/file_system.h"
#include "model/fixed_text.h"
#include "model/number_format.h"
#include "model/ship.h"

#include <array>
#include <span>
#include <string_view>

namespace kvz {

// A line holds up to 59 characters; a Cyrillic letter takes two bytes in UTF-8. No component
// line of the catalogue is longer.
inline constexpr int ReportLineChars = 59;
using ReportLine = FixedText<2 * ReportLineChars>;

// Lines per compartment: the most places any hull class has (engines, weapons, armour, extra
// nodes). A line beyond them is dropped.
inline constexpr std::array<int, CompartmentCount> ReportTableSizes = {8, 12, 8, 14};

struct ReportLines {
    ReportLine hull_name;
    std::array<ReportLine, ReportTableSizes[0]> engine_lines;
    std::array<ReportLine, ReportTableSizes[1]> weapon_lines;
    std::array<ReportLine, ReportTableSizes[2]> armour_lines;
    std::array<ReportLine, ReportTableSizes[3]> node_lines;
};

// The line table of compartment 1..4.
std::span<ReportLine> report_table(ReportLines& lines, CompartmentKind compartment);
std::span<const ReportLine> report_table(const ReportLines& lines, CompartmentKind compartment);

void clear_report_lines(ReportLines& lines);

// Fills the hull name and the four tables from the ship and its fitted list, entry by entry:
// "Двигатель 2: Реактивный двигатель (ур. 5);". The number is the entry's place in its
// compartment; the name is the catalogue's, whatever the window's lists show.
void build_report_lines(Model& model);

enum class ReportValue {
    CombatSpeed, // the two combat speeds
    TravelValue, // the twelve speeds and Helium-3 uses
};

// How a shown value is written into the report: cut, never rounded, to four characters for a
// combat speed; a travel value starting with "0" stays whole, otherwise it keeps two digits after
// a comma found among its 2nd to 4th characters, or seven characters without one. Only the
// comma counts as a separator here. In exponent form only the digits before "E" are cut and the
// exponent stays ("3,33333333333333E-5" becomes "3,33E-5"), so no value changes its magnitude.
NumberText shorten_value(std::string_view shown, ReportValue kind);

// Room for every line of the report at its longest: the whole report stays under 7,000 bytes
// even with every table full and every number at its widest.
using ReportText = FixedText<8192>;

// Builds the report lines and composes the whole report, each line ending in CR LF.
void compose_report(Model& model, char decimal_point, ReportText& out);

// Composes the report and replaces the file at path with its Windows-1251 bytes. The file is
// left as it was unless the status is Ok.
FileStatus write_report(Model& model, const char* path, char decimal_point);

} // namespace kvz
