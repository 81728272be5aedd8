/*
 * Runs the comparison and auto-fitter commands from their raw words. The commands that take words
 * parse them first, then call the flow, then write its view as JSON. A line whose words are wrong
 * sets malformed and gets the usage text; a well-formed line that the flow turns down gets an
 * answer without that flag. Nothing here sets malformed back to false, so the caller has to clear
 * it beforehand. Only apply_command is meant to change the design; the others describe it.
 */
#include "cli/tool_commands.h"

#include "cli/answers.h"
#include "cli/command.h"
#include "cli/json.h"
#include "flows/autofit.h"
#include "flows/autofit_view.h"
#include "flows/compare_view.h"
#include "flows/component_tree.h"
#include "model/catalogue.h"
#include "model/fitting.h"

#include <array>
#include <optional>

namespace kvz::cli {
namespace {

constexpr std::string_view CompareViewUsage =
    "compare-view: ожидаются режим 0..2 и два выбора: 0 текущий проект, N проект в строке N-1";
constexpr std::string_view AutofitViewUsage =
    "autofit-view: ожидаются груз и пары номер комплектующего, уровень";
constexpr std::string_view ApplyUsage = "apply: ожидаются пары номер комплектующего, уровень";

// Appends to out without clearing it, and on failure leaves the numbers read so far: "3 x 5"
// returns false with 3 in out. Callers use the numbers only after true. With no words from `from`
// on, it returns true and adds nothing.
bool whole_numbers(const std::vector<std::string_view>& words, std::size_t from,
                   std::vector<int>& out) {
    for (std::size_t i = from; i < words.size(); ++i) {
        const auto value = parse_int(words[i]);
        if (!value) {
            return false;
        }
        out.push_back(*value);
    }
    return true;
}

// Pairs of a kind and a level from the words from `from` on; false for an odd count or a word
// that is no whole number.
bool parts_of(const std::vector<std::string_view>& words, std::size_t from,
              std::vector<FitPart>& parts) {
    std::vector<int> numbers;
    // The size is compared first because the subtraction is unsigned and would wrap round. For
    // from = 1, "100 7 2 9 1" leaves four words and makes two pairs, while "100 7 2 9" leaves
    // three and is refused. No words left is an even count, so an empty list of parts is accepted.
    if (words.size() < from || (words.size() - from) % 2 != 0 ||
        !whole_numbers(words, from, numbers)) {
        return false;
    }
    // The even count tested above guarantees that numbers[i + 1] exists: 7 2 9 1 becomes {7, 2}
    // and {9, 1}.
    for (std::size_t i = 0; i < numbers.size(); i += 2) {
        parts.push_back({numbers[i], numbers[i + 1]});
    }
    return true;
}

// Shared by compare-view and autofit-view, so both use the same words. The return after the switch
// answers for a value outside the enumeration.
const char* verdict_name(Verdict verdict) {
    switch (verdict) {
    case Verdict::Same:
        return "same";
    case Verdict::Better:
        return "better";
    case Verdict::Worse:
        return "worse";
    case Verdict::Differs:
        return "differs";
    }
    return "differs";
}

} // namespace

std::string compare_view_command(Session& session, const ScriptDialogs& dialogs,
                                 const std::vector<std::string_view>& words, bool& malformed) {
    std::vector<int> n;
    // The order of the tests matters: three words that all parse guarantee that n[0] exists before
    // its range is tested, and the range is tested before the cast to TravelMode below.
    if (words.size() != 3 || !whole_numbers(words, 0, n) || n[0] < SystemMode || n[0] > HyperMode) {
        malformed = true;
        return json_error(CompareViewUsage);
    }
    CompareView view;
    view.mode = static_cast<TravelMode>(n[0]);
    // The comparison has to open before designs can be picked in it; if it does not, the pick is
    // skipped. Either failure is answered with the dialog's message and leaves malformed alone,
    // since the words themselves were good.
    if (!open_comparison(session, view, 0) || !pick_designs(session, view, n[1], n[2])) {
        return json_error(dialogs.last_message);
    }
    JsonLine json;
    json.begin_object();
    values_array(json, "choices", view.choices);
    // The names are looked up by the choices the view holds after the pick, not by the numbers
    // typed.
    const std::array<std::string, 2> names{view.choices[static_cast<std::size_t>(view.choice_a)],
                                           view.choices[static_cast<std::size_t>(view.choice_b)]};
    values_array(json, "names", names);
    json.key("rows").begin_array();
    for (const CompareRow& row : view.rows) {
        json.begin_object()
            .key("caption")
            .value(row.caption)
            .key("a")
            .value(row.a)
            .key("b")
            .value(row.b)
            .key("difference")
            .value(row.difference)
            .key("verdict")
            .value(verdict_name(row.verdict))
            .end_object();
    }
    json.end_array().key("parts").begin_array();
    // One inner array for each side, written even when that side has no parts, so a side is known
    // by its position.
    for (const std::vector<PartLine>& side : view.parts) {
        json.begin_array();
        for (const PartLine& line : side) {
            json.begin_object()
                .key("list")
                .value(compartment_list_name(line.compartment))
                .key("compartment")
                .value(compartment_caption(line.compartment))
                .key("text")
                .value(line.text)
                .key("only_here")
                .value(line.only_here)
                .end_object();
        }
        json.end_array();
    }
    json.end_array().key("same_hull").value(view.comparison.same_hull);
    values_array(json, "to_remove", view.to_remove);
    values_array(json, "to_fit", view.to_fit);
    json.key("mode").value(travel_mode_name(view.mode));
    // The "mode" above comes from the same travel_mode_name, so a front end can find the current
    // mode in this list by comparing texts.
    const std::array<const char*, TravelModeCount> modes{
        travel_mode_name(SystemMode), travel_mode_name(InterstarMode), travel_mode_name(HyperMode)};
    values_array(json, "modes", modes);
    // Where the chart marks each design's loaded cargo: its values on the tab "Динамика".
    json.key("marks").begin_array();
    // Goes through pointers so that neither design is copied; the first mark is always design a,
    // the second design b.
    for (const Design* design : {&view.comparison.a, &view.comparison.b}) {
        const ShipState& ship = design->ship;
        // Speed and fuel are taken for the view's travel mode, while the combat speed is one value
        // whatever the mode.
        json.begin_object()
            .key("cargo")
            .value(static_cast<int>(ship.cargo_load))
            .key("speed")
            .value(ship.speed_dynamic[view.mode])
            .key("fuel")
            .value(ship.fuel_dynamic[view.mode])
            .key("combat")
            .value(ship.combat_speed)
            .end_object();
    }
    json.end_array();
    json.key("curves").begin_array();
    for (const CargoCurve& curve : view.curves) {
        curve_object(json, curve);
    }
    json.end_array();
    return json.end_object().text();
}

std::string autofit_form_command(const Model& model) {
    JsonLine json;
    json.begin_object().key("quantities").begin_array();
    // Walks the quantities by number, which needs the enumeration to run from 0 without gaps.
    for (int i = 0; i < QuantityCount; ++i) {
        const auto q = static_cast<Quantity>(i);
        json.begin_object()
            .key("name")
            .value(quantity_name(q))
            .key("caption")
            .value(quantity_caption(q))
            .key("integer")
            .value(quantity_is_integer(q))
            .key("lower_is_better")
            .value(quantity_lower_is_better(q))
            .end_object();
    }
    json.end_array().key("kinds").begin_array();
    for (const ComponentKind& kind : model.catalogue.kinds) {
        const char* caption = tree_caption(kind.id);
        // Leaves out an entry whose id is -1, a kind that belongs to no compartment (0, as
        // compartments count from 1) and a kind the tree has no caption for. The last test also
        // keeps a null caption from reaching the JSON.
        if (kind.id == -1 || compartment_of(kind.id) == 0 || caption == nullptr) {
            continue;
        }
        json.begin_object()
            .key("id")
            .value(static_cast<int>(kind.id))
            .key("caption")
            .value(caption)
            .end_object();
    }
    json.end_array();
    return json.end_object().text();
}

// Takes the session as const: the found design is only set beside the current one, and
// apply_command is what puts it in place.
std::string autofit_view_command(const Session& session, const std::vector<std::string_view>& words,
                                 bool& malformed) {
    std::vector<FitPart> parts;
    // An empty line gives no cargo instead of reading words[0], and the next test looks at the
    // value only when there is one. The pairs start at word 1; a cargo alone is accepted, with no
    // parts.
    const auto cargo = words.empty() ? std::nullopt : parse_int(words[0]);
    if (!cargo || *cargo < 0 || !parts_of(words, 1, parts)) {
        malformed = true;
        return json_error(AutofitViewUsage);
    }
    const AutofitView view = autofit_view(session.model, parts, *cargo, session.decimal_point);
    JsonLine json;
    json.begin_object().key("fitted").value(view.fitted);
    // Without a fit the answer holds "fitted" alone, so a reader must look at it before asking for
    // "parts" or "rows".
    if (view.fitted) {
        values_array(json, "parts", view.parts);
        json.key("rows").begin_array();
        for (const AutofitRow& row : view.rows) {
            json.begin_object()
                .key("quantity")
                .value(quantity_name(row.quantity))
                .key("caption")
                .value(quantity_caption(row.quantity))
                .key("found")
                .value(row.found)
                .key("difference")
                .value(row.difference)
                .key("verdict")
                .value(verdict_name(row.verdict))
                .end_object();
        }
        json.end_array();
    }
    return json.end_object().text();
}

std::string apply_command(Session& session, const std::vector<std::string_view>& words,
                          bool& malformed) {
    std::vector<FitPart> parts;
    if (!parts_of(words, 0, parts)) {
        malformed = true;
        return json_error(ApplyUsage);
    }
    JsonLine json;
    // A refused part gives "applied": false, not an error or a malformed line. The parts before it
    // have been fitted by then, as apply_design adds them one at a time.
    return json.begin_object()
        .key("applied")
        .value(apply_design(session, parts))
        .end_object()
        .text();
}

} // namespace kvz::cli
