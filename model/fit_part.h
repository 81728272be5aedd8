#pragma once
// A component as a design holds it: a kind of the catalogue at one of its levels.

#include <cstdint>

namespace kvz {

struct FitPart {
    std::int32_t kind_id = -1;
    std::int32_t level = -1;
    friend bool operator==(const FitPart&, const FitPart&) = default;
};

} // namespace kvz
