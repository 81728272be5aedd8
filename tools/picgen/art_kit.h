#pragma once

// Small drawing helpers shared by the hull pictures, the component icons and the About
// photograph. Every picture is drawn by code and is the same on every run: the stars come from
// a fixed-seed generator, not from the clock.

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <initializer_list>
#include <vector>

namespace picgen {

// A tiny linear congruential generator: the same seed gives the same star field everywhere.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return static_cast<double>(state_ >> 8) / static_cast<double>(1u << 24);
    }
    double between(double low, double high) { return low + (high - low) * next(); }

private:
    std::uint32_t state_;
};

// Fills rect with a deep-space gradient and a sprinkle of stars; tint colours a faint haze.
void paint_space(QPainter& painter, const QRectF& rect, std::uint32_t seed, QColor tint);

// A closed polygon through the points.
QPainterPath polygon_path(const std::vector<QPointF>& points);

// The outline of points (one side of a ship from nose to tail, y <= 0) closed by its mirror
// image below the x axis; ships are drawn nose to the right, symmetric about y = 0.
std::vector<QPointF> mirrored(std::initializer_list<QPointF> upper);

// A rounded closed curve that passes through the midpoints of the polygon's edges and bends
// at its corners: organic hulls keep the outline of their polygon without its sharp corners.
QPainterPath smooth_path(const std::vector<QPointF>& points);

std::vector<QPointF> rect_points(double left, double top, double width, double height);
std::vector<QPointF> circle_points(QPointF centre, double radius, int count);

// A soft round glow: colour at the centre fading to transparent at radius.
void glow(QPainter& painter, QPointF centre, double radius, QColor colour);

// Colour with a different alpha (0..255).
QColor with_alpha(QColor colour, int alpha);

} // namespace picgen
