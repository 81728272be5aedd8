#pragma once
// The fixed texts of the window's regions: captions, button texts, tooltips and the names a
// screen reader reads. The window builds its regions with them, and kvarzon-cli's "texts" hands
// them to other front ends region by region under the keys of window_texts(), so that every
// front end words the window as the window does. Texts that change (values, levels, the library
// tab's summary, why a kind is greyed) come from the flows that work them out.

#include <span>

namespace kvz {

// The selection column: race, КБ, hull class and level, the hull picture.
namespace selection_text {
inline constexpr const char* RaceCaption = "Расса :";
inline constexpr const char* KbCaption = "КБ :";
inline constexpr const char* HullClassCaption = "Корпус :";
inline constexpr const char* HullLevelCaption = "Уровень корпуса :";
inline constexpr const char* Max = "Макс";
inline constexpr const char* RaceName = "Раса";
inline constexpr const char* HullClassName = "Класс корпуса";
inline constexpr const char* KbLevelName = "Уровень КБ";
inline constexpr const char* HullLevelName = "Уровень корпуса";
inline constexpr const char* KbArrowsName = "Стрелки уровня КБ";
inline constexpr const char* HullArrowsName = "Стрелки уровня корпуса";
inline constexpr const char* KbMaxName = "Максимальный уровень КБ";
inline constexpr const char* HullMaxName = "Максимальный уровень корпуса";
inline constexpr const char* HullPictureName = "Изображение корпуса";
inline constexpr const char* KbTip =
    "Уровень конструкторского бюро: открывает уровни корпусов и комплектующих";
inline constexpr const char* KbMaxTip = "Наибольший уровень КБ";
inline constexpr const char* HullLevelTip =
    "Уровень корпуса: от него зависят масса, грузоподъёмность и число мест";
inline constexpr const char* HullMaxTip = "Наибольший уровень корпуса, доступный при этом КБ";
} // namespace selection_text

// The component tree and its search field.
namespace tree_text {
inline constexpr const char* SearchPlaceholder = "Поиск (Ctrl+F)";
inline constexpr const char* SearchName = "Поиск комплектующих";
inline constexpr const char* SearchTip =
    "Оставляет в списке комплектующие, в названии которых есть набранный текст; Esc очищает поиск";
inline constexpr const char* TreeName = "Комплектующие";
} // namespace tree_text

// The component browser: the picture, the level entry, the two buttons and the panel "Информация
// :".
namespace info_text {
inline constexpr const char* LevelCaption = "Уровень :";
inline constexpr const char* LevelCaptionTip = "Задайте уровень";
inline constexpr const char* InfoButton = "Информация -->";
inline constexpr const char* AddButton = "Добавить в проект ";
inline constexpr const char* PictureName = "Изображение комплектующего";
inline constexpr const char* LevelEntryName = "Уровень добавляемого комплектующего";
inline constexpr const char* LevelEntryTip =
    "Уровень, с которым комплектующее добавляется в проект; Enter добавляет";
inline constexpr const char* InfoTip = "Показать характеристики на введённом уровне";
inline constexpr const char* AddTip = "Добавить выбранное комплектующее в проект (Enter)";
inline constexpr const char* PanelCaption = "Информация :";
inline constexpr const char* Max = "Макс";
inline constexpr const char* Min = "Мин";
inline constexpr const char* LevelName = "Уровень в панели информации";
inline constexpr const char* ArrowsName = "Стрелки уровня в панели информации";
inline constexpr const char* ArrowsTip = "Соседний уровень, который есть у комплектующего";
inline constexpr const char* MaxName = "Максимальный уровень комплектующего";
inline constexpr const char* MaxTip = "Наибольший уровень комплектующего при этом КБ";
inline constexpr const char* MinName = "Минимальный уровень комплектующего";
inline constexpr const char* MinTip = "Наименьший уровень, который есть у комплектующего";
inline constexpr const char* Hint = "Выберите комплектующее в списке слева";
} // namespace info_text

// The ship panel: the summary lines, the speed and economy settings, the tabs "Статика" and
// "Динамика" with the cargo bar. A value field of a speed table is named by its row's name and its
// travel mode's ("Максимальная скорость, системная"); "%1" in current_value_tip stands for the
// value shown.
namespace ship_text {
inline constexpr const char* MassCapacity = "Масса / Грузоподъёмность :";
inline constexpr const char* AttackSurvivability = "Атака / Живучесть :";
inline constexpr const char* Power = "Мощность: системная/межзвёздная/гипер :";
inline constexpr const char* HeliumUse = "Расход Г-3: системная/межзвёздная/гипер :";
inline constexpr const char* Combat = "В бою (макс/мин):";
inline constexpr const char* CombatTip = "Скорость в бою, при пустом/полном трюме";
inline constexpr const char* CombatSeparator = "/ ";
inline constexpr const char* Cabins = "Жилые отсеки:";
inline constexpr const char* StaticTab = "Статика";
inline constexpr const char* DynamicTab = "Динамика";
inline constexpr const char* SpeedSetting = "Скорость:";
inline constexpr const char* EconomySetting = "Экономия:";
inline constexpr const char* SpeedBarName = "Скорость";
inline constexpr const char* SpeedBarTip = "Прибавка командира к скорости: от 0 до 150 %, шаг 5 "
                                           "%.\nМеняет скорости на вкладке «Динамика».";
inline constexpr const char* EconomyBarName = "Экономия";
inline constexpr const char* EconomyBarTip =
    "Экономия Гелия-3 командиром: от 0 до 90 %, шаг 3 %.\nСнижает расход на вкладке «Динамика».";
inline constexpr const char* SpeedEmpty = "Макс. скорость (сл/ч): системная/межзвёздная/гипер :";
inline constexpr const char* FuelEmpty = "Расход Г-3 (1пе/сл, при пустом трюме):";
inline constexpr const char* SpeedFull = "Мин. скорость (сл/ч): системная/межзвёздная/гипер   :";
inline constexpr const char* FuelFull = "Расход Г-3 (1пе/сл, при полном трюме):";
inline constexpr const char* SpeedDynamic = "Скорость (сл/ч): системная/межзвёздная/гипер :";
inline constexpr const char* FuelDynamic = "Расход Г-3 (1пе/сл):";
inline constexpr const char* CombatDynamic = "Скорость в бою :";
inline constexpr const char* CombatDynamicTip = "Масса топлива(Г-3) на скорость в бою не влияет.";
inline constexpr const char* CargoLoaded = "Загружено:        ";
inline constexpr const char* SpaceLeft = "Места осталось:";
inline constexpr const char* CargoBarName = "Груз";
inline constexpr const char* CargoBarTip =
    "Груз в трюме: от 0 до свободной грузоподъёмности, шаг 1, страница 50.\nМеняет скорости и "
    "расход на этой вкладке.";
inline constexpr const char* MassCapacityName = "Масса / Грузоподъёмность";
inline constexpr const char* AttackSurvivabilityName = "Атака / Живучесть";
inline constexpr const char* CabinsName = "Жилые отсеки";
inline constexpr const char* PowerName = "Мощность: системная / межзвёздная / гипер";
inline constexpr const char* HeliumUseName = "Расход Гелия-3: системная / межзвёздная / гипер";
inline constexpr const char* CargoLoadedName = "Загружено";
inline constexpr const char* SpaceLeftName = "Места осталось";
inline constexpr const char* SpeedSettingName = "Настройка скорости, процентов";
inline constexpr const char* EconomySettingName = "Настройка экономии, процентов";
inline constexpr const char* CombatEmptyName = "Скорость в бою, пустой трюм";
inline constexpr const char* CombatFullName = "Скорость в бою, полный трюм";
inline constexpr const char* CombatDynamicName = "Скорость в бою с грузом и командиром";
inline constexpr const char* SpeedEmptyName = "Максимальная скорость";
inline constexpr const char* FuelEmptyName = "Расход Гелия-3 при пустом трюме";
inline constexpr const char* SpeedFullName = "Минимальная скорость";
inline constexpr const char* FuelFullName = "Расход Гелия-3 при полном трюме";
inline constexpr const char* SpeedDynamicName = "Скорость с грузом и командиром";
inline constexpr const char* FuelDynamicName = "Расход Гелия-3 с грузом и командиром";
inline constexpr const char* SystemModeName = ", системная";
inline constexpr const char* InterstarModeName = ", межзвёздная";
inline constexpr const char* HyperModeName = ", гипер";
inline constexpr const char* SystemModeTip = "Системный полёт: внутри звёздной системы";
inline constexpr const char* InterstarModeTip = "Межзвёздный полёт: между системами";
inline constexpr const char* HyperModeTip = "Гиперполёт: через гиперпространство";
inline constexpr const char* CurrentValueTip = "Сейчас: %1";
} // namespace ship_text

struct WindowText {
    const char* key;
    const char* text;
};

struct WindowRegionTexts {
    const char* region;
    std::span<const WindowText> texts;
};

// Every region's texts, the regions in the order above.
std::span<const WindowRegionTexts> window_texts();

} // namespace kvz
