/*
 * Supplies the point lists, paths and light effects that the pictures are composed from. Points
 * from mirrored, rect_points or circle_points go into polygon_path or smooth_path, which close
 * them into one outline. Those helpers only return values, while paint_space and glow draw on the
 * caller's painter and leave its pen and brush as they were.
 */
#include "tools/picgen/art_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace picgen {

void paint_space(QPainter& painter, const QRectF& rect, std::uint32_t seed, QColor tint) {
    QLinearGradient sky(rect.topLeft(), rect.bottomRight());
    sky.setColorAt(0.0, QColor(8, 12, 30));
    sky.setColorAt(1.0, QColor(2, 3, 10));
    painter.fillRect(rect, sky);

    // The haze takes two numbers from the sequence and each star four, so one more draw anywhere
    // changes all the stars after it.
    Dice dice(seed);
    const QPointF haze(rect.left() + rect.width() * dice.between(0.15, 0.85),
                       rect.top() + rect.height() * dice.between(0.15, 0.85));
    glow(painter, haze, rect.width() * 0.7, with_alpha(tint, 60));

    painter.save();
    painter.setPen(Qt::NoPen);
    // The star count follows the area: a 150 x 150 picture gets 22500 / 160, cut down to 140.
    const int stars = static_cast<int>(rect.width() * rect.height() / 160.0);
    for (int i = 0; i < stars; ++i) {
        const QPointF at(rect.left() + dice.between(0, rect.width()),
                         rect.top() + dice.between(0, rect.height()));
        const double size = dice.next() < 0.9 ? 0.5 : 0.9;
        const int light = static_cast<int>(dice.between(110, 255));
        painter.setBrush(QColor(light, light, std::min(255, light + 20)));
        painter.drawEllipse(at, size, size);
    }
    painter.restore();
}

QPainterPath polygon_path(const std::vector<QPointF>& points) {
    QPainterPath path;
    if (points.empty()) {
        return path;
    }
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i) {
        path.lineTo(points[i]);
    }
    path.closeSubpath();
    return path;
}

std::vector<QPointF> mirrored(std::initializer_list<QPointF> upper) {
    std::vector<QPointF> points(upper);
    // Walking back from tail to nose continues the outline in one direction. Points on the axis
    // are their own mirror image and are skipped: (32,0), (29,-6), (-30,0) gains only (29,6).
    for (auto it = upper.end(); it != upper.begin();) {
        --it;
        if (std::abs(it->y()) > 1e-9) {
            points.emplace_back(it->x(), -it->y());
        }
    }
    return points;
}

QPainterPath smooth_path(const std::vector<QPointF>& points) {
    QPainterPath path;
    const std::size_t n = points.size();
    if (n < 3) {
        return polygon_path(points);
    }
    // Both indices wrap, so the last pass bends at points[0] and ends on mid(0), where the path
    // began.
    auto mid = [&](std::size_t i) { return (points[i % n] + points[(i + 1) % n]) / 2.0; };
    path.moveTo(mid(0));
    for (std::size_t i = 1; i <= n; ++i) {
        path.quadTo(points[i % n], mid(i));
    }
    path.closeSubpath();
    return path;
}

std::vector<QPointF> rect_points(double left, double top, double width, double height) {
    return {{left, top}, {left + width, top}, {left + width, top + height}, {left, top + height}};
}

std::vector<QPointF> circle_points(QPointF centre, double radius, int count) {
    std::vector<QPointF> points;
    for (int i = 0; i < count; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / count;
        points.emplace_back(centre.x() + radius * std::cos(angle),
                            centre.y() + radius * std::sin(angle));
    }
    return points;
}

void glow(QPainter& painter, QPointF centre, double radius, QColor colour) {
    QRadialGradient gradient(centre, radius);
    gradient.setColorAt(0.0, colour);
    // Fades to the same colour at zero alpha, so the rim keeps its hue.
    gradient.setColorAt(1.0, with_alpha(colour, 0));
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(gradient);
    painter.drawEllipse(centre, radius, radius);
    painter.restore();
}

QColor with_alpha(QColor colour, int alpha) {
    colour.setAlpha(alpha);
    return colour;
}

} // namespace picgen
