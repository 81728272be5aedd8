#pragma once

// Drawing pieces of the component icons. Icons are drawn around the painter's origin within
// about +-40 units, lit from the upper left, with dark outlines so that they read at 105 pixels.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

namespace picgen::icons {

inline const QColor Ink(16, 18, 24);
inline const QColor Steel(150, 158, 172);
inline const QColor Gunmetal(88, 94, 108);

// Fills path with a top-lit gradient of base and outlines it in ink.
void metal(QPainter& painter, const QPainterPath& path, QColor base, double outline = 1.2);
QPainterPath rounded_rect(const QRectF& rect, double radius);
QPainterPath ellipse(QPointF centre, double rx, double ry);

// A flame from base towards -x: white core, coloured body.
void flame(QPainter& painter, QPointF base, double length, double width, QColor colour);
// A glowing beam from one point to another.
void beam(QPainter& painter, QPointF from, QPointF to, double width, QColor colour);
// A rocket along +x centred on the origin, nose at length / 2.
void rocket(QPainter& painter, double length, double radius, QColor body, QColor nose, QColor fins);
void trefoil(QPainter& painter, QPointF centre, double radius, QColor sign, QColor ground);
QPainterPath gear(QPointF centre, double outer, double inner, int teeth);
void lightning(QPainter& painter, QPointF top, double height, QColor colour);

} // namespace picgen::icons
