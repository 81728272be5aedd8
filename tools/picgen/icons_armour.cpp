/*
 * Draws the armour and shield icons, picked by id in draw_armour. The drawings build up from back
 * to front, with plates and blocks filled through metal and highlights or fine lines added over
 * them. They work directly in the caller's coordinates and leave its transform alone, but the pen
 * and brush they set stay on the painter.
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

// The first corner is at 30 degrees, so the hexagon stands on a point with upright sides. It is 2
// radii high and sqrt(3) radii wide, the measures silicon_steel spaces its tiles by.
QPainterPath hexagon(QPointF centre, double radius) {
    QPainterPath path;
    for (int i = 0; i < 6; ++i) {
        const double angle = std::numbers::pi / 3 * i + std::numbers::pi / 6;
        const QPointF p(centre.x() + radius * std::cos(angle),
                        centre.y() + radius * std::sin(angle));
        if (i == 0) {
            path.moveTo(p);
        } else {
            path.lineTo(p);
        }
    }
    path.closeSubpath();
    return path;
}

// The sides run straight for 35 percent of the height, then curve to the point. For a top of -26
// and a bottom of 34 the curve begins at -5. The upper edge bulges 3 units above top, half the way
// to its control point.
QPainterPath heater_shield(double half_width, double top, double bottom) {
    QPainterPath path;
    path.moveTo(-half_width, top);
    path.quadTo(0, top - 6, half_width, top);
    path.lineTo(half_width, top + (bottom - top) * 0.35);
    path.quadTo(half_width * 0.9, bottom - 12, 0, bottom);
    path.quadTo(-half_width * 0.9, bottom - 12, -half_width, top + (bottom - top) * 0.35);
    path.closeSubpath();
    return path;
}

void silicon_steel(QPainter& painter) {
    const double r = 13;
    const double w = r * std::sqrt(3.0);
    for (int row = -2; row <= 2; ++row) {
        for (int column = -2; column <= 2; ++column) {
            // Odd rows shift by half a tile so that the hexagons interlock. The test is != 0
            // because -1 % 2 is -1 in C++, and row -1 must shift as well.
            const QPointF centre(column * w + (row % 2 != 0 ? w / 2 : 0), row * r * 1.5);
            // Keeps the middle tile and its six neighbours, whose centres are about 22.5 away; the
            // next nearest are 39 away.
            if (std::hypot(centre.x(), centre.y()) > 36) {
                continue;
            }
            // The radius is cut by 0.8 to leave a narrow joint between tiles, which the outlines
            // mostly fill.
            metal(painter, hexagon(centre, r - 0.8), QColor(120, 150, 190));
            painter.setPen(QPen(QColor(220, 235, 255, 150), 1.0));
            painter.drawLine(centre + QPointF(-r * 0.45, -r * 0.2),
                             centre + QPointF(-r * 0.1, -r * 0.45));
        }
    }
}

void tetanite(QPainter& painter) {
    // Two heavy plates, one overlapping the other, riveted along their edges.
    for (const QPointF offset : {QPointF(-6, -6), QPointF(6, 6)}) {
        const QRectF plate(-26 + offset.x(), -26 + offset.y(), 52, 52);
        metal(painter, rounded_rect(plate, 5), QColor(150, 160, 180), 1.4);
        QPainterPath bevel = rounded_rect(plate.adjusted(5, 5, -5, -5), 3);
        painter.strokePath(bevel, QPen(QColor(235, 240, 250, 140), 1.2));
        painter.setPen(QPen(Ink, 0.8));
        painter.setBrush(QColor(100, 106, 120));
        // Three places along each of four edges give 12 rivets a plate. At 2.6 from the edge they
        // sit in the rim outside the bevel, which starts at 5.
        for (double t : {0.15, 0.5, 0.85}) {
            for (const QPointF p :
                 {QPointF(plate.left() + plate.width() * t, plate.top() + 2.6),
                  QPointF(plate.left() + plate.width() * t, plate.bottom() - 2.6),
                  QPointF(plate.left() + 2.6, plate.top() + plate.height() * t),
                  QPointF(plate.right() - 2.6, plate.top() + plate.height() * t)}) {
                painter.drawEllipse(p, 1.5, 1.5);
            }
        }
    }
    painter.setPen(QPen(QColor(255, 255, 255, 90), 5));
    painter.drawLine(QPointF(-10, 28), QPointF(28, -10));
}

void magnetic_shield(QPainter& painter) {
    painter.setPen(QPen(QColor(120, 220, 255, 170), 1.3));
    painter.setBrush(Qt::NoBrush);
    for (double r : {34.0, 40.0, 46.0}) {
        // drawArc takes sixteenths of a degree. The arcs cover 20 to 160 and 200 to 340 degrees,
        // leaving the field lines open at both sides; the shield then covers their middle.
        painter.drawArc(QRectF(-r, -r * 0.9 - 2, r * 2, r * 1.8), 20 * 16, 140 * 16);
        painter.drawArc(QRectF(-r, -r * 0.9 - 2, r * 2, r * 1.8), 200 * 16, 140 * 16);
    }
    metal(painter, heater_shield(26, -26, 34), QColor(90, 130, 200), 1.5);
    // A horseshoe magnet on the shield.
    QPainterPath shoe;
    shoe.moveTo(-12, -14);
    shoe.lineTo(-12, 6);
    // The outer bend sweeps anticlockwise through the bottom, and the inner one goes back
    // clockwise. Both are centred on (0, 6) and begin where the preceding line ends, so the arms
    // keep a thickness of 7.
    shoe.arcTo(QRectF(-12, -6, 24, 24), 180, 180);
    shoe.lineTo(12, -14);
    shoe.lineTo(5, -14);
    shoe.lineTo(5, 6);
    shoe.arcTo(QRectF(-5, 1, 10, 10), 0, -180);
    shoe.lineTo(-5, -14);
    shoe.closeSubpath();
    metal(painter, shoe, QColor(220, 60, 50));
    painter.fillRect(QRectF(-12, -14, 7, 5), QColor(230, 230, 235));
    painter.fillRect(QRectF(5, -14, 7, 5), QColor(230, 230, 235));
    // The pale pole tips have painted over part of the outline, so it is drawn again.
    painter.strokePath(shoe, QPen(Ink, 1.2));
}

void gravity_shield(QPainter& painter) {
    // A bubble of bent space around a small ship, ripples running over it.
    QRadialGradient bubble(QPointF(-10, -12), 46);
    bubble.setColorAt(0.0, QColor(200, 180, 255, 150));
    bubble.setColorAt(0.7, QColor(90, 60, 200, 110));
    bubble.setColorAt(1.0, QColor(40, 20, 120, 200));
    painter.setPen(QPen(QColor(200, 180, 255), 1.6));
    painter.setBrush(bubble);
    painter.drawEllipse(QPointF(0, 0), 36, 36);
    painter.setBrush(Qt::NoBrush);
    for (double r : {14.0, 22.0, 30.0}) {
        painter.setPen(QPen(QColor(230, 220, 255, 120), 1.0));
        painter.drawEllipse(QPointF(0, 0), r, r * 0.42);
    }
    QPainterPath ship;
    ship.moveTo(16, 0);
    ship.lineTo(-6, -8);
    ship.lineTo(-12, -5);
    ship.lineTo(-12, 5);
    ship.lineTo(-6, 8);
    ship.closeSubpath();
    metal(painter, ship, Steel);
    painter.setPen(QPen(QColor(255, 255, 255, 160), 2.5));
    // A glint from 100 to 150 degrees, on the upper left where the light comes from.
    painter.drawArc(QRectF(-30, -30, 60, 60), 100 * 16, 50 * 16);
}

void fibre_concrete(QPainter& painter) {
    // A wall of concrete blocks with fibres showing in the faces.
    Dice dice(45);
    const double height = 14;
    for (int row = 0; row < 4; ++row) {
        const double top = -30 + row * height;
        const double shift = row % 2 == 0 ? 0 : 12;
        // Blocks repeat every 24 units and are 23 wide, leaving a joint of 1. Odd rows start 12
        // further left and are cut off at -36 and 36: the block from -48 to -25 keeps the 11 units
        // from -36 on.
        for (double left = -36 - shift; left < 36; left += 24) {
            QRectF block(std::max(left, -36.0), top, 0, height - 1.5);
            block.setRight(std::min(left + 23, 36.0));
            if (block.width() < 4) {
                continue;
            }
            metal(painter, rounded_rect(block, 1.5), QColor(170, 168, 160), 1.1);
            painter.setPen(QPen(QColor(90, 80, 70, 170), 0.7));
            for (int i = 0; i < 4; ++i) {
                const QPointF a(dice.between(block.left() + 2, block.right() - 4),
                                dice.between(block.top() + 2, block.bottom() - 2));
                painter.drawLine(a, a + QPointF(dice.between(2, 5), dice.between(-2, 2)));
            }
        }
    }
}

} // namespace

void draw_armour(QPainter& painter, int id) {
    switch (id) {
    case 41:
        silicon_steel(painter);
        break;
    case 42:
        tetanite(painter);
        break;
    case 43:
        magnetic_shield(painter);
        break;
    case 44:
        gravity_shield(painter);
        break;
    case 45:
        fibre_concrete(painter);
        break;
    default:
        break;
    }
}

} // namespace picgen::icons
