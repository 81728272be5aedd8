#pragma once

namespace kvz {

// One press on a pair of arrow buttons. A press exactly on the line between the two arrows is
// Middle: the level entries step by neither arrow then, and the browser shows its level again.
enum class ArrowPress { Upper, Middle, Lower };

} // namespace kvz
