/*
 * Turns one ShipState into the text of each panel control and finds a control by its design name.
 * The PanelControl value is the shared index: the table of names and redraw classes and the array
 * of texts are both read by it, so they must keep the same order. panel_texts fills the whole
 * array, integers without a decimal point and reals with the caller's. panel_text then goes from
 * name to index to stored text.
 */
#include "model/panel_text.h"

namespace kvz {
namespace {

struct ControlInfo {
    const char* name;
    PanelRedraw redraw;
};

// Row i describes the control whose enum value is i. A missing row would still compile: the later
// rows would shift, and the last would get a null name, which find_panel_control cannot compare
// with.
constexpr ControlInfo Controls[PanelControlCount] = {
    {"StaticText7", PanelRedraw::Selection}, {"StaticText11", PanelRedraw::Selection},
    {"StaticText18", PanelRedraw::Static},   {"StaticText19", PanelRedraw::Static},
    {"StaticText20", PanelRedraw::Static},   {"StaticText21", PanelRedraw::Static},
    {"StaticText22", PanelRedraw::Static},   {"StaticText23", PanelRedraw::Static},
    {"StaticText24", PanelRedraw::Static},   {"StaticText25", PanelRedraw::Static},
    {"StaticText27", PanelRedraw::Static},   {"StaticText38", PanelRedraw::Dynamic},
    {"StaticText39", PanelRedraw::Dynamic},  {"StaticText42", PanelRedraw::Setting},
    {"StaticText43", PanelRedraw::Setting},  {"Edit1", PanelRedraw::Static},
    {"Edit3", PanelRedraw::Static},          {"Edit4", PanelRedraw::Static},
    {"Edit5", PanelRedraw::Static},          {"Edit6", PanelRedraw::Static},
    {"Edit7", PanelRedraw::Static},          {"Edit8", PanelRedraw::Static},
    {"Edit9", PanelRedraw::Static},          {"Edit10", PanelRedraw::Static},
    {"Edit11", PanelRedraw::Static},         {"Edit12", PanelRedraw::Static},
    {"Edit13", PanelRedraw::Static},         {"Edit14", PanelRedraw::Static},
    {"Edit15", PanelRedraw::Static},         {"Edit16", PanelRedraw::Dynamic},
    {"Edit17", PanelRedraw::Dynamic},        {"Edit18", PanelRedraw::Dynamic},
    {"Edit19", PanelRedraw::Dynamic},        {"Edit20", PanelRedraw::Dynamic},
    {"Edit21", PanelRedraw::Dynamic},        {"Edit22", PanelRedraw::Dynamic},
};

// Writes the three travel modes into three consecutive controls from first.
void write_modes(PanelTexts& out, PanelControl first,
                 const std::array<double, TravelModeCount>& values, char decimal_point) {
    // Relies on adjacent enum values: Edit6 is 19, so its modes go to 19, 20 and 21, which are
    // Edit6, Edit7 and Edit8.
    for (int m = 0; m < TravelModeCount; ++m) {
        out.texts[static_cast<int>(first) + m].assign(
            format_double(values[m], decimal_point).view());
    }
}

} // namespace

// The value indexes the table unchecked, so it must be a real enumerator.
const char* panel_control_name(PanelControl control) {
    return Controls[static_cast<int>(control)].name;
}

PanelRedraw panel_redraw(PanelControl control) {
    return Controls[static_cast<int>(control)].redraw;
}

// Names must match whole and in case: "Edit1" does not find Edit10, and "Edit2" gives nullopt.
std::optional<PanelControl> find_panel_control(std::string_view name) {
    for (int i = 0; i < PanelControlCount; ++i) {
        if (name == Controls[i].name) {
            return static_cast<PanelControl>(i);
        }
    }
    return std::nullopt;
}

// Nothing is calculated here, so the derived speeds and uses must be up to date in the snapshot
// beforehand.
void panel_texts(const ShipState& s, char decimal_point, PanelTexts& out) {
    using enum PanelControl;
    auto integer = [&](PanelControl c, std::int32_t value) {
        out[c].assign(format_int(value).view());
    };
    auto real = [&](PanelControl c, double value) {
        out[c].assign(format_double(value, decimal_point).view());
    };

    integer(StaticText7, s.kb_level);
    integer(StaticText11, s.hull_level);
    // format_ints takes a list, so two separate fields are paired in an array first; power and
    // helium_use are passed as they are.
    const std::int32_t mass_and_capacity[] = {s.mass, s.free_capacity};
    out[StaticText18] = format_ints(mass_and_capacity);
    const std::int32_t attack_and_survivability[] = {s.attack, s.survivability};
    out[StaticText19] = format_ints(attack_and_survivability);
    out[StaticText20] = format_ints(s.power);
    out[StaticText21] = format_ints(s.helium_use);
    // The index is the compartment number minus one, as in remove_component.
    integer(StaticText22, s.free_slots[0]);
    integer(StaticText23, s.free_slots[1]);
    integer(StaticText24, s.free_slots[2]);
    integer(StaticText25, s.free_slots[3]);
    integer(StaticText27, s.cabins);
    integer(StaticText38, s.cargo_load);
    integer(StaticText39, s.cargo_space_left);
    integer(StaticText42, s.speed_percent);
    integer(StaticText43, s.economy_percent);

    real(Edit1, s.combat_speed_empty);
    write_modes(out, Edit3, s.speed_empty, decimal_point);
    write_modes(out, Edit6, s.fuel_empty, decimal_point);
    write_modes(out, Edit9, s.speed_full, decimal_point);
    write_modes(out, Edit12, s.fuel_full, decimal_point);
    real(Edit15, s.combat_speed_full);
    write_modes(out, Edit16, s.speed_dynamic, decimal_point);
    write_modes(out, Edit19, s.fuel_dynamic, decimal_point);
    real(Edit22, s.combat_speed);
}

std::string_view panel_text(const PanelTexts& texts, std::string_view control) {
    std::optional<PanelControl> found = find_panel_control(control);
    // The view points into texts and must not outlive it. An unknown name and an empty text look
    // the same to the caller.
    return found ? texts[*found].view() : std::string_view();
}

} // namespace kvz
