/*
 * Draws the ammunition icons, picked by id in draw_ammunition. The flying ones first call
 * in_flight, which turns the painter and lays down smoke and flame, and then draw their body along
 * +x over that trail. Since in_flight leaves the painter turned and scaled, its callers wrap
 * everything in save and restore. The plasma charge and the bomb are drawn without it.
 */
#include "tools/picgen/art_kit.h"
#include "tools/picgen/icon_kit.h"
#include "tools/picgen/icons.h"

#include <QLinearGradient>
#include <QRadialGradient>

#include <cmath>

namespace picgen::icons {
namespace {

// Rockets fly up and to the right, with their trail behind them.
void in_flight(QPainter& painter, double trail) {
    // With y pointing down, a negative angle turns +x up and to the right. The transform is left
    // in place on purpose, since the caller draws its rocket in the same frame.
    painter.scale(1.15, 1.15);
    painter.rotate(-40);
    if (trail > 0) {
        painter.save();
        painter.setPen(Qt::NoPen);
        // The puffs grow and fade with distance: the first is at -30 with radius 3.5 and alpha
        // 110, the last at -58 with radius 8.3 and alpha 38.
        for (int i = 0; i < 5; ++i) {
            painter.setBrush(QColor(200, 200, 210, 110 - i * 18));
            painter.drawEllipse(QPointF(-30 - i * 7, 0), 3.5 + i * 1.2, 3.5 + i * 1.2);
        }
        painter.restore();
        flame(painter, QPointF(-24, 0), trail, 7, QColor(255, 150, 40));
    }
}

void arrow(QPainter& painter) {
    painter.save();
    in_flight(painter, 14);
    // The tail lies at -25 and the flame starts at -24, so the hull covers the flame's root.
    rocket(painter, 50, 3.8, QColor(200, 205, 215), QColor(210, 60, 50), QColor(210, 60, 50));
    painter.setPen(QPen(Ink, 0.8));
    painter.drawLine(QPointF(-4, -3.8), QPointF(-4, 3.8));
    painter.restore();
}

void awl(QPainter& painter) {
    // Long and needle-sharp.
    painter.save();
    in_flight(painter, 10);
    QPainterPath needle;
    needle.moveTo(-26, -3);
    needle.lineTo(10, -3);
    needle.lineTo(34, 0);
    needle.lineTo(10, 3);
    needle.lineTo(-26, 3);
    needle.closeSubpath();
    // The fins are one piece across both sides; the needle painted afterwards hides the middle.
    QPainterPath fins;
    fins.moveTo(-16, -3);
    fins.lineTo(-26, -8);
    fins.lineTo(-26, 8);
    fins.lineTo(-16, 3);
    fins.closeSubpath();
    metal(painter, fins, Gunmetal);
    metal(painter, needle, QColor(200, 210, 225));
    painter.setPen(QPen(QColor(255, 255, 255, 200), 0.8));
    painter.drawLine(QPointF(12, -1), QPointF(30, 0));
    painter.restore();
}

void wasp(QPainter& painter) {
    // Striped yellow and black, with wide swept wings.
    painter.save();
    in_flight(painter, 12);
    // Both wings are left open at the root, so no outline is drawn there. The roots at 4 units
    // from the axis disappear under the hull, whose radius is 5.5.
    QPainterPath wings;
    wings.moveTo(0, -4);
    wings.lineTo(-12, -16);
    wings.lineTo(-18, -16);
    wings.lineTo(-12, -4);
    wings.moveTo(0, 4);
    wings.lineTo(-12, 16);
    wings.lineTo(-18, 16);
    wings.lineTo(-12, 4);
    metal(painter, wings, QColor(230, 230, 240), 1.0);
    rocket(painter, 46, 5.5, QColor(245, 200, 30), QColor(40, 40, 40), QColor(40, 40, 40));
    painter.save();
    // The clip trims the stripes, 12 high, to the hull's height of 11. They start at -18, -11, -4
    // and 3, and the last ends at 6.2, short of the nose cone at 8.7. The inner restore lifts the
    // clip again.
    painter.setClipRect(QRectF(-23, -5.5, 30, 11));
    for (double x = -18; x < 8; x += 7) {
        painter.fillRect(QRectF(x, -6, 3.2, 12), QColor(30, 30, 30));
    }
    painter.restore();
    painter.restore();
}

void thunderbolt(QPainter& painter) {
    painter.save();
    in_flight(painter, 12);
    painter.setPen(QPen(QColor(140, 220, 255, 200), 1.2));
    for (double s : {-1.0, 1.0}) {
        QPainterPath spark;
        spark.moveTo(-10, s * 9);
        spark.lineTo(-4, s * 13);
        spark.lineTo(2, s * 10);
        spark.lineTo(8, s * 15);
        painter.drawPath(spark);
    }
    rocket(painter, 50, 7, QColor(70, 100, 170), QColor(210, 220, 240), QColor(50, 70, 120));
    // Undoes the -40 degrees from in_flight so that the bolt stands upright on the slanted rocket;
    // the scale of 1.15 still applies.
    painter.rotate(40);
    lightning(painter, QPointF(-1, -8), 16, QColor(255, 230, 60));
    painter.restore();
}

void seal(QPainter& painter) {
    // A fat, blunt heavy torpedo.
    painter.save();
    in_flight(painter, 16);
    QPainterPath fins;
    fins.moveTo(-14, -10);
    fins.lineTo(-26, -18);
    fins.lineTo(-28, -18);
    fins.lineTo(-24, -6);
    fins.moveTo(-14, 10);
    fins.lineTo(-26, 18);
    fins.lineTo(-28, 18);
    fins.lineTo(-24, 6);
    metal(painter, fins, Gunmetal);
    QPainterPath body;
    body.moveTo(-24, -8);
    body.lineTo(14, -11);
    // The curve doesn't reach its control points: the blunt nose ends at x = 26, not 30.
    body.cubicTo(30, -11, 30, 11, 14, 11);
    body.lineTo(-24, 8);
    body.closeSubpath();
    metal(painter, body, QColor(120, 135, 150), 1.4);
    painter.setPen(QPen(Ink, 1.0));
    painter.drawLine(QPointF(12, -10.5), QPointF(12, 10.5));
    painter.setPen(QPen(QColor(240, 240, 240), 2.0));
    painter.drawLine(QPointF(-6, -9.5), QPointF(-6, 9.5));
    painter.restore();
}

void plasma_charge(QPainter& painter) {
    const QColor violet(200, 90, 255);
    glow(painter, QPointF(0, 0), 40, with_alpha(violet, 150));
    painter.setPen(QPen(QColor(240, 200, 255, 200), 1.6));
    painter.setBrush(Qt::NoBrush);
    // Three ellipses 60 degrees apart are evenly spread, because a half turn maps an ellipse onto
    // itself. The ball painted later, radius 17, hides their middles.
    for (int i = 0; i < 3; ++i) {
        painter.save();
        painter.rotate(i * 60.0);
        painter.drawEllipse(QPointF(0, 0), 30, 10);
        painter.restore();
    }
    QRadialGradient core(QPointF(-5, -5), 22);
    core.setColorAt(0.0, Qt::white);
    core.setColorAt(0.4, violet.lighter(140));
    core.setColorAt(1.0, violet.darker(170));
    painter.setPen(Qt::NoPen);
    painter.setBrush(core);
    painter.drawEllipse(QPointF(0, 0), 17, 17);
}

void neutron_bomb(QPainter& painter) {
    painter.save();
    painter.rotate(90); // falling
    QPainterPath fins;
    fins.moveTo(-18, -6);
    fins.lineTo(-32, -14);
    fins.lineTo(-32, 14);
    fins.lineTo(-18, 6);
    fins.closeSubpath();
    metal(painter, fins, Gunmetal);
    metal(painter, rounded_rect(QRectF(-34, -15, 5, 30), 1.5), Gunmetal);
    QPainterPath body;
    body.moveTo(-22, -8);
    body.cubicTo(-10, -17, 18, -17, 30, 0);
    body.cubicTo(18, 17, -10, 17, -22, 8);
    body.closeSubpath();
    metal(painter, body, QColor(90, 105, 80), 1.4);
    painter.restore();
    // Drawn after the restore so that the sign stays upright while the bomb points down.
    trefoil(painter, QPointF(0, 6), 10, QColor(20, 20, 20), QColor(250, 210, 40));
}

} // namespace

// plasma_charge doesn't save the painter, so its last pen and brush are still set on return.
void draw_ammunition(QPainter& painter, int id) {
    switch (id) {
    case 81:
        arrow(painter);
        break;
    case 82:
        awl(painter);
        break;
    case 83:
        wasp(painter);
        break;
    case 84:
        thunderbolt(painter);
        break;
    case 85:
        seal(painter);
        break;
    case 86:
        plasma_charge(painter);
        break;
    case 87:
        neutron_bomb(painter);
        break;
    default:
        break;
    }
}

} // namespace picgen::icons
