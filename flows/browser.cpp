#include "flows/browser.h"

#include <charconv>

namespace kvz {
namespace {

enum class InfoResult { Shown, NoNode, NotAComponent, NotDigits, NoSuchLevel };

template <std::size_t Capacity> void set_number(FixedText<Capacity>& text, std::int32_t value) {
    char digits[12];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.assign(std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

void set_row(InfoRow& row, std::string_view caption, std::int32_t value) {
    row.caption = caption;
    set_number(row.value, value);
}

// Sets the level, the mass and the category's captions and values, and answers how many of
// rows 3 to 6 the category fills (they are filled from row 3 down). The first test that holds
// picks the category: weapons and ammunition have an accuracy, engines a power, armour a
// survivability; extra nodes only a mass.
int fill_panel(BrowserState& state, const ComponentLevelRow& stats) {
    set_number(state.shown_level, stats.level);
    set_number(state.rows[0].value, stats.mass);
    if (stats.accuracy != -1) {
        set_row(state.rows[1], CaptionAccuracy, stats.accuracy);
        set_row(state.rows[2], CaptionRange, stats.range == -1 ? 0 : stats.range);
        set_row(state.rows[3], CaptionAttack, stats.attack);
        // Ammunition burns no Helium-3, so it has no such row.
        if (stats.helium_use >= 0) {
            set_row(state.rows[4], CaptionWeaponHelium, stats.helium_use);
            return 4;
        }
        return 3;
    }
    if (stats.power != -1) {
        set_row(state.rows[1], CaptionPower, stats.power);
        set_row(state.rows[2], CaptionEngineHelium, stats.helium_use);
        return 2;
    }
    if (stats.survivability != -1) {
        set_row(state.rows[1], CaptionSurvivability, stats.survivability);
        return 1;
    }
    return 0;
}

// A level reached with the level controls: the kind is the one already on display, so the
// rows already shown are the right ones and only their texts change.
void show_stepped_level(BrowserState& state, const ComponentLevelRow& stats) {
    RememberLevel(state.memo, state.node, stats.level);
    set_number(state.level_text, stats.level);
    fill_panel(state, stats);
}

InfoResult show_info(BrowserState& state, const Catalogue& catalogue) {
    VisibFalse(state);
    if (state.node == NoNode) {
        return InfoResult::NoNode;
    }
    if (!kind_exists(catalogue, state.node)) {
        return InfoResult::NotAComponent;
    }
    int level = 0;
    if (!CheckLevelText(state.level_text.view(), level)) {
        state.level_text.assign("1");
        return InfoResult::NotDigits;
    }
    ComponentLevelRow stats;
    if (!find_level_row(catalogue, state.node, level, true, stats)) {
        return InfoResult::NoSuchLevel;
    }
    // A typed level the kind lacks gives way to the next one it has.
    set_number(state.level_text, level);
    RememberLevel(state.memo, state.node, level);
    state.steps_enabled = true;
    ShowComponentStats(state, stats);
    return InfoResult::Shown;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

void RememberLevel(LevelMemo& memo, int component_id, int level) {
    for (LevelMemo::Entry& entry : memo.entries) {
        if (entry.componentId == -1 || entry.componentId == component_id) {
            entry.componentId = component_id;
            entry.level = level;
            return;
        }
    }
}

std::optional<int> recall_level(const LevelMemo& memo, int component_id) {
    for (const LevelMemo::Entry& entry : memo.entries) {
        if (entry.componentId == -1) {
            return std::nullopt;
        }
        if (entry.componentId == component_id) {
            return entry.level;
        }
    }
    return std::nullopt;
}

bool CheckLevelText(std::string_view text, int& level) {
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    if (text.size() == 1 && is_digit(text[0])) {
        level = text[0] - '0';
        return true;
    }
    if (text.size() == 2 && is_digit(text[1]) && (is_digit(text[0]) || text[0] == ' ')) {
        level = (text[0] == ' ' ? 0 : (text[0] - '0') * 10) + (text[1] - '0');
        return true;
    }
    return false;
}

void set_level_text(BrowserState& state, std::string_view text) {
    int characters = 0;
    std::size_t keep = 0;
    for (; keep < text.size(); ++keep) {
        bool continuation = (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80;
        if (!continuation && ++characters > LevelTextLength) {
            break;
        }
    }
    state.level_text.assign(text.substr(0, keep));
}

void VisibFalse(BrowserState& state) {
    state.steps_enabled = false;
    state.shown_level.assign("0");
    for (InfoRow& row : state.rows) {
        row.visible = false;
    }
}

void ShowComponentStats(BrowserState& state, const ComponentLevelRow& stats) {
    int filled = fill_panel(state, stats);
    for (int row = 0; row <= filled; ++row) {
        state.rows[row].visible = true;
    }
}

void TreeView1Change(BrowserState& state, const Catalogue& catalogue, int node_id) {
    state.node = node_id;
    const char* picture = find_kind_picture(catalogue, node_id);
    if (picture == nullptr) {
        VisibFalse(state);
        state.level_text.assign("0");
        state.picture = nullptr;
        state.info_enabled = false;
        state.add_enabled = false;
        return;
    }
    set_number(state.level_text, recall_level(state.memo, node_id).value_or(1));
    // Only levels that exist are ever remembered, and every kind has a level at or above 1, so
    // this shows the stats and enables the up-down; it has no message to give.
    show_info(state, catalogue);
    state.picture = picture;
    state.info_enabled = true;
    // Ammunition can be looked at but never fitted.
    state.add_enabled = node_id < 80;
}

void Button3Click(BrowserState& state, const Catalogue& catalogue, Dialogs& dialogs) {
    switch (show_info(state, catalogue)) {
    case InfoResult::Shown:
        break;
    case InfoResult::NoNode:
        dialogs.message(TextChooseNode, CaptionAttention);
        break;
    case InfoResult::NotAComponent:
        dialogs.message(TextChooseComponent, CaptionError);
        break;
    case InfoResult::NotDigits:
        dialogs.message(TextTypeDigits, CaptionError);
        break;
    case InfoResult::NoSuchLevel:
        dialogs.message(TextNoSuchLevel, CaptionError);
        break;
    }
}

void UpDown1MouseDown(BrowserState& state, const Catalogue& catalogue, ArrowPress press) {
    std::string_view shown = state.shown_level.view();
    int level = 0;
    if (std::from_chars(shown.data(), shown.data() + shown.size(), level).ec != std::errc{}) {
        return;
    }
    bool upward = press != ArrowPress::Lower;
    if (press == ArrowPress::Upper) {
        ++level;
    } else if (press == ArrowPress::Lower) {
        --level;
    }
    ComponentLevelRow stats;
    if (find_level_row(catalogue, state.node, level, upward, stats)) {
        show_stepped_level(state, stats);
    }
}

void Button1Click(BrowserState& state, const Catalogue& catalogue) {
    ComponentLevelRow stats;
    if (find_max_level_row(catalogue, state.node, stats)) {
        show_stepped_level(state, stats);
    }
}

void Button2Click(BrowserState& state, const Catalogue& catalogue) {
    ComponentLevelRow stats;
    if (find_min_level_row(catalogue, state.node, stats)) {
        show_stepped_level(state, stats);
    }
}

} // namespace kvz
