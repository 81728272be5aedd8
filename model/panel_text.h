#pragma once

// Every text the ship panel shows, made from one ShipState snapshot without any toolkit. The
// window, the text report and the command line all draw from these texts, so the three always
// agree. Each control of the panel keeps its name from the window design ("StaticText18",
// "Edit1").

#include "model/number_format.h"
#include "model/ship.h"

#include <array>
#include <optional>
#include <string_view>

namespace kvz {

enum class PanelControl : int {
    StaticText7,  // КБ level
    StaticText11, // hull level
    StaticText18, // mass  /  free capacity
    StaticText19, // attack  /  survivability
    StaticText20, // power per travel mode
    StaticText21, // Helium-3 use per travel mode
    StaticText22, // free engine places
    StaticText23, // free weapon places
    StaticText24, // free armour places
    StaticText25, // free extra-node places
    StaticText27, // cabins
    StaticText38, // cargo loaded
    StaticText39, // cargo space left
    StaticText42, // commander's speed setting
    StaticText43, // commander's economy setting
    Edit1,        // combat speed, empty hold
    Edit3,        // speed with an empty hold: system, interstar, hyper
    Edit4,
    Edit5,
    Edit6, // Helium-3 use with an empty hold
    Edit7,
    Edit8,
    Edit9, // speed with a full hold
    Edit10,
    Edit11,
    Edit12, // Helium-3 use with a full hold
    Edit13,
    Edit14,
    Edit15, // combat speed, full hold
    Edit16, // speed with the cargo and the commander's settings
    Edit17,
    Edit18,
    Edit19, // Helium-3 use with the cargo and the commander's settings
    Edit20,
    Edit21,
    Edit22, // combat speed with the cargo and the speed setting
};
inline constexpr int PanelControlCount = 36;
static_assert(static_cast<int>(PanelControl::Edit22) + 1 == PanelControlCount);

// Which redraw writes a control: the selection column only on a full redraw (after a project
// load), the static values on every redraw, the dynamic values also when a slider moves, the
// two settings only through their scroll bars and a project load.
enum class PanelRedraw { Selection, Static, Dynamic, Setting };

using PanelText = NumberListText;

struct PanelTexts {
    std::array<PanelText, PanelControlCount> texts;

    PanelText& operator[](PanelControl control) { return texts[static_cast<int>(control)]; }
    const PanelText& operator[](PanelControl control) const {
        return texts[static_cast<int>(control)];
    }
};

const char* panel_control_name(PanelControl control);
PanelRedraw panel_redraw(PanelControl control);
std::optional<PanelControl> find_panel_control(std::string_view name);

// Fills every text from the snapshot. The two settings (StaticText42, StaticText43) come from
// the snapshot's speed_percent and economy_percent, which take_snapshot leaves to the caller.
void panel_texts(const ShipState& snapshot, char decimal_point, PanelTexts& out);

// The text of the control with that name; empty for a name the panel does not have.
std::string_view panel_text(const PanelTexts& texts, std::string_view control);

// Calls f(control name, text) for every control in the order of PanelControl.
template <class F> void for_each_text(const PanelTexts& texts, F&& f) {
    for (int i = 0; i < PanelControlCount; ++i) {
        f(std::string_view(panel_control_name(static_cast<PanelControl>(i))),
          texts.texts[i].view());
    }
}

} // namespace kvz
