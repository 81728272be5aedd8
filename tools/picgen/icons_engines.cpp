/*
 * Paints one engine icon, chosen by a numeric id, in fixed coordinates around the painter's origin
 * with y growing downward. draw_engine is the way in from outside; the drawing functions behind it
 * sit in an unnamed namespace, and two of them share engine_body. Depth comes purely from call
 * order, since later paint covers earlier paint, so moving a call changes what is hidden. Pen and
 * brush live on the shared painter and carry over between steps, which is why they are set again
 * before direct draws.
 */
#include "tools/picgen/art_kit.h"
#include "tools/picgen/icon_kit.h"
#include "tools/picgen/icons.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>
#include <numbers>

namespace picgen::icons {
namespace {

// An engine casing with its bell nozzle opening towards -x at x = -18.
void engine_body(QPainter& painter, QColor casing, double half_height = 12) {
    // The bell flares from half_height - 3 at the casing to half_height + 3 at the mouth, so the
    // default 12 gives 9 and 15. Its inner end at x = -2 reaches one unit under the casing, which
    // starts at x = -3 and is painted next, hiding the joint.
    QPainterPath bell;
    bell.moveTo(-2, -half_height + 3);
    bell.quadTo(-10, -half_height + 2, -18, -half_height - 3);
    bell.lineTo(-18, half_height + 3);
    bell.quadTo(-10, half_height - 2, -2, half_height - 3);
    bell.closeSubpath();
    metal(painter, bell, Gunmetal);
    metal(painter, rounded_rect(QRectF(-3, -half_height, 32, half_height * 2), 4), casing);
    painter.setPen(QPen(Ink, 0.9));
    for (double x : {6.0, 16.0}) {
        painter.drawLine(QPointF(x, -half_height + 1), QPointF(x, half_height - 1));
    }
    // The end cap is centred on the casing's right edge, -3 + 32 = 29, so changing the casing's
    // width means moving this too.
    metal(painter, ellipse(QPointF(29, 0), 3.5, half_height - 1), casing.darker(130));
}

void jet(QPainter& painter) {
    // The flame is anchored at the nozzle mouth and goes first, so that the bell covers its root.
    flame(painter, QPointF(-18, 0), 24, 26, QColor(255, 130, 30));
    engine_body(painter, Steel);
}

void ion(QPainter& painter) {
    // A thin blue exhaust of charged particles, grid rings on the casing.
    const QColor blue(90, 170, 255);
    flame(painter, QPointF(-18, 0), 30, 12, blue);
    Dice dice(12);
    painter.setPen(Qt::NoPen);
    // The dots are centred left of x = -20, clear of the mouth at x = -18, so the body painted
    // afterwards leaves them visible.
    for (int i = 0; i < 16; ++i) {
        painter.setBrush(QColor(210, 240, 255));
        painter.drawEllipse(QPointF(dice.between(-46, -20), dice.between(-10, 10)), 1.1, 1.1);
    }
    engine_body(painter, QColor(120, 150, 190), 10);
    // With the shift of 2 the rings land at x = 1, 10 and 20, between the seams engine_body draws
    // at 6 and 16. They stop at 9, inside the casing's half height of 10.
    for (double x : {-1.0, 8.0, 18.0}) {
        painter.setPen(QPen(blue, 1.6));
        painter.drawLine(QPointF(x + 2, -9), QPointF(x + 2, 9));
    }
}

// Draws each arm as a line through 41 points, running from the centre out to radius while turning
// 0.9 of a circle. The save and restore pair keeps the pen and brush changes away from the caller.
void vortex(QPainter& painter, QPointF centre, double radius, QColor colour, int arms) {
    painter.save();
    glow(painter, centre, radius * 1.2, with_alpha(colour, 160));
    painter.setBrush(Qt::NoBrush);
    for (int arm = 0; arm < arms; ++arm) {
        QPainterPath spiral;
        for (int i = 0; i <= 40; ++i) {
            const double t = i / 40.0;
            // Arms start evenly spaced round the circle; double(arms) is needed because
            // whole-number division would give 0 for each arm and stack them. For arm 1 of 3 at t
            // = 0.5 the angle is 1/3 + 0.45 = 0.783 of a turn, at half the radius.
            const double angle = 2.0 * std::numbers::pi * (arm / double(arms) + t * 0.9);
            const QPointF p(centre.x() + radius * t * std::cos(angle),
                            centre.y() + radius * t * std::sin(angle) * 0.9);
            if (i == 0) {
                spiral.moveTo(p);
            } else {
                spiral.lineTo(p);
            }
        }
        painter.setPen(QPen(colour.lighter(140), 2.2, Qt::SolidLine, Qt::RoundCap));
        painter.drawPath(spiral);
    }
    glow(painter, centre, radius * 0.3, QColor(255, 255, 255, 230));
    painter.restore();
}

void hyper(QPainter& painter) {
    // The vortex reaches right to x = -9 while the shifted casing starts at x = -16, so it must be
    // painted before the casing to appear behind it.
    vortex(painter, QPointF(-26, 0), 17, QColor(170, 80, 255), 3);
    painter.save();
    painter.translate(4, 0);
    QPainterPath casing;
    casing.moveTo(-20, -10);
    casing.lineTo(-6, -16);
    casing.lineTo(22, -16);
    casing.lineTo(30, -8);
    casing.lineTo(30, 8);
    casing.lineTo(22, 16);
    casing.lineTo(-6, 16);
    casing.lineTo(-20, 10);
    casing.closeSubpath();
    metal(painter, casing, QColor(110, 100, 150));
    painter.setPen(QPen(QColor(200, 150, 255), 2));
    painter.drawLine(QPointF(-4, -12), QPointF(-4, 12));
    painter.drawLine(QPointF(8, -12), QPointF(8, 12));
    painter.restore();
}

void hyper_galactic(QPainter& painter) {
    // A galaxy behind a three-nozzle block.
    Dice dice(14);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 160; ++i) {
        // One value t sets distance, angle and opacity together, which is what bends the dots into
        // arms; the second draw picks one of two opposite arms. With t = 0.5, the first arm and no
        // jitter, the angle is 2.1 radians, r is 21 and alpha is 120 + 65 = 185.
        const double t = dice.next();
        const double arm = dice.next() < 0.5 ? 0 : std::numbers::pi;
        const double angle = arm + t * 4.2 + dice.between(-0.25, 0.25);
        const double r = 4 + t * 34;
        painter.setBrush(with_alpha(QColor(190, 170, 255), 120 + static_cast<int>(130 * (1 - t))));
        painter.drawEllipse(QPointF(-6 + r * std::cos(angle), r * std::sin(angle) * 0.55), 1.0,
                            1.0);
    }
    glow(painter, QPointF(-6, 0), 12, QColor(255, 240, 255, 220));
    // The nozzles are 13 apart and 12 high at the mouth, leaving a gap of 1. The bells end at x =
    // 0, just under the block that starts at x = -1 and is painted last.
    for (double y : {-13.0, 0.0, 13.0}) {
        flame(painter, QPointF(-12, y), 14, 9, QColor(160, 110, 255));
        QPainterPath bell;
        bell.moveTo(0, y - 4);
        bell.lineTo(-12, y - 6);
        bell.lineTo(-12, y + 6);
        bell.lineTo(0, y + 4);
        bell.closeSubpath();
        metal(painter, bell, Gunmetal);
    }
    metal(painter, rounded_rect(QRectF(-1, -21, 34, 42), 5), QColor(100, 110, 160));
    painter.setPen(QPen(QColor(210, 190, 255), 1.6));
    painter.drawLine(QPointF(10, -17), QPointF(10, 17));
    painter.drawLine(QPointF(21, -17), QPointF(21, 17));
}

void sail(QPainter& painter) {
    QPainterPath cloth;
    // All four edges bow inward, and a quadratic curve goes only halfway to its control point: the
    // top edge dips from -34 to -30, not to -26.
    cloth.moveTo(-30, -34);
    cloth.quadTo(0, -26, 30, -34);
    cloth.quadTo(24, -4, 30, 22);
    cloth.quadTo(0, 14, -30, 22);
    cloth.quadTo(-24, -4, -30, -34);
    QLinearGradient shine(QPointF(-30, -34), QPointF(30, 22));
    shine.setColorAt(0.0, QColor(230, 245, 255));
    shine.setColorAt(0.5, QColor(120, 170, 230));
    shine.setColorAt(1.0, QColor(60, 90, 160));
    painter.fillPath(cloth, shine);
    painter.setPen(QPen(with_alpha(QColor(120, 255, 255), 200), 1.0));
    // Gives six waves, y = -24 to 16. They end at x = -26 and 26, within the sides, which bow in
    // to 27, so no clipping is needed.
    for (double y = -24; y < 18; y += 8) {
        QPainterPath wave;
        wave.moveTo(-26, y);
        wave.cubicTo(-10, y - 4, 10, y + 4, 26, y);
        painter.drawPath(wave);
    }
    painter.strokePath(cloth, QPen(Ink, 1.3));
    painter.setPen(QPen(QColor(220, 220, 230), 0.9));
    for (const QPointF corner :
         {QPointF(-30, -34), QPointF(30, -34), QPointF(-30, 22), QPointF(30, 22)}) {
        painter.drawLine(corner, QPointF(0, 36));
    }
    metal(painter, ellipse(QPointF(0, 36), 7, 4.5), Steel);
    lightning(painter, QPointF(6, -22), 30, QColor(255, 240, 120));
}

void photon(QPainter& painter) {
    // A mirror dish pushing out a fan of light.
    painter.save();
    // Seven rays open to the left: for i = 3 the ray runs from (-8, 7.35) to (-44, 21). They start
    // just in front of the mirror, whose face lies at x = -6 in the middle.
    for (int i = -3; i <= 3; ++i) {
        const double spread = i * 7.0;
        beam(painter, QPointF(-8, spread * 0.35), QPointF(-44, spread), 2.2, QColor(255, 236, 140));
    }
    glow(painter, QPointF(-10, 0), 14, QColor(255, 255, 220, 230));
    painter.restore();
    QPainterPath dish;
    dish.moveTo(-14, -24);
    dish.quadTo(2, 0, -14, 24);
    dish.lineTo(-8, 24);
    dish.quadTo(8, 0, -8, -24);
    dish.closeSubpath();
    metal(painter, dish, QColor(230, 220, 170));
    painter.setPen(QPen(Ink, 1.4));
    painter.drawLine(QPointF(-2, 0), QPointF(10, 0));
    metal(painter, rounded_rect(QRectF(8, -10, 24, 20), 5), Steel);
    metal(painter, ellipse(QPointF(20, 0), 4, 4), QColor(255, 220, 90));
}

void gravity(QPainter& painter) {
    // A grid sagging into a well, with a dark sphere sitting in it.
    painter.setPen(QPen(QColor(120, 200, 255, 200), 1.0));
    painter.setBrush(Qt::NoBrush);
    // Depth of the well at a grid point, 14 at the origin and fading smoothly outward. The factor
    // 2.2 makes it fade faster vertically: (20, 0) still sinks 6.3, while (0, 10) sinks 5.3.
    auto sag = [](double x, double y) {
        const double d = std::hypot(x, y * 2.2);
        return 14.0 * std::exp(-d * d / 500.0);
    };
    for (double y = -16; y <= 24; y += 6) {
        QPainterPath line;
        for (double x = -40; x <= 40; x += 2) {
            const QPointF p(x, y + sag(x, y));
            if (x == -40) {
                line.moveTo(p);
            } else {
                line.lineTo(p);
            }
        }
        painter.drawPath(line);
    }
    for (double x = -36; x <= 36; x += 8) {
        QPainterPath line;
        for (double y = -16; y <= 24; y += 2) {
            // Columns are also drawn towards the middle, by up to a quarter of x at full depth.
            // The point (20, 0) moves to about (17.8, 6.3).
            const QPointF p(x * (1 - 0.25 * sag(x, y) / 14.0), y + sag(x, y));
            if (y == -16) {
                line.moveTo(p);
            } else {
                line.lineTo(p);
            }
        }
        painter.drawPath(line);
    }
    QRadialGradient sphere(QPointF(-5, -4), 20);
    sphere.setColorAt(0.0, QColor(200, 170, 255));
    sphere.setColorAt(0.6, QColor(80, 40, 150));
    sphere.setColorAt(1.0, QColor(20, 10, 40));
    painter.setPen(QPen(Ink, 1.2));
    painter.setBrush(sphere);
    painter.drawEllipse(QPointF(0, 2), 14, 14);
    painter.setPen(QPen(QColor(200, 160, 255), 1.6));
    // Without clearing the brush, the ring would be filled with the sphere's gradient and cover
    // it.
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, 2), 22, 7);
}

} // namespace

// Ids 11 to 17 have an icon; with another id nothing is painted and the caller gets no signal.
// Some icons leave their own pen and brush set, so a caller that needs its old ones must save the
// painter first.
void draw_engine(QPainter& painter, int id) {
    switch (id) {
    case 11:
        jet(painter);
        break;
    case 12:
        ion(painter);
        break;
    case 13:
        hyper(painter);
        break;
    case 14:
        hyper_galactic(painter);
        break;
    case 15:
        sail(painter);
        break;
    case 16:
        photon(painter);
        break;
    case 17:
        gravity(painter);
        break;
    default:
        break;
    }
}

} // namespace picgen::icons
