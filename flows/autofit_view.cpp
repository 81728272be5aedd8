/*
 * Turns a found parts list into the text the auto-fitter shows. autofit_view has the parts
 * refitted for their quantities, recomputes the current design on a copy of the model at the same
 * cargo, then walks both value arrays by one index to build a row per quantity. Parts are grouped
 * separately, and nothing is kept between calls.
 */
#include "flows/autofit_view.h"

#include "flows/compare.h"
#include "model/model.h"
#include "model/number_format.h"
#include "model/performance.h"

#include <cmath>
#include <memory>

namespace kvz {
namespace {

// Indexed by the value of Quantity, so the order must follow the enum; an entry left out at the
// end would be a null pointer.
constexpr const char* QuantityCaptions[QuantityCount] = {
    "Атака",
    "Живучесть",
    "Каюты",
    "Грузоподъёмность",
    "Масса",
    "Скорость системная",
    "Скорость межзвёздная",
    "Скорость гипер",
    "Расход Г-3 системный",
    "Расход Г-3 межзвёздный",
    "Расход Г-3 гипер",
    "Скорость в бою",
};

std::string number_text(Quantity q, double value, char decimal_point) {
    if (quantity_is_integer(q)) {
        return std::string(format_int(static_cast<std::int32_t>(value)).view());
    }
    return std::string(format_double(value, decimal_point).view());
}

Verdict judged(Quantity q, double current, double found) {
    if (current == found) {
        return Verdict::Same;
    }
    // Equal infinities have already answered Same; a NaN equals nothing, itself included, so it
    // ends here.
    if (!std::isfinite(current) || !std::isfinite(found)) {
        return Verdict::Differs;
    }
    // Equality is excluded above. Where lower is better, going from 100 to 80 gives false != true,
    // hence Better.
    return (found > current) != quantity_lower_is_better(q) ? Verdict::Better : Verdict::Worse;
}

} // namespace

const char* quantity_caption(Quantity q) {
    const int i = static_cast<int>(q);
    return i >= 0 && i < QuantityCount ? QuantityCaptions[i] : "";
}

std::vector<std::string> grouped_part_lines(const Catalogue& catalogue,
                                            const std::vector<FitPart>& parts) {
    // kinds and counts run in parallel; the linear search keeps first-appearance order, so A, B, A
    // gives A with 2, then B with 1.
    std::vector<FitPart> kinds;
    std::vector<int> counts;
    for (const FitPart& part : parts) {
        std::size_t i = 0;
        while (i < kinds.size() && !(kinds[i] == part)) {
            ++i;
        }
        if (i == kinds.size()) {
            kinds.push_back(part);
            counts.push_back(0);
        }
        ++counts[i];
    }
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < kinds.size(); ++i) {
        std::string line = part_text(catalogue, kinds[i]);
        if (counts[i] > 1) {
            line += " ×" + std::to_string(counts[i]);
        }
        lines.push_back(std::move(line));
    }
    if (lines.empty()) {
        lines.emplace_back("пустой корпус");
    }
    return lines;
}

AutofitView autofit_view(const Model& model, const std::vector<FitPart>& parts, std::int32_t cargo,
                         char decimal_point) {
    AutofitView view;
    QuantityValues found{};
    if (!refit_design(model, parts, cargo, found)) {
        return view;
    }
    // calc_dynamic writes its results into the ship, so it works on a copy and the caller's model
    // stays as it was.
    auto current = std::make_unique<Model>(model);
    calc_dynamic(*current, cargo, 0, 0);
    const QuantityValues now = quantities_of(current->ship);
    view.fitted = true;
    view.parts = grouped_part_lines(model.catalogue, parts);
    for (int i = 0; i < QuantityCount; ++i) {
        const auto q = static_cast<Quantity>(i);
        const double was = now[static_cast<std::size_t>(i)];
        const double v = found[static_cast<std::size_t>(i)];
        const Verdict verdict = judged(q, was, v);
        view.rows.push_back({q, number_text(q, v, decimal_point),
                             verdict == Verdict::Same
                                 ? std::string()
                                 : difference_text(was, v, quantity_is_integer(q), decimal_point),
                             verdict});
    }
    return view;
}

} // namespace kvz
