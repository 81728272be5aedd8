#pragma once

#include <QImage>
#include <QPainter>

namespace picgen {

inline constexpr int HullPictureWidth = 108;
inline constexpr int HullPictureHeight = 103;
inline constexpr int RaceCount = 4;

// Draws a hull in top view, nose towards +x, centred on the painter's origin and filling about
// 104 x 100 units. Each class has its own silhouette; each race its colours and surface detail
// (plated, glowing, crystalline, chitinous).
void draw_hull(QPainter& painter, int hull_class, int race);

// The picture shown in the hull box: the hull on a field of stars.
QImage paint_hull_picture(int hull_class, int race);

// The About window's photograph: a cruiser over a planet, 150 x 150.
QImage paint_about_photo();

// The program's icon, side x side pixels on a transparent ground: a cruiser on a rounded tile of
// space. Drawn anew for every size, so the small icons are as sharp as the large ones.
QImage paint_program_icon(int side);

// The square sizes a desktop theme looks an application icon up in; 192 and 512 are the ones an
// installed web page asks for.
inline constexpr int ProgramIconSides[] = {16, 22, 24, 32, 48, 64, 128, 192, 256, 512};

} // namespace picgen
