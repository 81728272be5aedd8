/*
 * Composes the ship's text report in memory and writes it to a file. compose_report first collects
 * the component lines into the model's tables, then takes a snapshot, turns it into the panel's
 * texts and joins both under fixed labels. Numbers are therefore copied or cut from panel texts,
 * not formatted again. write_report converts the finished UTF-8 text and only then replaces the
 * file.
 */
#include "model/report.h"

#include "model/cp1251.h"
#include "model/model.h"
#include "model/panel_text.h"

#include <type_traits>

namespace kvz {
namespace {

constexpr const char* EntryPrefixes[CompartmentCount] = {"Двигатель ", "Оружие ", "Броня ",
                                                         "Модуль "};

// The race as the report's race line names it, by the race's index; nothing for any other.
std::string_view race_word(Race race) {
    // Switching on the integer lets a value outside the four races reach the default. The words
    // carry their own comma and space because the bonus label follows on the same line.
    switch (static_cast<int>(race)) {
    case 0:
        return "Гуманойд, ";
    case 1:
        return "Плазмойд, ";
    case 2:
        return "Силикойд, ";
    case 3:
        return "Инсектойд, ";
    default:
        return {};
    }
}

constexpr std::string_view PlusRule = "++++++++++++++++++++++++++++++++++++++++";
constexpr std::string_view MinusRule = "---------------------------------------";
constexpr std::string_view LineEnd = "\r\n";

// Writes the three travel-mode values from first, shortened and joined by " / ", then ";".
void append_modes(ReportText& out, const PanelTexts& texts, PanelControl first) {
    // first must be the first of three adjacent controls, as write_modes filled them.
    for (int m = 0; m < TravelModeCount; ++m) {
        if (m > 0) {
            out.append(" / ");
        }
        out.append(
            shorten_value(texts.texts[static_cast<int>(first) + m].view(), ReportValue::TravelValue)
                .view());
    }
    out.append(';');
    out.append(LineEnd);
}

// One body serves both report_table overloads. The double parentheses make decltype keep the
// constness of lines, so a const ReportLines yields spans of const lines; with single ones the
// const overload would not compile. Spans are returned because the tables differ in size. Any
// number other than 1 to 3 gets the node table.
template <class Lines> auto table_of(Lines& lines, CompartmentKind compartment) {
    using Line = std::remove_reference_t<decltype((lines.hull_name))>;
    switch (compartment) {
    case 1:
        return std::span<Line>(lines.engine_lines);
    case 2:
        return std::span<Line>(lines.weapon_lines);
    case 3:
        return std::span<Line>(lines.armour_lines);
    default:
        return std::span<Line>(lines.node_lines);
    }
}

} // namespace

std::span<ReportLine> report_table(ReportLines& lines, CompartmentKind compartment) {
    return table_of(lines, compartment);
}

std::span<const ReportLine> report_table(const ReportLines& lines, CompartmentKind compartment) {
    return table_of(lines, compartment);
}

// build_report_lines looks for empty slots, so lines left from an earlier report would stay in
// place and push new ones out.
void clear_report_lines(ReportLines& lines) {
    lines.hull_name.clear();
    for (int c = 1; c <= CompartmentCount; ++c) {
        for (ReportLine& line : report_table(lines, c)) {
            line.clear();
        }
    }
}

void build_report_lines(Model& model) {
    ReportLines& lines = model.report;
    clear_report_lines(lines);

    for (const HullClass& cls : model.catalogue.hull_classes) {
        if (cls.id == model.ship.hull_class) {
            // A class without a name, or no matching class, leaves the hull name empty.
            if (cls.name != nullptr) {
                lines.hull_name.assign(cls.name);
            }
            break;
        }
    }

    for (int i = 0; i < FittedEntryCount; ++i) {
        const FittedComponent& entry = model.fitted.entries[i];
        if (entry.kind_id == -1) {
            continue;
        }
        // Entries lie in equal blocks, one per compartment. Index EntriesPerCompartment + 1 gives
        // compartment 2 and, below, place number 2. Free entries count towards the number, so
        // places 1 and 3 in use are numbered 1 and 3 though their lines are adjacent.
        CompartmentKind compartment = i / EntriesPerCompartment + 1;
        ReportLine line(EntryPrefixes[compartment - 1]);
        line.append(format_int(i % EntriesPerCompartment + 1).view());
        line.append(": ");
        const ComponentKind* kind = find_kind(model.catalogue, entry.kind_id);
        // An unknown or unnamed kind still takes a line, holding just the prefix, the number and
        // the colon.
        if (kind != nullptr && kind->name != nullptr) {
            line.append(kind->name);
            line.append(" (ур. ");
            line.append(format_int(entry.level).view());
            line.append(");");
        }
        // Taking the first empty slot keeps the used lines together at the front, which
        // compose_report relies on.
        for (ReportLine& slot : report_table(lines, compartment)) {
            if (slot.empty()) {
                slot = line;
                break;
            }
        }
    }
}

// Splits at "E", cuts the front part and puts the exponent back. Without an "E", find returns
// npos, so the whole text counts as digits.
NumberText shorten_value(std::string_view shown, ReportValue kind) {
    std::size_t e = shown.find('E');
    std::string_view digits = shown.substr(0, e);
    std::string_view exponent = e == std::string_view::npos ? std::string_view() : shown.substr(e);

    // A combat speed of "12,3456" becomes "12,3".
    std::size_t keep = 4;
    if (kind == ReportValue::TravelValue) {
        // Small values such as "0,0125" stay whole, since a cut could remove their significant
        // digits.
        if (!digits.empty() && digits[0] == '0') {
            keep = digits.size();
        } else {
            keep = 7;
            // p is a position counted from 1. In "12,3456789" the comma is at p = 3, so 5
            // characters remain: "12,34". With a point instead, no comma is found and 7 remain:
            // "12.3456". A text shorter than keep is left whole by substr.
            for (std::size_t p = 2; p <= 4; ++p) {
                if (p <= digits.size() && digits[p - 1] == ',') {
                    keep = p + 2;
                    break;
                }
            }
        }
    }
    NumberText text(digits.substr(0, keep));
    text.append(exponent);
    return text;
}

void compose_report(Model& model, char decimal_point, ReportText& out) {
    build_report_lines(model);
    // take_snapshot does not set the speed and economy settings; the braces give them a defined
    // value for panel_texts, and the report prints neither.
    ShipState snapshot{};
    take_snapshot(model, snapshot);
    PanelTexts texts;
    panel_texts(snapshot, decimal_point, texts);
    // The views point into the local texts, so they are appended to out before this function
    // returns.
    auto shown = [&](PanelControl c) { return texts[c].view(); };
    using enum PanelControl;

    out.clear();
    out.append(model.report.hull_name.view());
    out.append(" (ур. ");
    out.append(shown(StaticText11));
    out.append(");");
    out.append(LineEnd);

    out.append(PlusRule);
    out.append(LineEnd);
    for (int c = 1; c <= CompartmentCount; ++c) {
        // The used lines are at the front of the table, so the first empty one ends the
        // compartment.
        for (const ReportLine& line : report_table(model.report, c)) {
            if (line.empty()) {
                break;
            }
            out.append(line.view());
            out.append(LineEnd);
        }
    }
    out.append(PlusRule);
    out.append(LineEnd);

    out.append("Раса: ");
    out.append(race_word(snapshot.race));
    out.append("Бонус КБ : ");
    out.append(shown(StaticText7));
    out.append(';');
    out.append(LineEnd);

    // For values printed exactly as the panel shows them; the speeds and travel uses go through
    // shorten_value instead.
    auto labelled = [&](std::string_view label, PanelControl c) {
        out.append(label);
        out.append(shown(c));
        out.append(';');
        out.append(LineEnd);
    };
    labelled("Масса/Грузоподъёмность : ", StaticText18);
    labelled("Атака/Живучесть : ", StaticText19);
    labelled("Мощность: системная/межзвёздная/гипер : ", StaticText20);
    labelled("Расход Г-3: системная/межзвёздная/гипер : ", StaticText21);

    out.append("Скорость в бою (при пустом/полном трюме) : ");
    // Both combat speeds are static values, with an empty and a full hold; the current cargo plays
    // no part in the report.
    out.append(shorten_value(shown(Edit1), ReportValue::CombatSpeed).view());
    out.append(" / ");
    out.append(shorten_value(shown(Edit15), ReportValue::CombatSpeed).view());
    out.append(';');
    out.append(LineEnd);

    labelled("Жил. отсеки (каюты) : ", StaticText27);
    out.append(MinusRule);
    out.append(LineEnd);

    // The maximum speeds are those with an empty hold, the minimum ones below those with a full
    // hold.
    out.append("Макс. скорость (сл/ч): системная/межзвёздная/гипер : ");
    append_modes(out, texts, Edit3);
    out.append("Расход Г-3 (1пе/сл, при пустом трюме): ");
    append_modes(out, texts, Edit6);
    out.append("Мин. скорость (сл/ч): системная/межзвёздная/гипер : ");
    append_modes(out, texts, Edit9);
    out.append("Расход Г-3 (1пе/сл, при полном трюме) : ");
    append_modes(out, texts, Edit12);
}

FileStatus write_report(Model& model, const char* path, char decimal_point) {
    ReportText text;
    compose_report(model, decimal_point, text);
    // The whole text is converted before the file is touched, so a character without a
    // Windows-1251 form leaves the old file as it was.
    std::optional<std::string> bytes = to_cp1251(text.view());
    if (!bytes) {
        // Every text of the report has a Windows-1251 form; this guards the invariant only.
        return FileStatus::CannotWrite;
    }
    return write_file_atomically(path, bytes->data(), bytes->size());
}

} // namespace kvz
