/*
 * Builds the curves by recalculating a private copy of a design once per cargo step and noting the
 * results. The four lists grow together, so one index means the same point in each. A step count
 * or mode out of range returns before anything is copied, leaving them empty.
 */
#include "flows/curve.h"

#include "flows/compare.h"
#include "model/model.h"
#include "model/performance.h"

#include <algorithm>
#include <cstdint>

namespace kvz {

const char* travel_mode_name(int mode) {
    switch (mode) {
    case SystemMode:
        return "системная";
    case InterstarMode:
        return "межзвёздная";
    case HyperMode:
        return "гипер";
    default:
        return "";
    }
}

CargoCurve cargo_curve(const Model& model, const Design& design, TravelMode mode, int steps) {
    CargoCurve curve;
    if (steps < 1 || steps > MaxCurveSteps || mode < SystemMode || mode > HyperMode) {
        return curve;
    }
    // Only the design's own records change with the cargo; the catalogue is the model's.
    Design scratch = design;
    const ShipModel trial{model.catalogue, scratch.ship, scratch.fitted, scratch.sail};
    // Held in 64 bits because k * hold is formed before the division: at 1000 steps a hold of
    // 3000000 would pass the 32-bit limit. With a hold of 1000 and 400 steps, k = 3 gives 7.
    const std::int64_t hold = std::max(0, design.ship.free_capacity);
    const auto points = static_cast<std::size_t>(steps) + 1;
    curve.cargo.reserve(points);
    curve.speed.reserve(points);
    curve.fuel.reserve(points);
    curve.combat.reserve(points);
    for (int k = 0; k <= steps; ++k) {
        // At most the hold itself, so the quotient fits in 32 bits.
        const auto cargo = static_cast<int>(k * hold / steps);
        calc_dynamic(trial, cargo, -1, -1);
        const ShipState& ship = scratch.ship;
        curve.cargo.push_back(cargo);
        curve.speed.push_back(ship.speed_dynamic[mode]);
        curve.fuel.push_back(ship.fuel_dynamic[mode]);
        curve.combat.push_back(ship.combat_speed);
    }
    return curve;
}

} // namespace kvz
