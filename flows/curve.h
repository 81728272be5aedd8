#pragma once
// Speed and Helium-3 use against the cargo: the values the tab "Динамика" would show for a
// design with each cargo from an empty to a full hold loaded, with the design's own speed and
// economy settings. Worked out on a copy of the records; the design itself is left as it was.

#include "model/ship.h"

#include <vector>

namespace kvz {

struct Model;
struct Design;

inline constexpr int MaxCurveSteps = 1000;

// "системная", "межзвёздная", "гипер"; "" for a value outside the three modes.
const char* travel_mode_name(int mode);

// Point k (0..steps) carries the cargo k * free_capacity / steps, in whole units, and at that
// cargo the dynamic speed (сл/ч) and Helium-3 use (1пе/сл) of the travel mode and the dynamic
// combat speed. A negative capacity, which only a hand-made library can hold, gives a hold of 0,
// as on the cargo bar.
struct CargoCurve {
    std::vector<int> cargo;
    std::vector<double> speed;
    std::vector<double> fuel;
    std::vector<double> combat;
};

// steps is 1..MaxCurveSteps and mode one of the three travel modes; anything else gives an empty
// curve. model supplies the catalogue and is not changed.
CargoCurve cargo_curve(const Model& model, const Design& design, TravelMode mode, int steps);

} // namespace kvz
