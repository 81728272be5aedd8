#pragma once

#include <QImage>

namespace picgen {

inline constexpr int ComponentPictureSide = 105;

// The browser's picture of a component kind: a tile in its category's colour (engines orange,
// weapons red, armour steel blue, extra nodes green, ammunition gold) with an icon of the kind.
QImage paint_component_picture(int kind_id);

} // namespace picgen
