/*
 * Builds and paints the shapes that the component icons are put together from. The path builders
 * return an outline and draw nothing, while the painters draw at once in the painter's current
 * coordinates, so a caller's scale applies to line widths too. Later shapes cover earlier ones, so
 * the order of calls decides what is in front.
 */
#include "tools/picgen/icon_kit.h"

#include "tools/picgen/art_kit.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace picgen::icons {

// The gradient spans the bounding box of the whole path, so parts joined in one path, such as a
// pair of fins, share one run of light. An outline of 0 or less leaves the edge bare. The
// painter's own pen and brush stay as they were.
void metal(QPainter& painter, const QPainterPath& path, QColor base, double outline) {
    const QRectF box = path.boundingRect();
    QLinearGradient shade(box.topLeft(), QPointF(box.left() + box.width() * 0.3, box.bottom()));
    shade.setColorAt(0.0, base.lighter(150));
    shade.setColorAt(0.45, base);
    shade.setColorAt(1.0, base.darker(190));
    painter.fillPath(path, shade);
    if (outline > 0) {
        painter.strokePath(path, QPen(Ink, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
}

QPainterPath rounded_rect(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath ellipse(QPointF centre, double rx, double ry) {
    QPainterPath path;
    path.addEllipse(centre, rx, ry);
    return path;
}

// Three nested tongues share one base and are painted from largest to smallest, so the inner ones
// stay visible. With length 14 they are 14, 9.8 and about 5.9 long.
void flame(QPainter& painter, QPointF base, double length, double width, QColor colour) {
    auto tongue = [&](double scale_length, double scale_width) {
        QPainterPath path;
        const double half = width * scale_width / 2;
        path.moveTo(base + QPointF(0, -half));
        path.cubicTo(base + QPointF(-length * scale_length * 0.45, -half * 1.05),
                     base + QPointF(-length * scale_length * 0.8, -half * 0.3),
                     base + QPointF(-length * scale_length, 0));
        path.cubicTo(base + QPointF(-length * scale_length * 0.8, half * 0.3),
                     base + QPointF(-length * scale_length * 0.45, half * 1.05),
                     base + QPointF(0, half));
        path.closeSubpath();
        return path;
    };
    glow(painter, base - QPointF(length * 0.4, 0), length * 0.75, with_alpha(colour, 110));
    painter.fillPath(tongue(1.0, 1.0), colour);
    painter.fillPath(tongue(0.7, 0.62), colour.lighter(150));
    painter.fillPath(tongue(0.42, 0.34), QColor(255, 255, 235));
}

void beam(QPainter& painter, QPointF from, QPointF to, double width, QColor colour) {
    painter.save();
    painter.setPen(QPen(with_alpha(colour, 70), width * 3.2, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    // The core has a floor of 0.8 so that it still shows in a thin beam: a width of 2 would give
    // 0.7.
    painter.setPen(
        QPen(QColor(255, 255, 255, 230), std::max(0.8, width * 0.35), Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    painter.restore();
}

void rocket(QPainter& painter, double length, double radius, QColor body, QColor nose,
            QColor fins) {
    const double tail = -length / 2;
    const double shoulder = length / 2 - radius * 2.6;
    QPainterPath fin_path;
    // Both fins are painted before the hull, which then hides their roots. They end 0.4 of the
    // radius behind the tail, so the drawing is slightly longer than length.
    for (double side : {-1.0, 1.0}) {
        fin_path.moveTo(tail + radius * 3.2, side * radius);
        fin_path.lineTo(tail, side * radius * 2.5);
        fin_path.lineTo(tail - radius * 0.4, side * radius * 2.5);
        fin_path.lineTo(tail + radius * 0.3, side * radius);
        fin_path.closeSubpath();
    }
    metal(painter, fin_path, fins);
    // The hull runs 1 unit past the shoulder, under the cone, so no gap shows at the joint. Length
    // 50 and radius 3.8 put the shoulder at 25 - 9.88 = 15.12.
    const QPainterPath hull =
        rounded_rect(QRectF(tail, -radius, shoulder - tail + 1, radius * 2), radius * 0.3);
    metal(painter, hull, body);
    QPainterPath cone;
    cone.moveTo(shoulder, -radius);
    cone.quadTo(length / 2 - radius * 0.8, -radius, length / 2, 0);
    cone.quadTo(length / 2 - radius * 0.8, radius, shoulder, radius);
    cone.closeSubpath();
    metal(painter, cone, nose);
}

void trefoil(QPainter& painter, QPointF centre, double radius, QColor sign, QColor ground) {
    painter.save();
    painter.setPen(QPen(Ink, 1.2));
    painter.setBrush(ground);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(sign);
    const QRectF outer(centre.x() - radius * 0.85, centre.y() - radius * 0.85, radius * 1.7,
                       radius * 1.7);
    // Qt counts these angles anticlockwise from +x, so the blades span 60 to 120, 180 to 240 and
    // 300 to 360 degrees, the first one pointing straight up.
    for (int i = 0; i < 3; ++i) {
        QPainterPath blade;
        const double start = 60.0 + i * 120.0;
        blade.moveTo(centre);
        blade.arcTo(outer, start, 60.0);
        blade.closeSubpath();
        painter.drawPath(blade);
    }
    painter.setBrush(ground);
    painter.drawEllipse(centre, radius * 0.26, radius * 0.26);
    painter.setBrush(sign);
    painter.drawEllipse(centre, radius * 0.16, radius * 0.16);
    painter.restore();
}

// A tooth takes four points, two on the outer radius and two on the inner. With 8 teeth that makes
// 32 points, 11.25 degrees apart.
QPainterPath gear(QPointF centre, double outer, double inner, int teeth) {
    QPainterPath path;
    const int steps = teeth * 4;
    for (int i = 0; i < steps; ++i) {
        const double angle = 2.0 * std::numbers::pi * i / steps;
        const double r = (i % 4 == 0 || i % 4 == 1) ? outer : inner;
        const QPointF p(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
        if (i == 0) {
            path.moveTo(p);
        } else {
            path.lineTo(p);
        }
    }
    path.closeSubpath();
    // The odd-even rule set below turns this circle into a hole.
    path.addEllipse(centre, inner * 0.4, inner * 0.4);
    path.setFillRule(Qt::OddEvenFill);
    return path;
}

void lightning(QPainter& painter, QPointF top, double height, QColor colour) {
    const double h = height;
    QPainterPath bolt;
    bolt.moveTo(top + QPointF(h * 0.12, 0));
    bolt.lineTo(top + QPointF(-h * 0.22, h * 0.55));
    bolt.lineTo(top + QPointF(0, h * 0.55));
    bolt.lineTo(top + QPointF(-h * 0.14, h));
    bolt.lineTo(top + QPointF(h * 0.26, h * 0.4));
    bolt.lineTo(top + QPointF(h * 0.04, h * 0.4));
    bolt.lineTo(top + QPointF(h * 0.3, 0));
    bolt.closeSubpath();
    painter.fillPath(bolt, colour);
    painter.strokePath(bolt, QPen(Ink, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

} // namespace picgen::icons
