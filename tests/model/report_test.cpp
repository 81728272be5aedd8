/*
 * Checks how a ship model becomes the text report: how single values are shortened, which lines
 * appear in which order, and which bytes reach the disk. The value table calls shorten_value
 * directly. The other tests share a fixture whose model starts with a selected hull; they write
 * fields and entries into that model and then compose, build or write the report. Fifteen lines
 * are fixed and every component line is inserted between the two plus rules, so the index of
 * anything after the second rule grows by the number of components. Text is compared line by line
 * in memory, while the golden file is held in Windows-1251.
 */
#include "model/cp1251.h"
#include "model/model.h"
#include "model/report.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/temp_folder.h"

namespace kvz {
namespace {

namespace fs = std::filesystem;

// The two rules differ in length, 40 against 39 characters. component_lines finds the end of the
// component block by comparing whole lines with this one.
const std::string PlusRule(40, '+');
const std::string MinusRule(39, '-');

// One row of the table below: the full text of a number, which of the two limits applies, and the
// text the report should carry.
struct ShortenCase {
    // Becomes the suffix of the test's name, so it must be unique within the table and hold only
    // letters and digits that GoogleTest accepts in a name.
    const char* name;
    const char* shown;
    ReportValue kind;
    const char* written;
};

// GoogleTest prints the parameter through this operator when a case fails; without it the message
// would show the struct as raw bytes.
std::ostream& operator<<(std::ostream& out, const ShortenCase& c) {
    return out << c.name << " \"" << c.shown << "\"";
}

class ShortenValueTest : public ::testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenValueTest, CutsTheDigitsNeverTheMagnitude) {
    const ShortenCase& c = GetParam();
    EXPECT_EQ(shorten_value(c.shown, c.kind), c.written);
}

// Travel rows end at seven characters at most, Combat rows at four, apart from the exponent and
// leading zero cases in the table.
constexpr ReportValue Travel = ReportValue::TravelValue;
constexpr ReportValue Combat = ReportValue::CombatSpeed;

// Digits are dropped, not rounded: "1234,56789" gives "1234,56". A comma in fourth place leaves
// only two decimals, so "123,456789" gives "123,45", while the point form gives "123.456". A
// travel value below one that starts with "0," stays whole, but a combat value is still cut to
// "0,26". With an exponent the mantissa shrinks to four characters and the exponent is put back:
// "3,33333333333333E-5" gives "3,33E-5".
INSTANTIATE_TEST_SUITE_P(
    Values, ShortenValueTest,
    ::testing::Values(
        ShortenCase{"Zero", "0", Travel, "0"}, ShortenCase{"CommaSecond", "12,5", Travel, "12,5"},
        ShortenCase{"CommaFourth", "123,456789", Travel, "123,45"},
        ShortenCase{"CommaFifth", "1234,56789", Travel, "1234,56"},
        ShortenCase{"CommaSixth", "12345,678", Travel, "12345,6"},
        ShortenCase{"Whole", "45", Travel, "45"},
        ShortenCase{"LongWhole", "123456789", Travel, "1234567"},
        ShortenCase{"LeadingZero", "0,00123", Travel, "0,00123"},
        ShortenCase{"LeadingZeroLong", "0,266666666666667", Travel, "0,266666666666667"},
        ShortenCase{"Empty", "", Travel, ""}, ShortenCase{"Exponent", "7,5E-5", Travel, "7,5E-5"},
        ShortenCase{"ExponentLongDigits", "1,23456789012345E-7", Travel, "1,23E-7"},
        ShortenCase{"ExponentPositive", "1,5E15", Travel, "1,5E15"},
        ShortenCase{"ExponentWholeDigit", "1E-5", Travel, "1E-5"},
        ShortenCase{"PointSeparator", "123.456789", Travel, "123.456"},
        ShortenCase{"PointSeparatorShort", "12.5", Travel, "12.5"},
        ShortenCase{"PointExponent", "7.5E-5", Travel, "7.5E-5"},
        ShortenCase{"NotANumber", "NAN", Travel, "NAN"},
        ShortenCase{"NegativeInfinity", "-INF", Travel, "-INF"},
        ShortenCase{"CombatFourChars", "15,0375", Combat, "15,0"},
        ShortenCase{"CombatLeadingZero", "0,266666666666667", Combat, "0,26"},
        ShortenCase{"CombatShort", "12", Combat, "12"}, ShortenCase{"CombatZero", "0", Combat, "0"},
        ShortenCase{"CombatExponent", "3,33333333333333E-5", Combat, "3,33E-5"},
        ShortenCase{"CombatExponentShort", "7,5E-5", Combat, "7,5E-5"},
        ShortenCase{"CombatPoint", "15.0375", Combat, "15.0"},
        ShortenCase{"CombatInfinity", "INF", Combat, "INF"}),
    [](const ::testing::TestParamInfo<ShortenCase>& info) { return std::string(info.param.name); });

class ReportTest : public ::testing::Test {
protected:
    // The catalogue has to be filled before a hull is selected. GoogleTest builds a new fixture
    // for each test, so changes to the model do not leak from one test into the next.
    void SetUp() override {
        init_catalogue(model);
        select_hull(model, Race::Humanoids, 0, 0, 1);
    }

