/*
 * Checks how the figures of a ship are turned into the texts of named panel controls. A ShipState
 * goes through panel_texts with a decimal separator into a PanelTexts, which the tests read back
 * by control name or by walking the controls in order. One test fills the state by hand, one runs
 * the model's own calculations and takes a snapshot first, and one feeds in extreme and non-finite
 * numbers. The last test covers name lookup and the redraw class of the controls.
 */
#include "model/model.h"
#include "model/panel_text.h"
#include "model/performance.h"

#include <gtest/gtest.h>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace kvz {
namespace {

// A ship whose every shown field holds a value of its own, so that a text drawn from the wrong
// field cannot pass.
ShipState distinct_ship() {
    // Race and hull class are set as well, yet no expected text below shows them; the level fields
    // 7 and 9 do appear.
    ShipState s = initial_ship_state();
    s.race = Race::Silicoids;
    s.kb_level = 7;
    s.hull_class = 3;
    s.hull_level = 9;
    s.mass = 1554;
    s.free_capacity = 3000;
    s.attack = 41;
    s.survivability = 17094;
    s.power = {300, 200, 100};
    s.helium_use = {12, 13, 14};
    s.free_slots = {21, 22, 23, 24};
    s.cabins = 25;
    s.cargo_space_left = 2900;
    s.cargo_load = 100;
    // The fractions here and below are halves and quarters, which a double holds exactly, so the
    // expected texts need no rounding: 0.25 must come out as 0,25.
    s.combat_speed_empty = 0.5;
    s.combat_speed_full = 0.25;
    s.combat_speed = 0.75;
    s.speed_empty = {1.5, 2.5, 3.5};
    s.fuel_empty = {4.5, 5.5, 6.5};
    s.speed_full = {7.5, 8.5, 9.5};
    s.fuel_full = {10.5, 11.5, 12.5};
    s.speed_dynamic = {13.5, 14.5, 15.5};
    s.fuel_dynamic = {16.5, 17.5, 18.5};
    s.speed_percent = 35;
    s.economy_percent = 60;
    return s;
}

TEST(PanelTextTest, EveryControlShowsItsOwnField) {
    PanelTexts texts;
    panel_texts(distinct_ship(), ',', texts);
    // The order of this table matters as well as its content, because the walk below is compared
    // with it element by element.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"StaticText7", "7"},
        {"StaticText11", "9"},
        {"StaticText18", "1554  /  3000"},
        {"StaticText19", "41  /  17094"},
        {"StaticText20", "300  /  200  /  100"},
        {"StaticText21", "12  /  13  /  14"},
        {"StaticText22", "21"},
        {"StaticText23", "22"},
        {"StaticText24", "23"},
        {"StaticText25", "24"},
        {"StaticText27", "25"},
        {"StaticText38", "100"},
        {"StaticText39", "2900"},
        {"StaticText42", "35"},
        {"StaticText43", "60"},
        {"Edit1", "0,5"},
        {"Edit3", "1,5"},
        {"Edit4", "2,5"},
        {"Edit5", "3,5"},
        {"Edit6", "4,5"},
        {"Edit7", "5,5"},
        {"Edit8", "6,5"},
        {"Edit9", "7,5"},
        {"Edit10", "8,5"},
        {"Edit11", "9,5"},
        {"Edit12", "10,5"},
        {"Edit13", "11,5"},
        {"Edit14", "12,5"},
        {"Edit15", "0,25"},
        {"Edit16", "13,5"},
        {"Edit17", "14,5"},
        {"Edit18", "15,5"},
        {"Edit19", "16,5"},
        {"Edit20", "17,5"},
        {"Edit21", "18,5"},
        {"Edit22", "0,75"},
    };

    // The walk visits every control once, in the fixed order, with the text the lookup gives.
    std::vector<std::pair<std::string, std::string>> walked;
    for_each_text(texts, [&](std::string_view control, std::string_view text) {
        // The views are copied into owned strings, so the collected list does not depend on how
        // long the walk keeps its text alive.
        walked.emplace_back(control, text);
        EXPECT_EQ(panel_text(texts, control), text) << control;
    });
    // Comparing whole vectors also catches a control that is missing, added, visited twice or out
    // of place.
    EXPECT_EQ(walked, expected);
}

