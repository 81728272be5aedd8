#pragma once

// A design record from its fields, for the design code's tests and the paste flow's: hostile
// codes are written from records the window could never make.

#include "model/design_code.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace kvz::testing {

inline DesignCode make_design(int race, int kb, int hull_class, int hull_level,
                              const std::vector<FitPart>& parts, std::string_view cp1251_name = {},
                              int speed = 0, int economy = 0) {
    DesignCode code;
    code.race = race;
    code.kb_level = kb;
    code.hull_class = hull_class;
    code.hull_level = hull_level;
    code.speed_percent = speed;
    code.economy_percent = economy;
    for (const FitPart& part : parts) {
        code.components[static_cast<std::size_t>(code.component_count++)] = part;
    }
    code.name_size = static_cast<std::int32_t>(cp1251_name.size());
    std::copy(cp1251_name.begin(), cp1251_name.end(), code.name.begin());
    return code;
}

} // namespace kvz::testing