    // Writes the entry record directly, without check_fit or fit_component, so the ship's totals
    // stay as they were and records that could not be fitted normally can be set up. The entry
    // must lie below FittedEntryCount; 0, 20, 40 and 60 start the engine, weapon, armour and
    // module entries.
    void fit(int entry, int kind_id, int level, int list_row) {
        model.fitted.entries[entry] = {kind_id, level, list_row};
    }

    // The report's lines; every line must end in CR LF, the last one included.
    std::vector<std::string> lines(char decimal_point = ',') {
        ReportText text;
        compose_report(model, decimal_point, text);
        // The view points into text, which therefore has to live until the loop is done; the
        // returned lines are copies of their own.
        std::string_view rest = text.view();
        std::vector<std::string> out;
        while (!rest.empty()) {
            std::size_t end = rest.find("\r\n");
            // Without this break the loop would not end, since rest would never shrink.
            if (end == std::string_view::npos) {
                ADD_FAILURE() << "no CR LF after the last line \"" << rest << "\"";
                break;
            }
            std::string line(rest.substr(0, end));
            // The search above looks for the pair CR LF, so a lone CR or LF stays inside a line.
            // This one looks for either character: "a\nb\r\n" arrives as the single line "a\nb"
            // and fails here.
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos)
                << "a bare line end in " << line;
            out.push_back(line);
            rest.remove_prefix(end + 2);
        }
        return out;
    }

    // The lines between the two rules of plus signs.
    std::vector<std::string> component_lines() {
        std::vector<std::string> all = lines();
        std::vector<std::string> out;
        std::size_t i = 2;
        for (; i < all.size() && all[i] != PlusRule; ++i) {
            out.push_back(all[i]);
        }
        EXPECT_LT(i, all.size()) << "the second rule is missing";
        return out;
    }

    // Binary mode keeps CR LF as two bytes on Windows too. A file that cannot be opened gives an
    // empty string, so callers have to rule that out themselves.
    static std::string read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    Model model;
    // Must stay declared before dir, because members are initialised in declaration order and dir
    // takes its path from this one.
    testing::TempFolder folder{"kvz-report-"};
    const fs::path dir = folder.path();
};