TEST(PanelTextTest, OneJetOnTheDefaultShip) {
    Model model;
    init_catalogue(model);
    // The arguments after the race are the knowledge base level 0, hull class 0 and hull level 1.
    select_hull(model, Race::Humanoids, 0, 0, 1);
    // What fitting one level-1 jet engine (power 20, Helium-3 use 8, mass 15) leaves behind.
    model.ship.mass = 75;
    model.ship.free_capacity = 1185;
    model.ship.power = {20, 20, 0};
    model.ship.helium_use = {8, 8, 0};
    model.ship.free_slots[0] = 3;
    // The totals must be in place before these calls, since the speeds and fuel figures are worked
    // out from mass, free capacity, power and helium use.
    calc_combat_speeds(model);
    calc_static(model);
    // Empty hold, speed setting 150 and economy 0: speed is multiplied by 1 + 150 / 100 = 2.5, so
    // 10.667 becomes 26.667 in Edit16.
    calc_dynamic(model, 0, 150, 0);
    ShipState snapshot{};
    take_snapshot(model, snapshot);

    PanelTexts texts;
    panel_texts(snapshot, ',', texts);
    EXPECT_EQ(panel_text(texts, "StaticText18"), "75  /  1185");
    EXPECT_EQ(panel_text(texts, "StaticText20"), "20  /  20  /  0");
    EXPECT_EQ(panel_text(texts, "StaticText22"), "3");
    EXPECT_EQ(panel_text(texts, "StaticText27"), "5");
    // The text carries 15 significant digits: 20 * 2 / (2 * 75) = 0.2666... ends in a rounded 7.
    EXPECT_EQ(panel_text(texts, "Edit1"), "0,266666666666667");
    EXPECT_EQ(panel_text(texts, "Edit3"), "10,6666666666667");
    EXPECT_EQ(panel_text(texts, "Edit5"), "0");
    EXPECT_EQ(panel_text(texts, "Edit6"), "0,015");
    EXPECT_EQ(panel_text(texts, "Edit16"), "26,6666666666667") << "2.5 times the empty speed";

    // The same PanelTexts is filled a second time, so the new texts must fully replace the old
    // ones.
    panel_texts(snapshot, '.', texts);
    EXPECT_EQ(panel_text(texts, "Edit1"), "0.266666666666667");
    EXPECT_EQ(panel_text(texts, "StaticText18"), "75  /  1185") << "integers carry no separator";
}

TEST(PanelTextTest, DamagedValuesStayReadable) {
    // A project from a damaged file can hold any totals; a zero mass divides by zero.
    ShipState s = initial_ship_state();
    // The smallest 32-bit number has the longest text, 11 characters. Three of them with two
    // separators of 5 characters make 43, the longest a triple can get.
    s.mass = std::numeric_limits<std::int32_t>::min();
    s.free_capacity = std::numeric_limits<std::int32_t>::max();
    s.power = {s.mass, s.mass, s.mass};
    s.combat_speed_empty = std::numeric_limits<double>::infinity();
    s.speed_empty[0] = std::numeric_limits<double>::quiet_NaN();
    s.fuel_full[2] = -std::numeric_limits<double>::infinity();
    PanelTexts texts;
    panel_texts(s, ',', texts);
    EXPECT_EQ(panel_text(texts, "StaticText18"), "-2147483648  /  2147483647");
    EXPECT_EQ(panel_text(texts, "StaticText20"), "-2147483648  /  -2147483648  /  -2147483648");
    // Non-finite values become fixed upper-case words; infinity keeps its minus sign, while the
    // quiet NaN shows none.
    EXPECT_EQ(panel_text(texts, "Edit1"), "INF");
    EXPECT_EQ(panel_text(texts, "Edit3"), "NAN");
    EXPECT_EQ(panel_text(texts, "Edit14"), "-INF");
}

TEST(PanelTextTest, ControlsByNameAndRedraw) {
    EXPECT_EQ(find_panel_control("Edit15"), PanelControl::Edit15);
    // Lookup is by exact name: a number missing from the set and a name differing just in case
    // both give nullopt.
    EXPECT_EQ(find_panel_control("Edit2"), std::nullopt) << "the level field is no ship field";
    EXPECT_EQ(find_panel_control("edit1"), std::nullopt);
    EXPECT_EQ(find_panel_control(""), std::nullopt);
    PanelTexts texts;
    EXPECT_EQ(panel_text(texts, "StaticText99"), "");

    // What the light redraw after a slider move writes: the dynamic fields and the cargo.
    std::set<std::string> dynamic;
    // The cast relies on the enumerators running from 0 to PanelControlCount - 1 without gaps.
    for (int i = 0; i < PanelControlCount; ++i) {
        auto control = static_cast<PanelControl>(i);
        if (panel_redraw(control) == PanelRedraw::Dynamic) {
            dynamic.insert(panel_control_name(control));
        }
    }
    // The full set is compared, so a control wrongly moved into the dynamic class fails as surely
    // as one that drops out.
    EXPECT_EQ(dynamic, (std::set<std::string>{"Edit16", "Edit17", "Edit18", "Edit19", "Edit20",
                                              "Edit21", "Edit22", "StaticText38", "StaticText39"}));
    // One sample for each of the other redraw classes. StaticText42 shows the speed setting itself
    // and is therefore not among the dynamic fields.
    EXPECT_EQ(panel_redraw(PanelControl::StaticText7), PanelRedraw::Selection);
    EXPECT_EQ(panel_redraw(PanelControl::StaticText42), PanelRedraw::Setting);
    EXPECT_EQ(panel_redraw(PanelControl::Edit15), PanelRedraw::Static);
}

} // namespace
} // namespace kvz
