/*
 * Turns a finished comparison of two designs into the texts, verdicts and curves the comparison
 * window shows. Choices become designs through design_of and compare, and show then rebuilds the
 * derived parts of the view from the result. The value rows come from one table pairing a caption
 * and a preference with a reader of the ship record, so both designs are read and judged the same
 * way. The curves are drawn from the stored comparison and the picked choices, so those must be
 * set first; a change of travel mode redraws the curves alone.
 */
#include "flows/compare_view.h"

#include "flows/session.h"
#include "model/library.h"
#include "model/model.h"
#include "model/number_format.h"
#include "model/portable.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>

namespace kvz {
namespace {

// Which direction favours design B when the values differ; Neither means the difference is shown
// but not judged.
enum class Prefer { More, Less, Neither };

// One value of the ship panel: a whole number of the records or a derived double.
struct Value {
    // A double holds any 32-bit whole number exactly, so comparing and subtracting whole values
    // loses nothing.
    double number;
    bool whole;
};

// One row of the table: value reads its number from whichever ship record it is given, so the same
// row serves A and B.
struct ValueRow {
    std::string caption;
    Prefer prefer;
    std::function<Value(const ShipState&)> value;
};

Value whole(std::int32_t v) {
    return {static_cast<double>(v), true};
}

Value real(double v) {
    return {v, false};
}

// Adds one row per travel mode, captioned like "Мощность, гипер". The stored lambda captures value
// and m by copy because it is called long after this function and its loop have ended.
void add_modes(std::vector<ValueRow>& table, const char* caption, Prefer prefer,
               std::function<Value(const ShipState&, int)> value) {
    for (int m = 0; m < TravelModeCount; ++m) {
        table.push_back({std::string(caption) + ", " + travel_mode_name(m), prefer,
                         [value, m](const ShipState& s) { return value(s, m); }});
    }
}

// The table is built on the first call and shared afterwards. The order of the insertions is the
// order of the rows in the window, and the Prefer given here alone decides how a row is judged.
const std::vector<ValueRow>& value_rows() {
    static const std::vector<ValueRow> table = [] {
        using P = Prefer;
        std::vector<ValueRow> s;
        s.push_back({"Масса", P::Less, [](const ShipState& x) { return whole(x.mass); }});
        s.push_back({"Грузоподъёмность", P::More,
                     [](const ShipState& x) { return whole(x.free_capacity); }});
        s.push_back({"Атака", P::More, [](const ShipState& x) { return whole(x.attack); }});
        s.push_back(
            {"Живучесть", P::More, [](const ShipState& x) { return whole(x.survivability); }});
        add_modes(s, "Мощность", P::More,
                  [](const ShipState& x, int m) { return whole(x.power[m]); });
        add_modes(s, "Расход Г-3", P::Less,
                  [](const ShipState& x, int m) { return whole(x.helium_use[m]); });
        s.push_back({"В бою, пустой трюм", P::More,
                     [](const ShipState& x) { return real(x.combat_speed_empty); }});
        s.push_back({"В бою, полный трюм", P::More,
                     [](const ShipState& x) { return real(x.combat_speed_full); }});
        s.push_back({"Жилые отсеки", P::More, [](const ShipState& x) { return whole(x.cabins); }});
        const char* places[] = {"Свободно мест: двигатель", "Свободно мест: оружие",
                                "Свободно мест: броня", "Свободно мест: доп. узлы"};
        // places is indexed by compartment, so it needs a caption for each of the CompartmentCount
        // compartments. The captions are copied into the rows, which outlive this local array.
        for (int c = 0; c < CompartmentCount; ++c) {
            s.push_back({places[c], P::Neither,
                         [c](const ShipState& x) { return whole(x.free_slots[c]); }});
        }
        // The speed with an empty hold is captioned as the maximum and the speed with a full hold
        // as the minimum; more is better for both.
        add_modes(s, "Макс. скорость (сл/ч)", P::More,
                  [](const ShipState& x, int m) { return real(x.speed_empty[m]); });
        add_modes(s, "Расход Г-3 (1пе/сл), пустой трюм", P::Less,
                  [](const ShipState& x, int m) { return real(x.fuel_empty[m]); });
        add_modes(s, "Мин. скорость (сл/ч)", P::More,
                  [](const ShipState& x, int m) { return real(x.speed_full[m]); });
        add_modes(s, "Расход Г-3 (1пе/сл), полный трюм", P::Less,
                  [](const ShipState& x, int m) { return real(x.fuel_full[m]); });
        add_modes(s, "Скорость с грузом (сл/ч)", P::More,
                  [](const ShipState& x, int m) { return real(x.speed_dynamic[m]); });
        add_modes(s, "Расход Г-3 с грузом (1пе/сл)", P::Less,
                  [](const ShipState& x, int m) { return real(x.fuel_dynamic[m]); });
        s.push_back({"Скорость в бою с грузом", P::More,
                     [](const ShipState& x) { return real(x.combat_speed); }});
        s.push_back(
            {"Загружено", P::Neither, [](const ShipState& x) { return whole(x.cargo_load); }});
        s.push_back({"Места осталось", P::Neither,
                     [](const ShipState& x) { return whole(x.cargo_space_left); }});
        s.push_back({"Командир: скорость", P::Neither,
                     [](const ShipState& x) { return whole(x.speed_percent); }});
        s.push_back({"Командир: экономия", P::Neither,
                     [](const ShipState& x) { return whole(x.economy_percent); }});
        return s;
    }();
    return table;
}

// A whole value was made from a 32-bit integer, so the cast back is exact. The text is copied into
// a string before the formatter's temporary result goes away.
std::string text_of(Value v, char decimal_point) {
    if (v.whole) {
        return std::string(format_int(static_cast<std::int32_t>(v.number)).view());
    }
    return std::string(format_double(v.number, decimal_point).view());
}

// Equality is tested first, so equal values are Same even in a row that is not judged. A value
// that is not a number equals nothing, itself included, and so ends as Differs.
Verdict verdict_of(Prefer prefer, Value a, Value b) {
    if (a.number == b.number) {
        return Verdict::Same;
    }
    // Only a nonsense project gives values that are no numbers; they are judged neither way.
    if (prefer == Prefer::Neither || !std::isfinite(a.number) || !std::isfinite(b.number)) {
        return Verdict::Differs;
    }
    // Better needs B to lie on the preferred side. For mass (Less) with A 100 and B 80, "b > a" is
    // false and "prefer is More" is false; the two agree, so B is Better. With B 120 they
    // disagree, so it is Worse.
    return (b.number > a.number) == (prefer == Prefer::More) ? Verdict::Better : Verdict::Worse;
}

// Lists the used entries of a design; kind -1 marks an unused one. only is indexed by entry, not
// by line, so skipped entries do not shift the marks.
std::vector<PartLine> part_lines(const Catalogue& catalogue, const Design& design,
                                 const std::array<bool, FittedEntryCount>& only) {
    std::vector<PartLine> lines;
    for (int i = 0; i < FittedEntryCount; ++i) {
        const FittedComponent& entry = design.fitted.entries[i];
        if (entry.kind_id != -1) {
            // Entries lie in blocks of EntriesPerCompartment and compartments count from 1: entry
            // 0 gives compartment 1, entry EntriesPerCompartment gives compartment 2.
            lines.push_back({i / EntriesPerCompartment + 1,
                             part_text(catalogue, {entry.kind_id, entry.level}), only[i]});
        }
    }
    return lines;
}

std::vector<std::string> part_texts(const Catalogue& catalogue, const std::vector<FitPart>& parts) {
    std::vector<std::string> texts;
    for (const FitPart& part : parts) {
        texts.push_back(part_text(catalogue, part));
    }
    return texts;
}

// Choice 0 is the design being edited; choice 3 is library row 2.
int design_of(int choice) {
    return choice == 0 ? CurrentDesign : choice - 1;
}

void draw_curves(const Session& session, CompareView& view) {
    const Comparison& c = view.comparison;
    view.curves[0] = cargo_curve(session.model, c.a, view.mode, ChartSteps);
    // With the same design on both sides the second curve would lie exactly on the first, so it is
    // left empty.
    view.curves[1] = view.choice_a == view.choice_b
                         ? CargoCurve{}
                         : cargo_curve(session.model, c.b, view.mode, ChartSteps);
}

// The choices must already be in the view, since draw_curves compares them. The comparison is
// stored before that call because the curves are drawn from view.comparison, not from c.
void show(Session& session, CompareView& view, const Comparison& c) {
    const Catalogue& catalogue = session.model.catalogue;
    view.comparison = c;
    view.rows = compare_rows(c, session.decimal_point);
    view.parts[0] = part_lines(catalogue, c.a, c.only_a);
    view.parts[1] = part_lines(catalogue, c.b, c.only_b);
    // With different hulls the lists would merely name all of A and all of B, so no swap list is
    // offered.
    view.to_remove = c.same_hull ? part_texts(catalogue, c.to_remove) : std::vector<std::string>{};
    view.to_fit = c.same_hull ? part_texts(catalogue, c.to_fit) : std::vector<std::string>{};
    draw_curves(session, view);
}

std::vector<std::string> choices_of(const Session& session) {
    std::vector<std::string> choices{CurrentDesignChoice};
    choices.insert(choices.end(), session.library.list.rows.begin(),
                   session.library.list.rows.end());
    return choices;
}

// The choices as the library lists them now. When the list changed, or a picked project can no
// longer be loaded, both sides go back to the design being edited.
void renew_choices(const Session& session, CompareView& view) {
    std::vector<std::string> choices = choices_of(session);
    // Choice 0 needs no check. Any other must lie within the new list before its row, choice - 1,
    // is tested for damage.
    const auto loadable = [&](int choice) {
        return choice == 0 || (choice > 0 && choice < static_cast<int>(choices.size()) &&
                               !project_damaged(session.model, choice - 1));
    };
    // Choices are positions, so after a change in the list an old number could name another
    // project. The checks read the new list and therefore come before it is moved into the view.
    if (choices != view.choices || !loadable(view.choice_a) || !loadable(view.choice_b)) {
        view.choices = std::move(choices);
        view.choice_a = 0;
        view.choice_b = 0;
    }
}

} // namespace

std::string difference_text(double a, double b, bool whole, char decimal_point) {
    const double d = b - a;
    std::string text;
    if (whole) {
        // The difference of two 32-bit numbers can need more than 32 bits: from -2000000000 to
        // 2000000000 it is 4000000000, hence the 64-bit cast.
        text = std::to_string(static_cast<std::int64_t>(d));
    } else if (!std::isfinite(d)) {
        text = format_double(d, decimal_point).view();
    } else {
        // Ten significant digits hide rounding noise: 0.3 - 0.1 is 0.19999999999999998 in doubles
        // but is written "+0.2". Sign, digits, point and exponent fit well within 32 characters.
        char digits[32];
        const auto written =
            format_double(digits, digits + sizeof digits, d, std::chars_format::general, 10);
        text.assign(digits, written.ptr);
        std::replace(text.begin(), text.end(), '.', decimal_point);
    }
    // A negative number already carries its minus, so only the plus is added. Zero and values that
    // are not numbers get none.
    return d > 0 ? "+" + text : text;
}

// The difference is worked out from the numbers, not from the shown texts, and is left empty
// exactly when the verdict is Same.
std::vector<CompareRow> compare_rows(const Comparison& c, char decimal_point) {
    std::vector<CompareRow> rows;
    for (const ValueRow& row : value_rows()) {
        const Value a = row.value(c.a.ship);
        const Value b = row.value(c.b.ship);
        const Verdict verdict = verdict_of(row.prefer, a, b);
        rows.push_back({row.caption, text_of(a, decimal_point), text_of(b, decimal_point),
                        verdict == Verdict::Same
                            ? std::string()
                            : difference_text(a.number, b.number, a.whole, decimal_point),
                        verdict});
    }
    return rows;
}

// The comparison is made into a local, and the view is touched only once it has succeeded. The
// choices are set before show, which reads them.
bool pick_designs(Session& session, CompareView& view, int choice_a, int choice_b) {
    Comparison c;
    if (!compare(session, design_of(choice_a), design_of(choice_b), c)) {
        return false;
    }
    view.choice_a = choice_a;
    view.choice_b = choice_b;
    show(session, view, c);
    return true;
}

void pick_mode(const Session& session, CompareView& view, TravelMode mode) {
    // A mode outside the range is dropped before it is stored, because later redraws pass
    // view.mode on to cargo_curve, which gives an empty curve for it.
    if (mode < SystemMode || mode > HyperMode) {
        return;
    }
    view.mode = mode;
    draw_curves(session, view);
}

bool open_comparison(Session& session, CompareView& view, int choice_b) {
    // The list is renewed first so that choice_b is read against the rows the library has now.
    renew_choices(session, view);
    return pick_designs(session, view, 0, choice_b);
}

void refresh_comparison(Session& session, CompareView& view) {
    // This must come before the comparison: it replaces choices that no longer hold by 0, so
    // design_of does not turn a stale choice into a row. Should compare still fail, the view keeps
    // its previous contents.
    renew_choices(session, view);
    Comparison c;
    if (compare(session, design_of(view.choice_a), design_of(view.choice_b), c)) {
        show(session, view, c);
    }
}

} // namespace kvz