TEST_F(ReportTest, BareDefaultShipGivesFifteenLines) {
    const std::vector<std::string> expected = {
        "Корпус транспортного корабля (ур. 1);",
        PlusRule,
        PlusRule,
        "Раса: Гуманойд, Бонус КБ : 0;",
        "Масса/Грузоподъёмность : 60  /  1200;",
        "Атака/Живучесть : 0  /  660;",
        "Мощность: системная/межзвёздная/гипер : 0  /  0  /  0;",
        "Расход Г-3: системная/межзвёздная/гипер : 0  /  0  /  0;",
        "Скорость в бою (при пустом/полном трюме) : 0 / 0;",
        "Жил. отсеки (каюты) : 5;",
        MinusRule,
        "Макс. скорость (сл/ч): системная/межзвёздная/гипер : 0 / 0 / 0;",
        "Расход Г-3 (1пе/сл, при пустом трюме): 0 / 0 / 0;",
        "Мин. скорость (сл/ч): системная/межзвёздная/гипер : 0 / 0 / 0;",
        "Расход Г-3 (1пе/сл, при полном трюме) : 0 / 0 / 0;",
    };
    EXPECT_EQ(lines(), expected);
}

TEST_F(ReportTest, RaceLineByRaceIndex) {
    struct Case {
        int race;
        int kb_level;
        const char* line;
    };
    const Case cases[] = {
        {0, 0, "Раса: Гуманойд, Бонус КБ : 0;"}, {1, 3, "Раса: Плазмойд, Бонус КБ : 3;"},
        {2, 8, "Раса: Силикойд, Бонус КБ : 8;"}, {3, 1, "Раса: Инсектойд, Бонус КБ : 1;"},
        {4, 2, "Раса: Бонус КБ : 2;"}, // only a damaged project holds another race
    };
    // With no components the race line is the fourth, index 3. For race 4 both the name and the
    // comma after it are left out, not just the name.
    for (const Case& c : cases) {
        model.ship.race = static_cast<Race>(c.race);
        model.ship.kb_level = c.kb_level;
        EXPECT_EQ(lines().at(3), c.line);
    }
}

TEST_F(ReportTest, HullLineNamesTheClassAndShownLevel) {
    select_hull(model, Race::Silicoids, 2, 5, 3);
    EXPECT_EQ(lines().at(0), "Корпус планетарного разрушителя (ур. 3);");
    model.ship.hull_class = 7; // no such class: the name stays empty
    EXPECT_EQ(lines().at(0), " (ур. 3);");
}

TEST_F(ReportTest, JetEnginesDirectlyAfterTheFirstRule) {
    fit(0, 11, 3, 0);
    fit(1, 11, 5, 1);
    std::vector<std::string> all = lines();
    ASSERT_GE(all.size(), 5u);
    EXPECT_EQ(all[1], PlusRule);
    EXPECT_EQ(all[2], "Двигатель 1: Реактивный двигатель (ур. 3);");
    EXPECT_EQ(all[3], "Двигатель 2: Реактивный двигатель (ур. 5);");
    EXPECT_EQ(all[4], PlusRule);
    // The fifteen fixed lines plus two engines.
    EXPECT_EQ(all.size(), 17u);
}

TEST_F(ReportTest, CompartmentOrderWhateverTheListsShow) {
    // The window's lists may show the entries in another order; the report follows the
    // compartments and the entries within them.
    fit(60, 51, 1, 1);
    fit(61, 54, 16, 0);
    fit(40, 41, 2, 0);
    // Entry 20 sits on list row 1 and entry 21 on row 0, yet entry 20 is reported as weapon 1. The
    // modules are also fitted first here and still come last.
    fit(20, 21, 4, 1);
    fit(21, 22, 1, 0);
    const std::vector<std::string> expected = {
        "Оружие 1: Тяжелый лазер (ур. 4);",      "Оружие 2: Легкий лазер (ур. 1);",
        "Броня 1: Кремнесталь (ур. 2);",         "Модуль 1: ПРМ (ур. 1);",
        "Модуль 2: Корабельный радар (ур. 16);",
    };
    EXPECT_EQ(component_lines(), expected);
}

