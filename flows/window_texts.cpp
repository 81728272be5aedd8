/*
 * Puts a string key beside each fixed text of the window, so that code which can't name the C++
 * constants can still list them. Each region has one constexpr table of key and text pairs, and
 * Regions gathers the four tables under their region names. window_texts() returns a view of
 * Regions, and a caller walks from region to pairs. The rows only point at the constants from the
 * header, so a wording is changed there and a key here. All of it is constant data with static
 * lifetime: there is nothing to set up first and nothing to free.
 */
#include "flows/window_texts.h"

#include <array>

namespace kvz {
namespace {

// The keys are written by hand, and nothing ties them to the constants. A constant added to
// selection_text reaches callers of window_texts() only once it has a row here, and a repeated key
// would still compile.
constexpr WindowText SelectionTexts[] = {
    {"race_caption", selection_text::RaceCaption},
    {"kb_caption", selection_text::KbCaption},
    {"hull_class_caption", selection_text::HullClassCaption},
    {"hull_level_caption", selection_text::HullLevelCaption},
    {"max", selection_text::Max},
    {"race_name", selection_text::RaceName},
    {"hull_class_name", selection_text::HullClassName},
    {"kb_level_name", selection_text::KbLevelName},
    {"hull_level_name", selection_text::HullLevelName},
    {"kb_arrows_name", selection_text::KbArrowsName},
    {"hull_arrows_name", selection_text::HullArrowsName},
    {"kb_max_name", selection_text::KbMaxName},
    {"hull_max_name", selection_text::HullMaxName},
    {"hull_picture_name", selection_text::HullPictureName},
    {"kb_tip", selection_text::KbTip},
    {"kb_max_tip", selection_text::KbMaxTip},
    {"hull_level_tip", selection_text::HullLevelTip},
    {"hull_max_tip", selection_text::HullMaxTip},
};

// Here search_name and tree_name are the names a screen reader reads, while search_placeholder is
// the text shown in the field itself.
constexpr WindowText TreeTexts[] = {
    {"search_placeholder", tree_text::SearchPlaceholder},
    {"search_name", tree_text::SearchName},
    {"search_tip", tree_text::SearchTip},
    {"tree_name", tree_text::TreeName},
};

// A key is unique only within its region: "max" stands both here and in SelectionTexts, so a
// lookup needs the region name together with the key. Texts go out exactly as declared, including
// the trailing space of add_button.
constexpr WindowText InfoTexts[] = {
    {"level_caption", info_text::LevelCaption},
    {"level_caption_tip", info_text::LevelCaptionTip},
    {"info_button", info_text::InfoButton},
    {"add_button", info_text::AddButton},
    {"picture_name", info_text::PictureName},
    {"level_entry_name", info_text::LevelEntryName},
    {"level_entry_tip", info_text::LevelEntryTip},
    {"info_tip", info_text::InfoTip},
    {"add_tip", info_text::AddTip},
    {"panel_caption", info_text::PanelCaption},
    {"max", info_text::Max},
    {"min", info_text::Min},
    {"level_name", info_text::LevelName},
    {"arrows_name", info_text::ArrowsName},
    {"arrows_tip", info_text::ArrowsTip},
    {"max_name", info_text::MaxName},
    {"max_tip", info_text::MaxTip},
    {"min_name", info_text::MinName},
    {"min_tip", info_text::MinTip},
    {"hint", info_text::Hint},
};

// Some of these are pieces for the reader to put together. The three mode names start with a comma
// and a space, so they are appended directly to a row name such as speed_empty_name.
// current_value_tip is handed out with its "%1" still in place.
constexpr WindowText ShipTexts[] = {
    {"mass_capacity", ship_text::MassCapacity},
    {"attack_survivability", ship_text::AttackSurvivability},
    {"power", ship_text::Power},
    {"helium_use", ship_text::HeliumUse},
    {"combat", ship_text::Combat},
    {"combat_tip", ship_text::CombatTip},
    {"combat_separator", ship_text::CombatSeparator},
    {"cabins", ship_text::Cabins},
    {"static_tab", ship_text::StaticTab},
    {"dynamic_tab", ship_text::DynamicTab},
    {"speed_setting", ship_text::SpeedSetting},
    {"economy_setting", ship_text::EconomySetting},
    {"speed_bar_name", ship_text::SpeedBarName},
    {"speed_bar_tip", ship_text::SpeedBarTip},
    {"economy_bar_name", ship_text::EconomyBarName},
    {"economy_bar_tip", ship_text::EconomyBarTip},
    {"speed_empty", ship_text::SpeedEmpty},
    {"fuel_empty", ship_text::FuelEmpty},
    {"speed_full", ship_text::SpeedFull},
    {"fuel_full", ship_text::FuelFull},
    {"speed_dynamic", ship_text::SpeedDynamic},
    {"fuel_dynamic", ship_text::FuelDynamic},
    {"combat_dynamic", ship_text::CombatDynamic},
    {"combat_dynamic_tip", ship_text::CombatDynamicTip},
    {"cargo_loaded", ship_text::CargoLoaded},
    {"space_left", ship_text::SpaceLeft},
    {"cargo_bar_name", ship_text::CargoBarName},
    {"cargo_bar_tip", ship_text::CargoBarTip},
    {"mass_capacity_name", ship_text::MassCapacityName},
    {"attack_survivability_name", ship_text::AttackSurvivabilityName},
    {"cabins_name", ship_text::CabinsName},
    {"power_name", ship_text::PowerName},
    {"helium_use_name", ship_text::HeliumUseName},
    {"cargo_loaded_name", ship_text::CargoLoadedName},
    {"space_left_name", ship_text::SpaceLeftName},
    {"speed_setting_name", ship_text::SpeedSettingName},
    {"economy_setting_name", ship_text::EconomySettingName},
    {"combat_empty_name", ship_text::CombatEmptyName},
    {"combat_full_name", ship_text::CombatFullName},
    {"combat_dynamic_name", ship_text::CombatDynamicName},
    {"speed_empty_name", ship_text::SpeedEmptyName},
    {"fuel_empty_name", ship_text::FuelEmptyName},
    {"speed_full_name", ship_text::SpeedFullName},
    {"fuel_full_name", ship_text::FuelFullName},
    {"speed_dynamic_name", ship_text::SpeedDynamicName},
    {"fuel_dynamic_name", ship_text::FuelDynamicName},
    {"system_mode_name", ship_text::SystemModeName},
    {"interstar_mode_name", ship_text::InterstarModeName},
    {"hyper_mode_name", ship_text::HyperModeName},
    {"system_mode_tip", ship_text::SystemModeTip},
    {"interstar_mode_tip", ship_text::InterstarModeTip},
    {"hyper_mode_tip", ship_text::HyperModeTip},
    {"current_value_tip", ship_text::CurrentValueTip},
};

// The array takes its size from its rows, so a new region needs just one more line. Each row
// spells out WindowRegionTexts because std::array can't deduce its element type from bare braces.
constexpr std::array Regions{
    WindowRegionTexts{"selection", SelectionTexts},
    WindowRegionTexts{"tree", TreeTexts},
    WindowRegionTexts{"info", InfoTexts},
    WindowRegionTexts{"ship", ShipTexts},
};

} // namespace

// Returns a view and copies nothing. The spans and strings behind it live as long as the program,
// so a caller may keep them.
std::span<const WindowRegionTexts> window_texts() {
    return Regions;
}

} // namespace kvz
