#pragma once
// What each undo step is called: the action and, where there is one, what it acted on
// (step_label), as the menu shows it after "Отменить: " and "Повторить: ". The window and the
// command line name the same action alike. Every name is taken before its action runs, so a
// removal names the row it removes and a rename the name it replaces.

#include "flows/history.h"
#include "model/ship.h"

#include <string>
#include <string_view>

namespace kvz {

struct Session;

inline constexpr std::string_view StepRace = "выбор расы";
inline constexpr std::string_view StepKbLevel = "уровень КБ";
inline constexpr std::string_view StepHullClass = "выбор корпуса";
inline constexpr std::string_view StepHullLevel = "уровень корпуса";
inline constexpr std::string_view StepCargo = "груз";
inline constexpr std::string_view StepSpeed = "настройка скорости";
inline constexpr std::string_view StepEconomy = "настройка экономии";
inline constexpr std::string_view StepOpenLibrary = "загрузка проектов из файла";
inline constexpr std::string_view StepPaste = "вставка кода проекта";
inline constexpr std::string_view StepAutofit = "автоподбор";
// The library tab's actions on the selected project.
inline constexpr std::string_view StepReplaceProject = "замена проекта";
inline constexpr std::string_view StepRenameProject = "переименование проекта";
inline constexpr std::string_view StepDeleteProject = "удаление проекта";
inline constexpr std::string_view StepLoadProject = "загрузка проекта";

// "добавление «Ионный двигатель (ур.6)»": component id at level, as its list row reads ("Добавить
// в проект " names its step with add_step_label).
std::string fit_step_label(int id, int level);
// "удаление «...»": the selected row of compartment 1..4.
std::string removal_step_label(const Session& session, CompartmentKind compartment);
// "сохранение проекта «...»": the name field.
std::string save_project_label(const Session& session);
// An action of the library tab on the selected project: "замена проекта «Разведчик»".
std::string project_step_label(const Session& session, std::string_view action);

// The items of the menu "Правка": "Отменить: добавление «...»", or "Отменить" while there is
// nothing to take back; likewise "Повторить".
std::string undo_item_text(const History& history);
std::string redo_item_text(const History& history);

} // namespace kvz