TEST_F(ReportTest, UnknownKindEndsAfterTheColon) {
    // The unknown kind still uses up its number, so the next weapon is 2, and its own line carries
    // neither a name nor a level.
    fit(20, 99, 4, 0); // only a damaged project holds a kind the catalogue lacks
    fit(21, 21, 2, 1);
    const std::vector<std::string> expected = {"Оружие 1: ", "Оружие 2: Тяжелый лазер (ур. 2);"};
    EXPECT_EQ(component_lines(), expected);
}

TEST_F(ReportTest, TablesKeepAsManyLinesAsTheLargestHullHasPlaces) {
    // One kind for each compartment, in compartment order, so that the integer division below
    // picks the right one for every entry.
    const int kinds[CompartmentCount] = {12, 25, 43, 59};
    for (int i = 0; i < FittedEntryCount; ++i) {
        fit(i, kinds[i / EntriesPerCompartment], 1, i % EntriesPerCompartment);
    }
    std::vector<std::string> got = component_lines();
    // All entries are filled, but the tables stop at 8, 12, 8 and 14 lines. The last lines of the
    // tables are therefore at 7, 19, 27 and 41.
    ASSERT_EQ(got.size(), 8u + 12u + 8u + 14u);
    EXPECT_EQ(got[7], "Двигатель 8: Ионный двигатель (ур. 1);");
    EXPECT_EQ(got[8], "Оружие 1: Кинетическая пушка (ур. 1);");
    EXPECT_EQ(got[19], "Оружие 12: Кинетическая пушка (ур. 1);");
    EXPECT_EQ(got[27], "Броня 8: Магнитный Щит (ур. 1);");
    EXPECT_EQ(got[41], "Модуль 14: Противоракетная система (ур. 1);");
}

TEST_F(ReportTest, EveryCatalogueLineFitsItsSlot) {
    // Each kind at its highest level in the last line its compartment's table keeps.
    for (const ComponentKind& kind : model.catalogue.kinds) {
        CompartmentKind compartment = compartment_of(kind.id);
        if (compartment == 0) {
            continue;
        }
        // Removes the previous kind's entries, which could otherwise remain in the report's other
        // tables.
        clear_fittings(model);
        // The last line has the highest number in its table, so together with the highest level it
        // makes the longest line for this kind.
        int last = ReportTableSizes[compartment - 1] - 1;
        for (int k = 0; k <= last; ++k) {
            fit(first_entry_of(compartment) + k, kind.id, kind.max_level, k);
        }
        build_report_lines(model);
        const ReportLine& line = report_table(model.report, compartment)[last];
        SCOPED_TRACE(line.view());
        // A line cut short would lose its end first, so the closing level shows that the whole
        // text went in. The limit below counts characters, not bytes, as Cyrillic letters take two
        // bytes each in UTF-8.
        EXPECT_TRUE(line.view().ends_with(std::to_string(kind.max_level) + ");"));
        EXPECT_LE(utf8_length(line.view()), std::size_t{ReportLineChars});
    }
}

TEST_F(ReportTest, StartStateHoldsNoLines) {
    fit(60, 51, 1, 0);
    build_report_lines(model);
    // Proves that there was a line to clear; otherwise the checks after init_catalogue could pass
    // without it having done anything.
    ASSERT_FALSE(report_table(model.report, 4)[0].empty());
    init_catalogue(model);
    EXPECT_TRUE(model.report.hull_name.empty());
    for (int c = 1; c <= CompartmentCount; ++c) {
        for (const ReportLine& line : report_table(model.report, c)) {
            EXPECT_TRUE(line.empty());
        }
    }
}

