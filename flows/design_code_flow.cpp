/*
 * Writes a design as a text code and rebuilds a design from such a code. Both copy functions
 * choose the records and settings to encode and end in show_code. A paste passes through stages:
 * the text is decoded, its hull and settings are checked, its parts are fitted one by one on a
 * copy of the model, and the user is asked if something would be replaced. Only after the last of
 * these does the session change, so a refusal at any stage leaves the current design as it was.
 */
#include "flows/design_code_flow.h"

#include "flows/compare.h"
#include "flows/editing.h"
#include "flows/redraw.h"
#include "flows/session.h"
#include "model/catalogue.h"
#include "model/cp1251.h"
#include "model/design_code.h"
#include "model/fitting.h"
#include "model/library.h"
#include "model/performance.h"

#include <array>
#include <memory>
#include <vector>

namespace kvz {

namespace {

constexpr const char* ReplaceQuestion =
    "Текущий проект будет заменён проектом из кода.\n Продолжить?";
constexpr const char* Refused = "Код проекта не принят: ";

// Gives the message for a failed read. Read is not a failure, so it falls through to the empty
// text; paste_design_code asks only for the other results.
const char* read_message(CodeRead read) {
    switch (read) {
    case CodeRead::NoCode:
        return "В тексте нет кода проекта";
    case CodeRead::LaterVersion:
        return "Код проекта записан более новой версией программы, эта версия его не читает";
    case CodeRead::CutShort:
        return "Код проекта обрезан: скопируйте его целиком";
    case CodeRead::Damaged:
        return "Код проекта повреждён";
    case CodeRead::BadName:
        return "Код проекта повреждён: в названии проекта недопустимый знак";
    case CodeRead::Read:
        break;
    }
    return "";
}

// code is assigned only after the writing succeeded, so on a refusal the caller's string keeps its
// contents.
bool show_code(Session& session, const DesignCode& design, std::string& code) {
    DesignCodeText text;
    if (!write_design_code(design, text)) {
        session.dialogs.message("Проект содержит значения вне пределов игры, его код не "
                                "может быть составлен",
                                CaptionError);
        return false;
    }
    code = std::string(text.view());
    return true;
}

// The selection and the settings of a code against the catalogue and the bars' ranges; empty
// when they hold. Every race the code's two bits can name exists, so no code meets the race's
// refusal.
std::string selection_refusal(const Catalogue& catalogue, const DesignCode& code) {
    const std::string prefix = Refused;
    switch (
        selection_fault(catalogue, code.race, code.kb_level, code.hull_class, code.hull_level)) {
    case SelectionFault::None:
        break;
    case SelectionFault::Race:
        return prefix + "расы " + std::to_string(code.race) + " нет";
    case SelectionFault::KbLevel:
        return prefix + "уровня КБ " + std::to_string(code.kb_level) + " нет";
    case SelectionFault::HullClass:
        return prefix + "корпуса " + std::to_string(code.hull_class) + " нет";
    // The class is looked up again for its name and dereferenced unchecked; this relies on
    // selection_fault reporting a wrong level only for a class the catalogue has.
    case SelectionFault::HullLevel:
        return prefix + "у корпуса \"" + find_hull_class(catalogue, code.hull_class)->name +
               "\" нет уровня " + std::to_string(code.hull_level);
    }
    // The maximum itself is accepted; only a setting above it is refused.
    if (code.speed_percent > MaxSpeedSetting) {
        return prefix + "скорость " + std::to_string(code.speed_percent) + " выше " +
               std::to_string(MaxSpeedSetting);
    }
    if (code.economy_percent > MaxEconomySetting) {
        return prefix + "экономия " + std::to_string(code.economy_percent) + " выше " +
               std::to_string(MaxEconomySetting);
    }
    return {};
}

// An empty refusal means success. caption is a view, so whatever it refers to must outlive this
// struct.
struct Rebuilt {
    std::string refusal;
    std::string_view caption = CaptionError;
};

// The design of a code built on scratch: the hull selected, then every component fitted as the
// add button fits it, each compartment in list order. The extra nodes go first: a level-1
// loading module adds the carrying capacity that parts of any compartment may need, and every
// other part only takes capacity, so whether they fit does not depend on their order. Nor does
// any total: each compartment's own order is kept. rows gets the compartment lists' texts.
Rebuilt rebuild(Model& scratch, const DesignCode& code,
                std::array<std::vector<std::string>, CompartmentCount>& rows) {
    // The hull comes first because the parts below are checked against the scratch ship. Their
    // positions are counted from 0, which relies on the compartments being empty after this call.
    select_hull(scratch, static_cast<Race>(code.race), code.kb_level, code.hull_class,
                code.hull_level);
    std::array<FitPart, FittedEntryCount> order;
    std::size_t count = 0;
    // Two passes over the components: the first takes the extra nodes, the second the rest, each
    // keeping the code's order. Weapon W1, node N1, weapon W2 become N1, W1, W2. order has
    // FittedEntryCount places, so component_count must not exceed that.
    for (const bool nodes : {true, false}) {
        for (int i = 0; i < code.component_count; ++i) {
            const FitPart& part = code.components[static_cast<std::size_t>(i)];
            const bool node = compartment_of(part.kind_id) == NodeCompartment;
            if (node == nodes) {
                order[count++] = part;
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        const FitPart& part = order[i];
        // Each part is checked against the ship with the earlier parts already fitted. The check
        // must also come before rows is indexed, since an unknown kind has to be refused before
        // its compartment is used as an index.
        const AddCheck check = check_add(scratch, part.kind_id, part.level);
        switch (check.refusal) {
        case AddCheck::Refusal::None:
            break;
        case AddCheck::Refusal::NoKind:
            return {std::string(Refused) + "комплектующего с номером " +
                    std::to_string(part.kind_id) + " (ур." + std::to_string(part.level) + ") нет"};
        case AddCheck::Refusal::NoLevel:
        case AddCheck::Refusal::Rules:
            return {std::string(Refused) + "не удалось добавить \"" +
                        fitted_row_text(part.kind_id, part.level) + "\".\n" +
                        std::string(check.message),
                    check.caption};
        }
        std::vector<std::string>& list =
            rows[static_cast<std::size_t>(compartment_of(part.kind_id) - 1)];
        list.push_back(fitted_row_text(part.kind_id, part.level));
        // The row was just added, so its index is the size less one: the first part of a
        // compartment goes to position 0, the third to position 2. This keeps list rows and fitted
        // entries in step.
        fit_component(scratch, part.kind_id, part.level, static_cast<int>(list.size()) - 1);
    }
    return {};
}

} // namespace

bool copy_design_code(Session& session, std::string& code) {
    return show_code(session, design_of(session.model.ship, session.model.fitted), code);
}

// The row is looked up before the damage test, so a row without a project gets its own message and
// slot is not null below.
bool copy_project_code(Session& session, int row, std::string& code) {
    const ProjectSlot* slot = find_project(session.model, row);
    if (slot == nullptr) {
        session.dialogs.message("Выберите проект", CaptionError);
        return false;
    }
    if (project_damaged(session.model, row)) {
        session.dialogs.message("Проект повреждён, его код не может быть составлен", CaptionError);
        return false;
    }
    // A project stored with a commander brings its own speed and economy. One stored without takes
    // those of the design being edited: if that has speed 2 and economy 1, the code carries 2 and
    // 1.
    const ShipState& settings = slot->with_commander != 0 ? slot->ship : session.model.ship;
    return show_code(session, design_of(*slot, settings.speed_percent, settings.economy_percent),
                     code);
}

// Every refusal returns a default outcome; a success carries true and the project's name.
PasteOutcome paste_design_code(Session& session, std::string_view text) {
    DesignCode code;
    const CodeRead read = read_design_code(text, code);
    if (read != CodeRead::Read) {
        session.dialogs.message(read_message(read), CaptionError);
        return {};
    }
    if (const std::string refusal = selection_refusal(session.model.catalogue, code);
        !refusal.empty()) {
        session.dialogs.message(refusal, CaptionError);
        return {};
    }
    // The parts are fitted on this copy, so a code refused halfway through leaves nothing behind
    // in the session. It lives on the heap, which keeps a whole Model off the stack.
    auto scratch = std::make_unique<Model>(session.model);
    std::array<std::vector<std::string>, CompartmentCount> rows;
    if (const Rebuilt rebuilt = rebuild(*scratch, code, rows); !rebuilt.refusal.empty()) {
        session.dialogs.message(rebuilt.refusal, rebuilt.caption);
        return {};
    }
    // The question comes after the rebuild, so the user is never asked about a code that would
    // then be refused. With no fitted rows it is skipped.
    if (fitted_row_count(session) > 0 &&
        !session.dialogs.confirm(ReplaceQuestion, CaptionAttention)) {
        return {};
    }

    Model& model = session.model;
    // Only the ship records are taken over from the copy; the rest of the session's model stays in
    // place.
    put_design(model, current_design(*scratch));
    for (int c = 0; c < CompartmentCount; ++c) {
        ListView& list = session.lists[static_cast<std::size_t>(c)];
        list.rows = std::move(rows[static_cast<std::size_t>(c)]);
        // An old selection would point at a row of the replaced list.
        list.selected = -1;
    }
    // The settings follow put_design because it overwrites the ship records, and with them any
    // setting applied earlier. The sliders get the same numbers so that they agree with the model,
    // and the redraw comes once records, lists and sliders are all new.
    apply_speed_setting(model, code.speed_percent);
    apply_economy_setting(model, code.economy_percent);
    session.sliders.speed_setting = code.speed_percent;
    session.sliders.economy_setting = code.economy_percent;
    ShouInfoPro(session, true);

    // The name is stored in the code as CP1251 bytes and is converted before it goes to both the
    // outcome and the library's name field.
    PasteOutcome outcome{true, from_cp1251(code.name_bytes())};
    session.library.name_field = outcome.name;
    return outcome;
}

} // namespace kvz
