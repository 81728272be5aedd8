#pragma once

#include <QPainter>

namespace picgen::icons {

// Each draws the icon of one component kind around the origin; an id the category doesn't
// know draws nothing.
void draw_engine(QPainter& painter, int id);
void draw_weapon(QPainter& painter, int id);
void draw_armour(QPainter& painter, int id);
void draw_node(QPainter& painter, int id);
void draw_ammunition(QPainter& painter, int id);

} // namespace picgen::icons
