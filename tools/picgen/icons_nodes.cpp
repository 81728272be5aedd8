/*
 * Paints one ship-module icon, picked by id in draw_node, from hard-coded shapes around the
 * painter's origin. Small path builders supply the arrow and asteroid outlines, while the other
 * shapes are built in place and handed to the shared art helpers or straight to QPainter. Each
 * icon is layered from back to front, so statement order decides what overlaps what. The current
 * pen and brush persist from one step to the next, and several steps rely on a brush having been
 * cleared or set just before.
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

// Shared accent green: a change here recolours the outgoing cargo arrow, radar waves, target,
// masking waves and crew figure together.
const QColor Signal(120, 255, 150);

// Builds the outline from a unit vector u along the arrow and its normal n. The shaft is width
// across, the head 1.6 widths long and 2.4 widths across. Tail and head must differ, because their
// distance is a divisor, and should lie more than 1.6 widths apart or the neck falls behind the
// tail. From (-14, -14) to (-14, -40) with width 7, the length is 26, the neck sits 14.8 along at
// y = -28.8, and the barbs are at x = -22.4 and -5.6.
QPainterPath arrow(QPointF tail, QPointF head, double width) {
    const QPointF d = head - tail;
    const double length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    const double neck = length - width * 1.6;
    QPainterPath path;
    path.moveTo(tail + n * (width / 2));
    path.lineTo(tail + u * neck + n * (width / 2));
    path.lineTo(tail + u * neck + n * width * 1.2);
    path.lineTo(head);
    path.lineTo(tail + u * neck - n * width * 1.2);
    path.lineTo(tail + u * neck - n * (width / 2));
    path.lineTo(tail - n * (width / 2));
    path.closeSubpath();
    return path;
}

// Places 11 points at equal angles, each with its own radius between 0.75 and 1.05 of the given
// one, so the rock can stick out 5% past radius. Going round in angle order keeps the outline from
// crossing itself before it is smoothed.
QPainterPath asteroid(QPointF centre, double radius, std::uint32_t seed) {
    Dice dice(seed);
    std::vector<QPointF> points;
    for (int i = 0; i < 11; ++i) {
        const double angle = 2 * std::numbers::pi * i / 11;
        const double r = radius * dice.between(0.75, 1.05);
        points.emplace_back(centre.x() + r * std::cos(angle), centre.y() + r * std::sin(angle));
    }
    return smooth_path(points);
}

void cargo_module(QPainter& painter) {
    // A cargo crate with goods going in and out.
    const QRectF crate(-24, -10, 40, 36);
    metal(painter, rounded_rect(crate, 3), QColor(190, 150, 90), 1.4);
    painter.setPen(QPen(Ink, 1.0));
    // The braces are inset by 3 on both axes so that they end on the corners of the inner frame
    // stroked below, (-21, -7) and (13, 23).
    painter.drawLine(crate.topLeft() + QPointF(3, 3), crate.bottomRight() - QPointF(3, 3));
    painter.drawLine(crate.bottomLeft() + QPointF(3, -3), crate.topRight() + QPointF(-3, 3));
    painter.strokePath(rounded_rect(crate.adjusted(3, 3, -3, -3), 1), QPen(Ink, 1.0));
    metal(painter, arrow(QPointF(-14, -14), QPointF(-14, -40), 7), Signal);
    // The barbs reach 1.2 * 7 = 8.4 to either side of x = 28, so the left one, at 19.6, clears the
    // crate's edge at 16.
    metal(painter, arrow(QPointF(28, -38), QPointF(28, 2), 7), QColor(255, 210, 90));
}

void refuel(QPainter& painter) {
    // A Helium-3 canister with a hose and a drop.
    QPainterPath hose;
    hose.moveTo(14, -18);
    hose.cubicTo(30, -30, 40, -10, 30, 8);
    // Stroking the same path twice, 5.5 wide and then 3.5, leaves a dark border 1 unit wide on
    // both sides. The nozzle comes afterwards and covers the hose's lower end.
    painter.strokePath(hose, QPen(Ink, 5.5, Qt::SolidLine, Qt::RoundCap));
    painter.strokePath(hose, QPen(QColor(60, 60, 70), 3.5, Qt::SolidLine, Qt::RoundCap));
    metal(painter, rounded_rect(QRectF(25, 6, 10, 12), 2), Steel);
    QPainterPath drop;
    drop.moveTo(30, 22);
    drop.cubicTo(27, 28, 25, 31, 25, 33);
    // The arc begins at 180 degrees, which is the current point (25, 33), so no joining line is
    // added. Positive angles run counter-clockwise in Qt, taking it through the bottom at (30, 38)
    // to (35, 33), where the next curve starts.
    drop.arcTo(QRectF(25, 28, 10, 10), 180, 180);
    drop.cubicTo(35, 31, 33, 28, 30, 22);
    metal(painter, drop, QColor(120, 220, 255), 1.0);
    metal(painter, rounded_rect(QRectF(-30, -22, 42, 56), 6), QColor(90, 170, 110), 1.4);
    metal(painter, rounded_rect(QRectF(-4, -30, 14, 9), 2), Steel);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(240, 240, 230));
    painter.drawEllipse(QPointF(-9, 6), 12, 12);
    painter.setBrush(QColor(40, 120, 70));
    painter.drawEllipse(QPointF(-9, 6), 8, 8);
    painter.setBrush(QColor(240, 240, 230));
    painter.drawEllipse(QPointF(-9, 6), 3, 3);
    for (int i = 0; i < 3; ++i) {
        // Subtracting a quarter turn puts the first dot straight above the hub, at (-9, 0.5). The
        // dots reuse the hub's pale brush and span 3.9 to 7.1 from the middle, so they stay on the
        // green disc of radius 8 and off the hub of radius 3.
        const double a = 2 * std::numbers::pi * i / 3 - std::numbers::pi / 2;
        painter.drawEllipse(QPointF(-9 + 5.5 * std::cos(a), 6 + 5.5 * std::sin(a)), 1.6, 1.6);
    }
}

void processor(QPainter& painter) {
    // An asteroid fed into a gear, ingots coming out.
    metal(painter, asteroid(QPointF(-18, -16), 17, 53), QColor(150, 130, 110), 1.3);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(80, 70, 60));
    painter.drawEllipse(QPointF(-22, -20), 3.5, 3);
    painter.drawEllipse(QPointF(-12, -10), 2.5, 2);
    metal(painter, gear(QPointF(12, 14), 20, 15, 10), QColor(120, 170, 130), 1.2);
    for (int i = 0; i < 2; ++i) {
        QPainterPath ingot;
        // An ingot spans 13 units at its base, from at - 5 to at + 8, so the step of 13 sets the
        // two edge to edge: -35 to -22 and -22 to -9.
        const QPointF at(-30 + i * 13, 28);
        ingot.moveTo(at + QPointF(-5, 4));
        ingot.lineTo(at + QPointF(-3, -3));
        ingot.lineTo(at + QPointF(6, -3));
        ingot.lineTo(at + QPointF(8, 4));
        ingot.closeSubpath();
        metal(painter, ingot, QColor(230, 190, 80), 1.0);
    }
}

void radar(QPainter& painter) {
    painter.setPen(QPen(Signal, 2.2, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    for (double r : {10.0, 18.0, 26.0}) {
        // drawArc takes sixteenths of a degree, hence the factors of 16. Each arc starts 10
        // degrees below the rightward direction and sweeps counter-clockwise to straight up,
        // centred on (6, -22).
        painter.drawArc(QRectF(6 - r, -22 - r, r * 2, r * 2), -10 * 16, 100 * 16);
    }
    metal(painter, rounded_rect(QRectF(-20, 30, 30, 8), 2), Gunmetal);
    // The mast overlaps the base by 2 at its foot, and its top is covered by the dish painted
    // next, so the three parts join without gaps.
    metal(painter, rounded_rect(QRectF(-8, 4, 6, 28), 1), Steel);
    QPainterPath dish;
    dish.moveTo(-32, -14);
    dish.quadTo(-24, 14, 6, 10);
    dish.quadTo(-14, 0, -32, -14);
    metal(painter, dish, QColor(200, 210, 220), 1.4);
    painter.setPen(QPen(Ink, 1.4));
    painter.drawLine(QPointF(-14, 3), QPointF(4, -14));
    glow(painter, QPointF(4, -14), 5, QColor(200, 255, 210, 240));
}

void boarding(QPainter& painter) {
    // A grappling hook on a line.
    QPainterPath rope;
    rope.moveTo(36, -40);
    // The rope ends at (8, -26), about 4.5 from the ring's centre, so the ring of radius 5 painted
    // next hides the end.
    rope.cubicTo(24, -30, 20, -40, 8, -26);
    painter.strokePath(rope, QPen(QColor(200, 170, 110), 2.4, Qt::SolidLine, Qt::RoundCap));
    metal(painter, ellipse(QPointF(4, -24), 5, 5), Steel);
    painter.setBrush(Qt::NoBrush);
    QPainterPath shank = rounded_rect(QRectF(0, -20, 8, 36), 2);
    metal(painter, shank, Steel);
    // side mirrors the prong about x = 4, the middle of the shank, putting the tips at x = -22 and
    // 30. Coming after the shank, the prongs and the middle spike cover its lower end.
    for (double side : {-1.0, 1.0}) {
        QPainterPath prong;
        prong.moveTo(4, 14);
        prong.cubicTo(4 + side * 10, 26, 4 + side * 24, 22, 4 + side * 26, 4);
        prong.lineTo(4 + side * 20, 10);
        prong.cubicTo(4 + side * 16, 18, 4 + side * 8, 16, 4, 6);
        prong.closeSubpath();
        metal(painter, prong, Steel);
    }
    QPainterPath middle;
    middle.moveTo(1, 14);
    middle.lineTo(4, 32);
    middle.lineTo(7, 14);
    middle.closeSubpath();
    metal(painter, middle, Steel);
}

void debris_collector(QPainter& painter) {
    // A claw closing on scrap, more scrap drifting towards it.
    Dice dice(56);
    // The scrap goes down first so the claw lies over it. Each shard's second corner is above its
    // first and the third below, both to the right, so no triangle collapses to a line.
    for (int i = 0; i < 4; ++i) {
        QPainterPath shard;
        const QPointF at(dice.between(-36, 8), dice.between(14, 34));
        shard.moveTo(at);
        shard.lineTo(at + QPointF(dice.between(4, 9), dice.between(-5, -1)));
        shard.lineTo(at + QPointF(dice.between(3, 8), dice.between(2, 6)));
        shard.closeSubpath();
        metal(painter, shard, QColor(170, 150, 130), 0.9);
    }
    metal(painter, rounded_rect(QRectF(10, -40, 10, 30), 2), Gunmetal);
    metal(painter, ellipse(QPointF(15, -10), 7, 7), Steel);
    // The fingers mirror about x = 15, the middle of the arm. The piece they hold is painted after
    // this loop and so lies on top of them.
    for (double side : {-1.0, 1.0}) {
        QPainterPath finger;
        finger.moveTo(15 + side * 3, -8);
        finger.cubicTo(15 + side * 22, -2, 15 + side * 20, 14, 15 + side * 8, 18);
        finger.lineTo(15 + side * 9, 12);
        finger.cubicTo(15 + side * 13, 8, 15 + side * 12, 0, 15 + side * 1, -4);
        finger.closeSubpath();
        metal(painter, finger, Steel);
    }
    QPainterPath caught;
    caught.moveTo(9, 4);
    caught.lineTo(22, 2);
    caught.lineTo(19, 12);
    caught.lineTo(11, 11);
    caught.closeSubpath();
    metal(painter, caught, QColor(200, 120, 70), 1.0);
}

void ballistic_computer(QPainter& painter) {
    // A chip with a target on it and a shot's arc.
    const QRectF chip(-24, -18, 48, 44);
    painter.setPen(QPen(QColor(220, 200, 120), 2.4));
    // Gives five pins a side, at y = -12, -4, 4, 12 and 20. They are drawn before the chip so that
    // its edge covers their inner ends.
    for (double t = chip.top() + 6; t < chip.bottom() - 3; t += 8) {
        painter.drawLine(QPointF(chip.left() - 6, t), QPointF(chip.left(), t));
        painter.drawLine(QPointF(chip.right(), t), QPointF(chip.right() + 6, t));
    }
    metal(painter, rounded_rect(chip, 3), QColor(60, 70, 80), 1.4);
    // This is also the middle of the chip, -18 + 44 / 2 = 4, so the target must move if the chip
    // is resized.
    const QPointF centre(0, 4);
    painter.setPen(QPen(Signal, 1.6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(centre, 13, 13);
    painter.drawEllipse(centre, 6, 6);
    painter.drawLine(centre + QPointF(-17, 0), centre + QPointF(17, 0));
    painter.drawLine(centre + QPointF(0, -17), centre + QPointF(0, 17));
    QPainterPath arc;
    arc.moveTo(-38, 30);
    // The control point only pulls the curve: the shot peaks near y = -35, far short of -52, and
    // then drops to its end at y = -30.
    arc.quadTo(-30, -52, 26, -30);
    painter.strokePath(arc, QPen(QColor(255, 220, 120), 1.6, Qt::DashLine, Qt::RoundCap));
}

void archaeology(QPainter& painter) {
    // An ancient amphora under a magnifying glass.
    QPainterPath amphora;
    // The outline mirrors about x = -16, for instance -10 with -22 and the control point 8 with
    // -40. Change points in such pairs to keep the jar even.
    amphora.moveTo(-22, -30);
    amphora.lineTo(-10, -30);
    amphora.quadTo(-10, -22, -6, -18);
    amphora.cubicTo(8, -8, 4, 22, -10, 30);
    amphora.lineTo(-22, 30);
    amphora.cubicTo(-36, 22, -40, -8, -26, -18);
    amphora.quadTo(-22, -22, -22, -30);
    amphora.closeSubpath();
    metal(painter, amphora, QColor(200, 120, 70), 1.4);
    painter.setPen(QPen(QColor(70, 35, 20), 1.4));
    for (double y : {-6.0, 4.0, 14.0}) {
        // The bands shorten equally at both ends as they move away from y = 0, so they stay
        // centred on the jar: at y = 14 the band runs from -26.6 to -5.4.
        painter.drawLine(QPointF(-28 + std::abs(y) * 0.1, y), QPointF(-4 - std::abs(y) * 0.1, y));
    }
    painter.setPen(QPen(QColor(70, 35, 20), 1.1));
    // Draws four slanted strokes, from x = -26 to -11, since -6 is excluded. They fit between the
    // bands at y = 4 and y = 14.
    for (double x = -26; x < -6; x += 5) {
        painter.drawLine(QPointF(x, 6), QPointF(x + 2.5, 12));
    }
    painter.save();
    painter.translate(22, 14);
    // The negative angle turns local +y to point down and to the right, so the handle, drawn
    // straight along y, ends near (37, 32).
    painter.rotate(-40);
    metal(painter, rounded_rect(QRectF(-4, 0, 8, 24), 2.5), QColor(120, 90, 60));
    painter.restore();
    QRadialGradient lens(QPointF(12, -6), 18);
    // Both stops are partly transparent, so the jar shows through the glass; this works only
    // because the jar is already painted.
    lens.setColorAt(0.0, QColor(230, 250, 255, 120));
    lens.setColorAt(1.0, QColor(120, 180, 220, 90));
    painter.setPen(QPen(Ink, 1.4));
    painter.setBrush(lens);
    painter.drawEllipse(QPointF(12, 0), 15, 15);
    painter.setPen(QPen(QColor(200, 205, 215), 2.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(12, 0), 14, 14);
}

void anti_missile(QPainter& painter) {
    // A missile inside a "forbidden" sign, with interceptor shots.
    painter.save();
    painter.rotate(-40);
    rocket(painter, 44, 5, QColor(200, 200, 190), QColor(220, 60, 50), Gunmetal);
    // The tilt has to end here, as the sign is laid out in upright coordinates.
    painter.restore();
    painter.setPen(QPen(QColor(230, 40, 40), 5.5, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, 0), 30, 30);
    // The bar's ends lie 21 * 1.414 = 29.7 from the middle, so they meet the ring of radius 30.
    painter.drawLine(QPointF(-21, -21), QPointF(21, 21));
    painter.setPen(QPen(Ink, 1.0));
    // The red ring covers 27.25 to 32.75, so dark circles at 33 and 27 trace its two edges. The
    // brush is still off from above; a filled circle would hide the missile.
    painter.drawEllipse(QPointF(0, 0), 33, 33);
    painter.drawEllipse(QPointF(0, 0), 27, 27);
}

void masking(QPainter& painter) {
    // A ship fading out from solid to dashed outline under a veil of waves.
    QPainterPath ship;
    ship.moveTo(30, 0);
    ship.lineTo(4, -12);
    ship.lineTo(-26, -14);
    ship.lineTo(-30, 0);
    ship.lineTo(-26, 14);
    ship.lineTo(4, 12);
    ship.closeSubpath();
    // Opacity falls from 255 at the stern to 90 amidships and 0 at the nose, so at x = 15 it is
    // 45. Only the dashed outline shows the nose.
    QLinearGradient fade(QPointF(-30, 0), QPointF(30, 0));
    fade.setColorAt(0.0, QColor(160, 170, 185, 255));
    fade.setColorAt(0.5, QColor(160, 170, 185, 90));
    fade.setColorAt(1.0, QColor(160, 170, 185, 0));
    painter.fillPath(ship, fade);
    painter.strokePath(ship, QPen(QColor(200, 255, 210), 1.4, Qt::DashLine));
    painter.setPen(QPen(with_alpha(Signal, 200), 1.6));
    painter.setBrush(Qt::NoBrush);
    for (double y : {-30.0, -22.0, 22.0, 30.0}) {
        QPainterPath wave;
        wave.moveTo(-38, y);
        // Four arcs of 19 units cover x = -38 to 38. The control points alternate 5 above and 5
        // below, which moves the line by half that, 2.5.
        for (int i = 0; i < 4; ++i) {
            wave.quadTo(-38 + 19 * i + 9.5, y + (i % 2 == 0 ? -5 : 5), -38 + 19 * (i + 1), y);
        }
        painter.drawPath(wave);
    }
}

void anti_radiation(QPainter& painter) {
    metal(painter, rounded_rect(QRectF(-36, -12, 72, 40), 4), QColor(110, 120, 100));
    painter.setPen(QPen(QColor(240, 210, 40), 3));
    // Nine stripes start at x = -34 to 30; the last ends at x = 36, exactly the plate's right
    // edge, so neither the step nor the slant can grow without overrunning it.
    for (double x = -34; x < 36; x += 8) {
        painter.drawLine(QPointF(x, 26), QPointF(x + 6, 18)); // hazard stripes of the coating
    }
    trefoil(painter, QPointF(0, -6), 24, QColor(20, 20, 20), QColor(250, 210, 40));
}

void anti_laser(QPainter& painter) {
    // A mirror plate turning a laser away.
    const QPointF hit(-2, 6);
    beam(painter, QPointF(-44, -38), hit, 3.5, QColor(255, 50, 40));
    beam(painter, hit, QPointF(44, -38), 3.5, QColor(255, 90, 70));
    glow(painter, hit, 8, QColor(255, 240, 220, 240));
    // The plate is painted after the beams and glow, so it hides whatever light falls below y = 10
    // and the reflection seems to sit on its surface.
    QPainterPath plate;
    plate.moveTo(-34, 10);
    plate.lineTo(34, 10);
    plate.lineTo(30, 26);
    plate.lineTo(-30, 26);
    plate.closeSubpath();
    QLinearGradient mirror(QPointF(0, 10), QPointF(0, 26));
    mirror.setColorAt(0.0, QColor(250, 252, 255));
    mirror.setColorAt(0.5, QColor(150, 190, 220));
    mirror.setColorAt(1.0, QColor(70, 90, 120));
    painter.fillPath(plate, mirror);
    painter.strokePath(plate, QPen(Ink, 1.4));
    painter.setPen(QPen(QColor(255, 255, 255, 200), 1.2));
    painter.drawLine(QPointF(-28, 13), QPointF(-14, 13));
}

void living_quarters(QPainter& painter) {
    // A habitat module with lit portholes and a crew member.
    metal(painter, rounded_rect(QRectF(-38, -14, 76, 32), 15), QColor(170, 180, 190), 1.4);
    painter.setPen(QPen(Ink, 1.0));
    for (double x = -24; x <= 24; x += 12) {
        // The gradient is placed in painter coordinates, not relative to the ellipse, so every
        // porthole needs its own.
        QRadialGradient light(QPointF(x - 1, -1), 5);
        light.setColorAt(0.0, QColor(255, 250, 200));
        light.setColorAt(1.0, QColor(240, 170, 60));
        painter.setBrush(light);
        painter.drawEllipse(QPointF(x, 0), 4, 4);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(Signal);
    painter.drawEllipse(QPointF(0, -30), 6, 6);
    QPainterPath body;
    // The shoulders rest at y = -14, the module's top edge, so the figure stands on the hull and
    // must move with it.
    body.moveTo(-9, -14);
    body.quadTo(-9, -23, 0, -23);
    body.quadTo(9, -23, 9, -14);
    body.closeSubpath();
    // The body is filled here with no pen and outlined further down with no brush, reusing the
    // same path.
    painter.drawPath(body);
    painter.setPen(QPen(Ink, 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(QPointF(0, -30), 6, 6);
    painter.drawPath(body);
    metal(painter, rounded_rect(QRectF(-20, 18, 10, 10), 2), Gunmetal);
    metal(painter, rounded_rect(QRectF(10, 18, 10, 10), 2), Gunmetal);
}

} // namespace

// Handles ids 51 to 63 and paints nothing for others, without telling the caller. The painter's
// pen and brush are not put back afterwards.
void draw_node(QPainter& painter, int id) {
    switch (id) {
    case 51:
        cargo_module(painter);
        break;
    case 52:
        refuel(painter);
        break;
    case 53:
        processor(painter);
        break;
    case 54:
        radar(painter);
        break;
    case 55:
        boarding(painter);
        break;
    case 56:
        debris_collector(painter);
        break;
    case 57:
        ballistic_computer(painter);
        break;
    case 58:
        archaeology(painter);
        break;
    case 59:
        anti_missile(painter);
        break;
    case 60:
        masking(painter);
        break;
    case 61:
        anti_radiation(painter);
        break;
    case 62:
        anti_laser(painter);
        break;
    case 63:
        living_quarters(painter);
        break;
    default:
        break;
    }
}

} // namespace picgen::icons
