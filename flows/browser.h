#pragma once

// The component browser: the selected tree node, the level entry Edit2, the picture, the info
// panel (the level row with its up-down, "Макс" and "Мин", and five label/value rows below it)
// and the enabled state of the browser's buttons. Every rule lives in the handlers here; the
// window copies a BrowserState into its widgets after each handler, the command line prints it.
// Which component is on display is always the selected node. The state has a fixed size and the
// handlers allocate nothing.

#include "flows/arrow_press.h"
#include "flows/dialogs.h"
#include "model/catalogue.h"
#include "model/fixed_text.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kvz {

inline constexpr int LevelMemoSize = 100;
inline constexpr int InfoRowCount = 5;
inline constexpr int LevelTextLength = 2; // characters Edit2 holds
inline constexpr int NoNode = -1;

inline constexpr std::string_view TextChooseNode = "Выбери элемент списка";
inline constexpr std::string_view TextChooseComponent = "Выберите комплектующее(окно слева)";
inline constexpr std::string_view TextChooseKind = "Выбери комплектарь";
inline constexpr std::string_view TextTypeDigits = "Введите цифрами";
inline constexpr std::string_view TextNoSuchLevel = "такой уровень не предусмотрен";

// The level last chosen for each component looked at, kept until the program ends and never
// saved. Used entries are packed at the front in the order of first use, one per component; an
// empty entry holds -1 in both fields. There are far fewer kinds than entries.
struct LevelMemo {
    struct Entry {
        std::int32_t componentId = -1;
        std::int32_t level = -1;
    };
    std::array<Entry, LevelMemoSize> entries;
};

// Overwrites the component's entry, or takes the first empty one.
void RememberLevel(LevelMemo& memo, int component_id, int level);
std::optional<int> recall_level(const LevelMemo& memo, int component_id);

// Accepts one or two decimal digits, or a blank and one digit, once blanks at the end are
// dropped; level receives the digits' value (0 included: whether the level exists is the
// catalogue's question). Anything else leaves level untouched and answers false.
bool CheckLevelText(std::string_view text, int& level);

// The captions of the info panel's rows: the mass, then the category's stats.
inline constexpr const char* CaptionMass = "Масса :";
inline constexpr const char* CaptionAccuracy = "Точность (%) :";
inline constexpr const char* CaptionRange = "Дальность :";
inline constexpr const char* CaptionAttack = "Атака :";
inline constexpr const char* CaptionWeaponHelium = "Гелий-3";
inline constexpr const char* CaptionPower = "Мощность :";
inline constexpr const char* CaptionEngineHelium = "Расход Гелия-3 :";
inline constexpr const char* CaptionSurvivability = "Живучесть :";
inline constexpr std::array<const char*, 8> InfoRowCaptions{
    CaptionMass,         CaptionAccuracy, CaptionRange,        CaptionAttack,
    CaptionWeaponHelium, CaptionPower,    CaptionEngineHelium, CaptionSurvivability};

// One label/value row of the info panel.
struct InfoRow {
    bool visible = false;
    std::string_view caption;
    FixedText<16> value; // a decimal integer
};

struct BrowserState {
    int node = NoNode;             // id of the selected tree node
    FixedText<8> level_text{"0"};  // Edit2
    FixedText<8> shown_level{"0"}; // Label3: the level on display, "0" while none is
    // Panel rows 2 to 6: the mass, then the category's stats.
    std::array<InfoRow, InfoRowCount> rows{InfoRow{false, CaptionMass, {}}};
    bool info_enabled = false;     // Button3 "Информация -->"
    bool add_enabled = false;      // Button4 "Добавить в проект "
    bool steps_enabled = false;    // UpDown1, Button1 "Макс", Button2 "Мин"
    const char* picture = nullptr; // Image2's bare file name; null leaves the box empty
    LevelMemo memo;
};

// Typing into Edit2: it keeps the first LevelTextLength characters.
void set_level_text(BrowserState& state, std::string_view text);

// Disables the level controls, shows level "0" and hides rows 2 to 6.
void VisibFalse(BrowserState& state);

// Shows the level and fills the rows that the stats' category has, captions included, and
// makes them visible. Hides nothing: callers that change the kind run VisibFalse first.
void ShowComponentStats(BrowserState& state, const ComponentLevelRow& stats);

// A new node was selected in the tree (a category node, or NoNode, clears the panel).
void TreeView1Change(BrowserState& state, const Catalogue& catalogue, int node_id);

// "Информация -->": the stats at the typed level, or at the next existing one above it.
void Button3Click(BrowserState& state, const Catalogue& catalogue, Dialogs& dialogs);

// One press, one step to the nearest existing level; at either end nothing happens. A press on
// the middle line asks for the level on display again.
void UpDown1MouseDown(BrowserState& state, const Catalogue& catalogue, ArrowPress press);
// "Макс" and "Мин": the kind's highest level and its lowest existing one.
void Button1Click(BrowserState& state, const Catalogue& catalogue);
void Button2Click(BrowserState& state, const Catalogue& catalogue);

} // namespace kvz
