/*
 * Paints one weapon icon, selected by id in draw_weapon, at fixed coordinates around the painter's
 * origin. The gun icons combine turret, which draws the mount, with along, which finds points on
 * the line of its barrels so that beams and shells line up. Plasma balls and launcher boxes have
 * shared helpers too. Painting runs from back to front, with beams often placed before the
 * hardware that hides their starting end. Transforms are wrapped in save and restore, but pen and
 * brush changes often outlive a function.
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

const QColor LaserRed(255, 50, 40);

// A turret dome low on the left with barrels pointing up-right at angle degrees.
void turret(QPainter& painter, QPointF at, double size, int barrels, double barrel_length,
            double barrel_width, QColor casing) {
    // Negative angles turn counter-clockwise in Qt, so local +x points up and to the right and the
    // barrels can be drawn as level boxes. They go before the dome, which hides their roots.
    painter.save();
    painter.translate(at);
    painter.rotate(-35);
    for (int i = 0; i < barrels; ++i) {
        // Spreads the barrels evenly about the line of fire. Two barrels of width 6 sit at -4.2
        // and 4.2, leaving a gap of 2.4, while a single one gets 0.
        const double offset = (i - (barrels - 1) / 2.0) * barrel_width * 1.4;
        metal(painter,
              rounded_rect(QRectF(0, offset - barrel_width / 2, barrel_length, barrel_width), 1),
              Gunmetal);
    }
    painter.restore();
    QPainterPath dome;
    dome.moveTo(at + QPointF(-size, size * 0.35));
    // The arc's box is centred at size * 0.35 below at, matching the moveTo, so the arc starts on
    // the current point. The negative sweep goes over the top to the right side, and closing the
    // path adds the flat base.
    dome.arcTo(QRectF(at.x() - size, at.y() - size * 0.8, size * 2, size * 2.3), 180, -180);
    dome.closeSubpath();
    metal(
        painter,
        rounded_rect(QRectF(at.x() - size * 1.25, at.y() + size * 0.3, size * 2.5, size * 0.55), 2),
        Gunmetal);
    metal(painter, dome, casing);
}

// Gives the point at a distance along the barrels. The 35 degrees must match the rotate(-35) calls
// in turret and kinetic, or beams and shells leave the barrel's line. The sine is negated because
// y grows downward: 26 units from (-18, 20) is about (3.3, 5.1).
QPointF along(QPointF at, double length) {
    const double radians = 35.0 * std::numbers::pi / 180.0;
    return at + QPointF(length * std::cos(radians), -length * std::sin(radians));
}

void light_laser(QPainter& painter) {
    const QPointF at(-18, 20);
    // The beam starts at 26 and the barrel is 27 long, so the turret painted next covers the first
    // unit and leaves no gap at the muzzle.
    beam(painter, along(at, 26), along(at, 80), 2.0, LaserRed);
    turret(painter, at, 11, 1, 27, 4, Steel);
}

void heavy_laser(QPainter& painter) {
    const QPointF at(-16, 18);
    // One wide beam runs down the middle line between the two barrels, starting level with their
    // muzzles at 30.
    beam(painter, along(at, 30), along(at, 80), 6.5, LaserRed);
    turret(painter, at, 17, 2, 30, 6, QColor(150, 120, 120));
}

void kinetic(QPainter& painter) {
    // A cannon with a muzzle brake, two shells in flight.
    const QPointF at(-18, 22);
    painter.save();
    painter.translate(along(at, 40));
    painter.rotate(-35);
    // The origin already lies 40 along the line of fire, so the shells are centred about 48 and 66
    // from the mount. The streaks end at x - 5, one unit behind each shell.
    for (double x : {8.0, 26.0}) {
        painter.setPen(QPen(QColor(255, 230, 170, 170), 1.2));
        painter.drawLine(QPointF(x - 12, -2.5), QPointF(x - 5, -2.5));
        painter.drawLine(QPointF(x - 12, 2.5), QPointF(x - 5, 2.5));
        QPainterPath shell;
        shell.moveTo(x - 4, -3.6);
        shell.lineTo(x + 3, -3.6);
        shell.quadTo(x + 9, 0, x + 3, 3.6);
        shell.lineTo(x - 4, 3.6);
        shell.closeSubpath();
        metal(painter, shell, QColor(214, 170, 80), 1.0);
    }
    painter.restore();
    turret(painter, at, 14, 1, 30, 7, QColor(130, 140, 110));
    painter.save();
    // The brake covers 27 to 34 along the line, overlapping the end of the 30-long barrel, and is
    // painted after the turret to lie on top of it.
    painter.translate(along(at, 27));
    painter.rotate(-35);
    metal(painter, rounded_rect(QRectF(0, -5.5, 7, 11), 1.5), Gunmetal); // muzzle brake
    painter.restore();
}

void plasma_blob(QPainter& painter, QPointF at, double radius, QColor colour) {
    glow(painter, at, radius * 2.2, with_alpha(colour, 150));
    // The highlight is shifted up and left by 0.3 of the radius. The gradient ends at 1.2 radii,
    // so the far lower-right rim takes the plain darkest colour.
    QRadialGradient ball(at - QPointF(radius * 0.3, radius * 0.3), radius * 1.2);
    ball.setColorAt(0.0, QColor(255, 255, 240));
    ball.setColorAt(0.5, colour.lighter(130));
    ball.setColorAt(1.0, colour.darker(160));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ball);
    painter.drawEllipse(at, radius, radius);
}

void mobile_plasma(QPainter& painter) {
    // A compact emitter on a tracked carriage throwing a green plasma ball.
    const QColor green(90, 255, 120);
    plasma_blob(painter, QPointF(22, -20), 10, green);
    // The droplets lie on the straight line from (-8, 6) to the ball at (22, -20), which is t = 1.
    // They land at (2.5, -3.1) and (10, -9.6).
    for (double t : {0.35, 0.6}) {
        plasma_blob(painter, QPointF(-8 + 30 * t, 6 - 26 * t), 2.5, green);
    }
    metal(painter, rounded_rect(QRectF(-34, 16, 46, 12), 6), Gunmetal);
    painter.setPen(QPen(Ink, 1));
    painter.setBrush(QColor(60, 62, 70));
    // Draws five wheels. The step 8.5 is exact in binary, so x reaches exactly 6 and the last
    // wheel is not lost to rounding.
    for (double x = -28; x <= 6; x += 8.5) {
        painter.drawEllipse(QPointF(x, 22), 3.6, 3.6);
    }
    QPainterPath emitter;
    emitter.moveTo(-28, 16);
    emitter.lineTo(-22, 2);
    emitter.lineTo(-6, -6);
    emitter.lineTo(2, 0);
    emitter.lineTo(6, 16);
    emitter.closeSubpath();
    metal(painter, emitter, QColor(110, 150, 110));
    metal(painter, ellipse(QPointF(-4, -2), 6, 6), QColor(80, 200, 110));
}

void proton(QPainter& painter) {
    // A dish emitter pouring out a cone of particles.
    Dice dice(24);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < 70; ++i) {
        const double t = dice.next();
        // The cone widens from 4 to 26 either side as t goes from 0 to 1, and opacity rises with
        // it. With t = 0.5 and a side draw of 0.5, spread is 7.5, p is (20, -11.5), the dot lands
        // at (22.25, -5.5) and alpha is 195.
        const double spread = dice.between(-1, 1) * (4 + t * 22);
        const QPointF p(-2 + t * 44, -6 - t * 20 + spread * 0.6);
        painter.setBrush(with_alpha(QColor(180, 220, 255), 140 + static_cast<int>(110 * t)));
        painter.drawEllipse(p + QPointF(spread * 0.3, spread * 0.8), 1.3, 1.3);
    }
    QPainterPath dish;
    // Painted over the particles, the dish hides the narrow start of the cone where it overlaps.
    dish.moveTo(-30, 4);
    dish.quadTo(-16, 22, 2, 14);
    dish.quadTo(-8, 0, -12, -22);
    dish.quadTo(-30, -14, -30, 4);
    metal(painter, dish, QColor(170, 180, 200));
    painter.setPen(QPen(Ink, 1.6));
    painter.drawLine(QPointF(-14, -2), QPointF(-2, -8));
    glow(painter, QPointF(-2, -8), 7, QColor(200, 235, 255, 240));
    metal(painter, rounded_rect(QRectF(-26, 20, 20, 14), 2), Gunmetal);
}

// A launcher box seen from the front, its tubes as dark mouths with warheads inside.
void tube_box(QPainter& painter, const QRectF& box, int columns, int rows, double mouth,
              QColor casing, QColor warhead) {
    metal(painter, rounded_rect(box, 4), casing);
    // The box is split into equal cells with a tube in the middle of each. Keep mouth below half
    // of the smaller cell side or the tubes overlap: 3 by 2 in a 64 by 46 box gives cells of 21.3
    // by 23, which hold a mouth of 8.
    const double dx = box.width() / columns;
    const double dy = box.height() / rows;
    for (int c = 0; c < columns; ++c) {
        for (int r = 0; r < rows; ++r) {
            const QPointF centre(box.left() + dx * (c + 0.5), box.top() + dy * (r + 0.5));
            painter.setPen(QPen(Ink, 1.2));
            painter.setBrush(QColor(20, 20, 24));
            painter.drawEllipse(centre, mouth, mouth);
            QRadialGradient tip(centre - QPointF(mouth * 0.25, mouth * 0.25), mouth * 0.7);
            tip.setColorAt(0.0, warhead.lighter(160));
            tip.setColorAt(1.0, warhead.darker(150));
            painter.setPen(Qt::NoPen);
            painter.setBrush(tip);
            // The warhead fills only 0.55 of the mouth's radius, so a dark ring remains and it
            // looks set back in the tube.
            painter.drawEllipse(centre, mouth * 0.55, mouth * 0.55);
        }
    }
}

void launcher_a6(QPainter& painter) {
    metal(painter, rounded_rect(QRectF(-8, 24, 16, 14), 2), Gunmetal);
    tube_box(painter, QRectF(-32, -24, 64, 46), 3, 2, 8, QColor(150, 110, 100),
             QColor(220, 60, 50));
}

void launcher_p2(QPainter& painter) {
    metal(painter, rounded_rect(QRectF(-8, 22, 16, 16), 2), Gunmetal);
    tube_box(painter, QRectF(-34, -20, 68, 40), 2, 1, 14, QColor(110, 130, 150),
             QColor(90, 160, 255));
}

void plasma_z3(QPainter& painter) {
    // A barrel wound with three coils and a charge gathering at its mouth.
    painter.save();
    // The whole weapon is laid out along x and tilted once, so the ball stays in line with the
    // barrel: the barrel ends at x = 14 and the ball begins at 16.
    painter.rotate(-30);
    metal(painter, rounded_rect(QRectF(-36, -6, 50, 12), 3), Gunmetal);
    for (double x : {-26.0, -14.0, -2.0}) {
        // The gradient runs across the barrel from light to dark, giving the flat bands a rounded
        // look.
        QLinearGradient copper(QPointF(x, -11), QPointF(x, 11));
        copper.setColorAt(0.0, QColor(255, 200, 140));
        copper.setColorAt(1.0, QColor(150, 70, 30));
        QPainterPath coil = rounded_rect(QRectF(x - 3, -11, 6, 22), 2.5);
        painter.fillPath(coil, copper);
        painter.strokePath(coil, QPen(Ink, 1));
    }
    plasma_blob(painter, QPointF(26, 0), 10, QColor(200, 90, 255));
    painter.restore();
}

void planet_breaker(QPainter& painter) {
    // A beam striking a planet, which cracks open.
    const QPointF planet(-10, 12);
    QRadialGradient ground(planet - QPointF(10, 10), 34);
    ground.setColorAt(0.0, QColor(140, 200, 120));
    ground.setColorAt(0.6, QColor(50, 110, 150));
    ground.setColorAt(1.0, QColor(10, 30, 50));
    painter.setPen(QPen(Ink, 1.2));
    painter.setBrush(ground);
    painter.drawEllipse(planet, 26, 26);
    // This is (5, -3), about 21 from the planet's centre and so inside its radius of 26, which
    // keeps the start of the cracks on the ground.
    const QPointF hit = planet + QPointF(15, -15);
    painter.setPen(QPen(QColor(255, 190, 60), 1.8, Qt::SolidLine, Qt::RoundCap));
    for (const QPointF crack : {QPointF(-14, 4), QPointF(-4, 16), QPointF(-20, -6)}) {
        painter.drawLine(hit, hit + crack);
        // Swapping x and y bends each crack at its joint. For (-14, 4) the first piece ends at
        // (-9, 1) and the second adds (1.2, -4.2).
        painter.drawLine(hit + crack, hit + crack + QPointF(crack.y() * 0.3, crack.x() * 0.3));
    }
    beam(painter, QPointF(44, -44), hit, 5, QColor(255, 120, 40));
    // The glow comes last to cover the point where the beam and the three cracks meet.
    glow(painter, hit, 12, QColor(255, 240, 180, 240));
}

void bomb_bay(QPainter& painter) {
    metal(painter, rounded_rect(QRectF(-34, -34, 68, 16), 3), Steel);
    painter.fillRect(QRectF(-22, -20, 44, 3), QColor(20, 20, 24));
    QPainterPath doors;
    // Both doors share one path, the second mirroring the first about x = 0, so a single metal
    // call paints the pair.
    doors.moveTo(-22, -19);
    doors.lineTo(-30, -4);
    doors.lineTo(-27, -3);
    doors.lineTo(-19, -18);
    doors.moveTo(22, -19);
    doors.lineTo(30, -4);
    doors.lineTo(27, -3);
    doors.lineTo(19, -18);
    metal(painter, doors, Gunmetal, 1.0);
    for (const QPointF at : {QPointF(-21, 6), QPointF(0, 20), QPointF(21, 6)}) {
        // Each bomb needs its own save and restore, otherwise the shifts and quarter turns would
        // add up from one to the next. The turn makes local +x point straight down.
        painter.save();
        painter.translate(at);
        painter.rotate(90);
        rocket(painter, 24, 4.4, QColor(90, 100, 80), QColor(70, 80, 60), Gunmetal);
        painter.restore();
    }
}

} // namespace

// Ids 21 to 30 select an icon; for other values the painter is left untouched and no error is
// reported.
void draw_weapon(QPainter& painter, int id) {
    switch (id) {
    case 21:
        heavy_laser(painter);
        break;
    case 22:
        light_laser(painter);
        break;
    case 23:
        mobile_plasma(painter);
        break;
    case 24:
        proton(painter);
        break;
    case 25:
        kinetic(painter);
        break;
    case 26:
        plasma_z3(painter);
        break;
    case 27:
        launcher_a6(painter);
        break;
    case 28:
        launcher_p2(painter);
        break;
    case 29:
        planet_breaker(painter);
        break;
    case 30:
        bomb_bay(painter);
        break;
    default:
        break;
    }
}

} // namespace picgen::icons