// A fighter with a component in every compartment and values chosen to cover every way a shown
// value is shortened.
void make_fighter(Model& model) {
    select_hull(model, Race::Plasmoids, 2, 2, 3);
    ShipState& s = model.ship;
    s.mass = 100;
    s.free_capacity = 50;
    s.attack = 30;
    s.survivability = 500;
    s.power = {120, 60, 0};
    s.helium_use = {3, 2, 0};
    s.cabins = 0;
    s.combat_speed_empty = 15.0375;
    s.combat_speed_full = 1.0 / 30000;
    s.speed_empty = {123.456789, 12.5, 0};
    s.fuel_empty = {0.00123, 7.5e-5, 45};
    s.speed_full = {1234.56789, 12345.678, 40.0 / 150};
    s.fuel_full = {1e-5, 999999999999999.9, 2.0 / 3};
    // The dynamic values and the settings are no part of the report.
    s.speed_dynamic = {777.5, 778.5, 779.5};
    s.fuel_dynamic = {787.5, 788.5, 789.5};
    s.combat_speed = 797.5;
    s.cargo_load = 17;
    s.speed_percent = 35;
    s.economy_percent = 60;
    // The list rows run against the entry order here, so the golden file also covers numbering by
    // entry.
    model.fitted.entries[0] = {11, 3, 1};
    model.fitted.entries[1] = {11, 5, 0};
    model.fitted.entries[20] = {21, 4, 0};
    model.fitted.entries[21] = {27, 2, 1};
    model.fitted.entries[40] = {41, 2, 0};
    model.fitted.entries[60] = {51, 1, 0};
    model.fitted.entries[61] = {54, 16, 1};
}

TEST_F(ReportTest, WholeReportMatchesTheGoldenBytes) {
    make_fighter(model);
    fs::path target = dir / "fighter.txt";
    ASSERT_EQ(write_report(model, target.c_str(), ','), FileStatus::Ok);
    const std::string written = read(target);
    const std::string golden = read(fs::path(KVZ_TEST_DATA) / "fighter_report.txt");
    // A missing golden file reads as empty; stopping here gives a clear reason for the failure.
    ASSERT_FALSE(golden.empty());

    // Line by line first, so that a failure names every line that differs.
    std::vector<std::string> got = lines();
    std::string golden_text = from_cp1251(golden);
    std::size_t i = 0;
    // Each step takes the text up to the next CR LF and moves two bytes past it, so i ends as the
    // number of golden lines. The size check after the loop then catches a report that is longer.
    // Golden text after the last CR LF is not visited here, only in the byte comparison.
    for (std::size_t start = 0, end; (end = golden_text.find("\r\n", start)) != std::string::npos;
         start = end + 2, ++i) {
        ASSERT_LT(i, got.size()) << "the report ends early";
        EXPECT_EQ(got[i], golden_text.substr(start, end - start)) << "line " << i + 1;
    }
    EXPECT_EQ(got.size(), i);
    EXPECT_TRUE(written == golden) << "the bytes on disk differ from the golden file";
}

TEST_F(ReportTest, SeparatorWithoutCommaKeepsSevenCharacters) {
    make_fighter(model);
    std::vector<std::string> got = lines('.');
    // Fifteen fixed lines plus the fighter's seven components, so the combat speed line moves from
    // index 8 to 15 and the maximum speed line from 11 to 18.
    ASSERT_EQ(got.size(), 22u);
    EXPECT_EQ(got[15], "Скорость в бою (при пустом/полном трюме) : 15.0 / 3.33E-5;");
    EXPECT_EQ(got[18], "Макс. скорость (сл/ч): системная/межзвёздная/гипер : 123.456 / 12.5 / 0;");
}

TEST_F(ReportTest, FailedWritesAreReportedAndKeepTheOldFile) {
    // Two folder levels are missing; the write has to report that rather than create them.
    fs::path missing = dir / "no" / "such" / "report.txt";
    EXPECT_EQ(write_report(model, missing.c_str(), ','), FileStatus::NoFolder);
    EXPECT_FALSE(fs::exists(missing));
    // A directory already occupies the target name, so the write cannot succeed. Which error it
    // returns is left open, but the directory must survive.
    fs::path folder = dir / "folder.txt";
    fs::create_directory(folder);
    EXPECT_NE(write_report(model, folder.c_str(), ','), FileStatus::Ok);
    EXPECT_TRUE(fs::is_directory(folder));
}

} // namespace
} // namespace kvz
