/*
 * Holds each fixed text once as a named constant and pairs it with a string key in one of two
 * constexpr arrays, one for the comparison and one for the auto-fitter. Code can use a constant
 * directly, or walk an array to get keys and texts together. Nothing here fills in the %1, %2
 * places; that is left to whoever uses the text. A new text needs both its constant and a row in
 * the array, since the compiler does not notice a constant that has no row.
 */
#pragma once
// The fixed texts of the comparison and of the auto-fitter: their captions, column heads, button
// texts, the names a screen reader reads and the auto-fitter's states. kvarzon-cli's "texts"
// hands them out as the regions "compare" and "autofit"; a text with %1, %2... takes the values
// named beside it.

#include "flows/window_texts.h"

#include <array>

namespace kvz {

namespace compare_text {
// Tab and DifferenceColumn also exist in autofit_text with other wording, so these names need
// their namespace in front wherever both are visible.
inline constexpr const char* Tab = "Сравнение";
inline constexpr const char* ToolsName = "Сравнение и автоподбор";
inline constexpr const char* ProjectA = "Проект A:";
inline constexpr const char* ProjectB = "Проект B:";
inline constexpr const char* ModeCaption = "Режим полёта:";
inline constexpr const char* SavePicture = "Сохранить как PNG";
inline constexpr const char* ValueColumn = "Характеристика";
// The caption fixes the sign of the column: with A at 100 and B at 120 the difference is 20, not
// -20. The sign in the text is a real minus, not a hyphen, so a search for "B - A" does not find
// it.
inline constexpr const char* DifferenceColumn = "B − A";
inline constexpr const char* PartsA = "Комплектация A:";
inline constexpr const char* PartsB = "Комплектация B:";
// The direction is from A to B, so the parts under ToRemove belong to A and those under ToFit to
// B. Exchanging the two projects exchanges these lists as well.
inline constexpr const char* Swap = "Переделка A в B:";
// Ends in a colon because Rebuilt reads as its continuation: "Корпуса различаются: B собирается
// заново".
inline constexpr const char* HullsDiffer = "Корпуса различаются:";
inline constexpr const char* Rebuilt = "B собирается заново";
// A complete statement without a colon, unlike ToRemove and ToFit, which introduce a list.
inline constexpr const char* SameParts = "Комплектация совпадает";
inline constexpr const char* ToRemove = "Снять:";
inline constexpr const char* ToFit = "Установить:";
inline constexpr const char* NoParts = "Отсеки пусты";
inline constexpr const char* OnlyIn = "Только в %1"; // %1: A or B
inline constexpr const char* Better = "Лучше";
inline constexpr const char* Worse = "Хуже";
// The third verdict beside Better and Worse, for a difference that is neither.
inline constexpr const char* Differs = "Иначе";
// %1: the side's letter and design, as "A (Разведчик)".
inline constexpr const char* SpeedCurve = "%1: скорость";
// Takes the same %1 as SpeedCurve, so side B with the design "Разведчик" gives "B (Разведчик):
// расход Г-3". The unit is left to the axis caption.
inline constexpr const char* FuelCurve = "%1: расход Г-3";
inline constexpr const char* CurvesName = "Кривые";
inline constexpr const char* ReadoutName = "Значения под указателем";
inline constexpr const char* CargoAxis = "Груз";
// The units of this caption and of FuelAxis are spelled out again inside Readout, so a change of
// unit has to be made in both places.
inline constexpr const char* SpeedAxis = "Скорость, сл/ч";
inline constexpr const char* FuelAxis = "Расход Г-3, 1пе/сл";
// %1: the side, %2: the cargo, %3: the speed, %4: the Helium-3 use, %5: the combat speed.
inline constexpr const char* Readout =
    "%1: груз %2, скорость %3 сл/ч, расход Г-3 %4 1пе/сл, в бою %5";
// %1 and %2: the designs, %3: the travel mode.
inline constexpr const char* PictureTitle = "%1 — %2, режим: %3";
// Takes the same three values as PictureTitle, but puts the mode in parentheses: the title's
// "режим:" has a colon, which Windows does not allow in a file name. The extension is part of the
// text and has to survive any rewording.
inline constexpr const char* PictureFile = "%1 — %2 (%3).png";
} // namespace compare_text

namespace autofit_text {
inline constexpr const char* Tab = "Автоподбор";
inline constexpr const char* Goal = "Цель:";
// The word in parentheses ties this field to the Front button: a front is drawn between two goals,
// while Find stands beside it for the search of one design.
inline constexpr const char* Second = "Вторая цель (фронт):";
inline constexpr const char* Cargo = "Груз:";
inline constexpr const char* Conditions = "Условия:";
inline constexpr const char* Kinds = "Комплектующие:";
inline constexpr const char* AddCondition = "Добавить условие";
inline constexpr const char* RemoveCondition = "Убрать условие";
inline constexpr const char* Find = "Найти";
inline constexpr const char* Front = "Фронт";
inline constexpr const char* Stop = "Стоп";
inline constexpr const char* Apply = "Применить";
// This and Least are feminine adjectives, so they agree with "Величина" or "скорость" but not with
// a masculine or neuter caption placed beside them.
inline constexpr const char* Most = "наибольшая";
inline constexpr const char* Least = "наименьшая";
// AtLeast and AtMost include the limit itself: with "≥" and 100, a design at exactly 100 meets the
// condition.
inline constexpr const char* AtLeast = "≥";
inline constexpr const char* AtMost = "≤";
inline constexpr const char* QuantityColumn = "Величина";
inline constexpr const char* FoundColumn = "Найдено";
inline constexpr const char* DifferenceColumn = "Разница";
inline constexpr const char* ConditionName = "Условие";
inline constexpr const char* ValueName = "Значение";
// Both goals have a direction, so each direction gets a name of its own; with one shared name, a
// listener could not tell the two controls apart.
inline constexpr const char* GoalDirectionName = "Направление цели";
inline constexpr const char* SecondDirectionName = "Направление второй цели";
inline constexpr const char* ProgressName = "Ход поиска";
inline constexpr const char* ResultName = "Найденный проект";
inline constexpr const char* PartsName = "Комплектация";
inline constexpr const char* FrontName = "Фронт: %1 и %2"; // the two goals' captions
inline constexpr const char* StatusName = "Состояние поиска";
inline constexpr const char* PointName = "Точка фронта";
inline constexpr const char* Searching = "Поиск…";
inline constexpr const char* Found = "Найден лучший проект";
inline constexpr const char* NoneFound = "Нет проекта, что выполнит все условия";
// Stopped is the plain state, while StoppedBest says that the search was ended early but a design
// is there to show. Found, in contrast, claims the best design, so it does not suit a search that
// was cut short.
inline constexpr const char* Stopped = "Остановлено";
inline constexpr const char* StoppedBest = "Остановлено: лучший из найденных";
// The number follows a colon, so the noun need not agree with it: "Точек фронта: 1" and "Точек
// фронта: 5" both read correctly.
inline constexpr const char* FrontPoints = "Точек фронта: %1";
} // namespace autofit_text

// The element type and the size are deduced from the rows, so adding one needs no count to be
// changed, but each row has to be a WindowText. The keys are separate strings from the constants'
// names: renaming a constant leaves its key as it was, while changing a key affects whoever looks
// the text up by it.
inline constexpr std::array CompareTexts{
    WindowText{"tab", compare_text::Tab},
    WindowText{"tools_name", compare_text::ToolsName},
    WindowText{"project_a", compare_text::ProjectA},
    WindowText{"project_b", compare_text::ProjectB},
    WindowText{"mode_caption", compare_text::ModeCaption},
    WindowText{"save_picture", compare_text::SavePicture},
    WindowText{"value_column", compare_text::ValueColumn},
    WindowText{"difference_column", compare_text::DifferenceColumn},
    WindowText{"parts_a", compare_text::PartsA},
    WindowText{"parts_b", compare_text::PartsB},
    WindowText{"swap", compare_text::Swap},
    WindowText{"hulls_differ", compare_text::HullsDiffer},
    WindowText{"rebuilt", compare_text::Rebuilt},
    WindowText{"same_parts", compare_text::SameParts},
    WindowText{"to_remove", compare_text::ToRemove},
    WindowText{"to_fit", compare_text::ToFit},
    WindowText{"no_parts", compare_text::NoParts},
    WindowText{"only_in", compare_text::OnlyIn},
    WindowText{"better", compare_text::Better},
    WindowText{"worse", compare_text::Worse},
    WindowText{"differs", compare_text::Differs},
    WindowText{"speed_curve", compare_text::SpeedCurve},
    WindowText{"fuel_curve", compare_text::FuelCurve},
    WindowText{"curves_name", compare_text::CurvesName},
    WindowText{"readout_name", compare_text::ReadoutName},
    WindowText{"cargo_axis", compare_text::CargoAxis},
    WindowText{"speed_axis", compare_text::SpeedAxis},
    WindowText{"fuel_axis", compare_text::FuelAxis},
    WindowText{"readout", compare_text::Readout},
    WindowText{"picture_title", compare_text::PictureTitle},
    WindowText{"picture_file", compare_text::PictureFile},
};

// The keys "tab" and "difference_column" occur in CompareTexts too, with other texts:
// "difference_column" is "Разница" here and "B − A" there. A key is therefore unique only within
// its own array, and a lookup has to choose the array first.
inline constexpr std::array AutofitTexts{
    WindowText{"tab", autofit_text::Tab},
    WindowText{"goal", autofit_text::Goal},
    WindowText{"second", autofit_text::Second},
    WindowText{"cargo", autofit_text::Cargo},
    WindowText{"conditions", autofit_text::Conditions},
    WindowText{"kinds", autofit_text::Kinds},
    WindowText{"add_condition", autofit_text::AddCondition},
    WindowText{"remove_condition", autofit_text::RemoveCondition},
    WindowText{"find", autofit_text::Find},
    WindowText{"front", autofit_text::Front},
    WindowText{"stop", autofit_text::Stop},
    WindowText{"apply", autofit_text::Apply},
    WindowText{"most", autofit_text::Most},
    WindowText{"least", autofit_text::Least},
    WindowText{"at_least", autofit_text::AtLeast},
    WindowText{"at_most", autofit_text::AtMost},
    WindowText{"quantity_column", autofit_text::QuantityColumn},
    WindowText{"found_column", autofit_text::FoundColumn},
    WindowText{"difference_column", autofit_text::DifferenceColumn},
    WindowText{"condition_name", autofit_text::ConditionName},
    WindowText{"value_name", autofit_text::ValueName},
    WindowText{"goal_direction_name", autofit_text::GoalDirectionName},
    WindowText{"second_direction_name", autofit_text::SecondDirectionName},
    WindowText{"progress_name", autofit_text::ProgressName},
    WindowText{"result_name", autofit_text::ResultName},
    WindowText{"parts_name", autofit_text::PartsName},
    WindowText{"front_name", autofit_text::FrontName},
    WindowText{"status_name", autofit_text::StatusName},
    WindowText{"point_name", autofit_text::PointName},
    WindowText{"searching", autofit_text::Searching},
    WindowText{"found", autofit_text::Found},
    WindowText{"none_found", autofit_text::NoneFound},
    WindowText{"stopped", autofit_text::Stopped},
    WindowText{"stopped_best", autofit_text::StoppedBest},
    WindowText{"front_points", autofit_text::FrontPoints},
};

} // namespace kvz
