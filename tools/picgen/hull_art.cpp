/*
 * Draws every ship from two independent choices: a hull class gives the geometry and a race gives
 * the colours and the finish. The design functions fill a HullDesign with outlines and points,
 * nose to the right and centred near (0, 0), and draw_hull paints it in layers from the engine
 * flames up to the ornaments, asking the finish at each step how to shape and decorate the parts.
 * The three public painters at the end prepare a background, place the origin, turn and scale it,
 * and then call draw_hull. Later layers cover earlier ones, so the order of the steps is part of
 * the picture.
 */
#include "tools/picgen/hull_art.h"

#include "tools/picgen/art_kit.h"

#include <QLinearGradient>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <cmath>
#include <numbers>
#include <vector>

namespace picgen {
namespace {

using Outline = std::vector<QPointF>;

// One hull class in top view. Coordinates are picture units around the centre of the hull box.
struct HullDesign {
    // Negative y is the upper side of the picture. Wings, body and pods are merged into one
    // silhouette, so parts should overlap or touch the body to look attached.
    std::vector<Outline> wings; // under the body
    Outline body;
    std::vector<Outline> decks; // raised structures on the body
    std::vector<Outline> pods;  // containers, nacelles, guns fixed to the body
    // Where the exhaust leaves the hull; the flame is centred 0.9 of engine_size further astern.
    std::vector<QPointF> engines;
    double engine_size = 4;
    std::vector<QPointF> turrets;
    double turret_size = 3;
    std::vector<QPointF> tips; // outer points where crystals and spines grow
    QPointF cockpit;
    double cockpit_size = 0; // 0: no canopy
    // Needs at least one pod: the first is taken for the island and gets the windows.
    bool runway = false;
    bool ribbed_pods = false; // cargo containers
    // Needs at least one deck, since the glow is centred on the first.
    bool reactor = false;     // a glowing core at the centre of the body
};

// Mirroring alone would reverse the direction in which the points run round the shape; reading
// them backwards restores it, so both halves of a pair wind the same way.
Outline flip(const Outline& outline) {
    Outline result;
    for (auto it = outline.rbegin(); it != outline.rend(); ++it) {
        result.emplace_back(it->x(), -it->y());
    }
    return result;
}

// Adds the outline and its mirror image below the axis.
void add_pair(std::vector<Outline>& parts, const Outline& upper) {
    parts.push_back(upper);
    parts.push_back(flip(upper));
}

// The pods reach from y = -19 to -8 while the body's side lies at -9, so they overlap by one unit
// and merge with it.
HullDesign transport() {
    HullDesign d;
    d.body = mirrored({{32, 0}, {29, -6}, {20, -9}, {-24, -9}, {-30, -6}, {-30, 0}});
    add_pair(d.pods, rect_points(-20, -19, 30, 11));
    d.ribbed_pods = true;
    d.engines = {{-30, -4}, {-30, 4}};
    d.engine_size = 4;
    d.cockpit = {22, 0};
    d.cockpit_size = 4.5;
    d.tips = {{10, -19}, {10, 19}, {-20, -19}, {-20, 19}};
    return d;
}

HullDesign big_transport() {
    HullDesign d;
    d.body = mirrored({{47, 0},
                       {45, -6},
                       {37, -10},
                       {28, -10},
                       {26, -4},
                       {-37, -4},
                       {-39, -13},
                       {-48, -13},
                       {-48, 0}});
    // Pods 14 long at a step of 16 leave gaps of 2. They end at y = -4, exactly on the side of the
    // narrow spine.
    for (double x : {-34.0, -18.0, -2.0, 14.0}) {
        add_pair(d.pods, rect_points(x, -21, 14, 17));
    }
    d.ribbed_pods = true;
    d.engines = {{-48, -8}, {-48, 0}, {-48, 8}};
    d.engine_size = 5;
    d.cockpit = {39, 0};
    d.cockpit_size = 4.5;
    d.tips = {{28, -21}, {28, 21}, {-34, -21}, {-34, 21}, {-2, -21}, {-2, 21}};
    return d;
}

// The wing roots start inside the body, so the merged silhouette has no gap between them.
HullDesign fighter() {
    HullDesign d;
    d.body = mirrored({{30, 0}, {18, -3.5}, {4, -6}, {-12, -6}, {-22, -4}, {-24, 0}});
    add_pair(d.wings, {{8, -4}, {-6, -30}, {-14, -30}, {-14, -4}});
    add_pair(d.wings, {{-14, -5}, {-22, -15}, {-27, -15}, {-24, -3}});
    add_pair(d.pods, {{-13, -30}, {4, -30}, {4, -27.5}, {-11, -27.5}}); // wingtip guns
    d.engines = {{-24, -2.5}, {-24, 2.5}};
    d.engine_size = 3;
    d.cockpit = {11, 0};
    d.cockpit_size = 4;
    d.tips = {{-10, -30}, {-10, 30}, {-25, -15}, {-25, 15}};
    return d;
}

HullDesign cruiser() {
    HullDesign d;
    d.body = mirrored({{45, 0}, {26, -6}, {0, -11}, {-26, -13}, {-40, -10}, {-42, 0}});
    add_pair(d.wings, {{-12, -11}, {-20, -20}, {-32, -20}, {-30, -12}});
    add_pair(d.pods, {{-8, -21}, {-13, -26}, {-41, -26}, {-41, -17}, {-13, -17}});
    d.decks = {mirrored({{-8, 0}, {-11, -5}, {-26, -6}, {-30, 0}})};
    // The outer two engines sit at the middle of the nacelles' rear edges: halfway between 17 and
    // 26 is 21.5.
    d.engines = {{-42, -5}, {-42, 5}, {-41, -21.5}, {-41, 21.5}};
    d.engine_size = 4.5;
    d.turrets = {{22, 0}, {8, 0}};
    d.turret_size = 3.5;
    d.cockpit = {-13, 0};
    d.cockpit_size = 2.5;
    d.tips = {{-8, -21}, {-8, 21}, {26, -6}, {26, 6}};
    return d;
}

HullDesign battleship() {
    HullDesign d;
    d.body = mirrored(
        {{49, 0}, {42, -7}, {22, -15}, {-4, -21}, {-30, -25}, {-44, -23}, {-49, -15}, {-49, 0}});
    d.decks = {mirrored({{6, 0}, {2, -7}, {-20, -9}, {-28, -7}, {-28, 0}})};
    d.engines = {{-49, -16}, {-49, -6}, {-49, 6}, {-49, 16}};
    d.engine_size = 5;
    // One turret on the axis near the bow, then three mirrored pairs; both members of a pair have
    // to be moved together.
    d.turrets = {{32, 0}, {18, -8}, {18, 8}, {-6, -15}, {-6, 15}, {-36, -15}, {-36, 15}};
    d.turret_size = 3.8;
    d.cockpit = {-4, 0};
    d.cockpit_size = 3;
    d.tips = {{-30, -25}, {-30, 25}, {22, -15}, {22, 15}};
    return d;
}

HullDesign planetary_destroyer() {
    HullDesign d;
    const QPointF centre(-6, 0);
    d.body = circle_points(centre, 30, 24);
    add_pair(d.wings, {{4, -24}, {44, -37}, {48, -31}, {14, -14}});
    add_pair(d.wings, {{-22, -22}, {-45, -46}, {-51, -40}, {-34, -12}});
    d.decks = {circle_points(centre, 17, 16)};
    // The gun barrel lies on the axis, so it is one mirrored outline and not a pair. It starts at
    // x = 6, well inside the body, whose edge is at 24.
    d.pods = {mirrored({{52, 0}, {52, -8}, {46, -8}, {44, -5}, {6, -5}, {6, 0}})};
    d.engines = {{-36, -11}, {-38, 0}, {-36, 11}};
    d.engine_size = 6;
    // The turrets stand at 83, 131, 179, 227, 275 and 323 degrees. The 120 degrees left open from
    // 323 round to 83 keep the barrel at 0 degrees clear. Radius 24 puts them between the deck's
    // rim at 17 and the body's at 30.
    for (int i = 1; i <= 6; ++i) {
        const double angle = (35.0 + 48.0 * i) * std::numbers::pi / 180.0;
        d.turrets.emplace_back(centre.x() + 24 * std::cos(angle),
                               centre.y() + 24 * std::sin(angle));
    }
    d.turret_size = 3;
    d.reactor = true;
    d.tips = {{44, -37}, {44, 37}, {-48, -43}, {-48, 43}};
    return d;
}

HullDesign carrier() {
    HullDesign d;
    d.body = mirrored({{49, 0}, {46, -13}, {30, -17}, {-38, -17}, {-46, -13}, {-49, 0}});
    add_pair(d.wings, {{24, -17}, {16, -26}, {-26, -26}, {-34, -17}});
    // The island stands on one side only: a carrier is the one lopsided hull.
    d.pods = {rect_points(-18, -32, 22, 8)};
    d.runway = true;
    d.engines = {{-49, -9}, {-49, 0}, {-49, 9}};
    d.engine_size = 4.5;
    d.tips = {{16, -26}, {16, 26}, {-26, 26}};
    return d;
}

// Any number outside 0..5 gives the carrier, so a new class needs its own case before the default.
HullDesign design_of(int hull_class) {
    switch (hull_class) {
    case 0:
        return transport();
    case 1:
        return big_transport();
    case 2:
        return fighter();
    case 3:
        return cruiser();
    case 4:
        return battleship();
    case 5:
        return planetary_destroyer();
    default:
        return carrier();
    }
}

// Chooses straight or rounded outlines, the surface pattern, the form of the turrets and what
// grows at the tips.
enum class Finish { Plated, Glowing, Crystalline, Chitinous };

// style_of fills these by position, and all but the first are colours, so swapping two of them
// would still compile and only change the pictures.
struct RaceStyle {
    Finish finish;
    QColor light, mid, dark, outline;
    QColor accent;  // stripes, orbs, crystals, eyes
    QColor exhaust; // engine flame
    QColor window;
    QColor haze; // nebula behind the ship
};

// Races in the order of the race list: humanoids, plasmoids, silicoids, insectoids.
RaceStyle style_of(int race) {
    switch (race) {
    case 0:
        return {Finish::Plated, {214, 220, 230}, {138, 148, 166}, {62, 68, 86}, {24, 28, 38},
                {206, 42, 42},  {120, 190, 255}, {140, 230, 255}, {60, 90, 180}};
    case 1:
        return {Finish::Glowing, {255, 178, 242}, {186, 74, 206},  {76, 22, 116}, {255, 140, 255},
                {255, 246, 190}, {236, 120, 255}, {255, 230, 255}, {160, 40, 170}};
    case 2:
        return {Finish::Crystalline, {255, 234, 160}, {222, 164, 62},  {122, 72, 20}, {70, 40, 10},
                {150, 255, 214},     {200, 255, 120}, {200, 255, 240}, {150, 110, 30}};
    default:
        return {Finish::Chitinous, {170, 196, 96}, {92, 124, 50}, {40, 56, 24}, {18, 24, 10},
                {236, 70, 30},     {176, 255, 64}, {236, 90, 40}, {40, 120, 50}};
    }
}

QPainterPath rounded_rect_path(const QRectF& rect, double radius) {
    QPainterPath path;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// Rounded finishes cut the corners of their polygon, so such a hull ends slightly short of the
// outermost points in its design.
QPainterPath shape_of(const Outline& outline, Finish finish) {
    if (finish == Finish::Glowing || finish == Finish::Chitinous) {
        return smooth_path(outline);
    }
    return polygon_path(outline);
}

// The mean of the corners, not the centre of the area: a side with more points pulls it closer.
// For the transport's upper pod it is (-5, -13.5). An empty outline gives (0, 0).
QPointF centroid(const Outline& outline) {
    QPointF sum;
    for (const QPointF& p : outline) {
        sum += p;
    }
    return outline.empty() ? sum : sum / static_cast<double>(outline.size());
}

// The gradient spans the part's own bounding box, so each part runs from its full top colour to
// its full bottom colour whatever its size.
void fill_shaded(QPainter& painter, const QPainterPath& path, QColor top, QColor bottom) {
    const QRectF box = path.boundingRect();
    QLinearGradient shade(box.topLeft(), box.bottomLeft());
    shade.setColorAt(0.0, top);
    shade.setColorAt(1.0, bottom);
    painter.fillPath(path, shade);
}

// Light falls from the upper left; a facet facing it is bright, one facing away is dark.
void draw_facets(QPainter& painter, const Outline& outline, const RaceStyle& style) {
    const QPointF middle = centroid(outline);
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const QPointF a = outline[i];
        const QPointF b = outline[(i + 1) % n];
        const QPointF out = (a + b) / 2.0 - middle;
        const double length = std::hypot(out.x(), out.y());
        // An edge whose middle falls on the centroid has no direction, and dividing by its length
        // would fail.
        if (length < 1e-6) {
            continue;
        }
        // An edge facing straight up gives 0.9 and gets the light colour at an alpha of about 139;
        // one facing right gives -0.45 and gets the dark colour at 89. Edges nearly side-on to the
        // light stay faint, close to 40.
        const double facing = (-out.x() * 0.45 - out.y() * 0.9) / length; // -1..1
        const QColor colour = facing > 0 ? style.light : style.dark;
        painter.setBrush(with_alpha(colour, static_cast<int>(40 + 110 * std::abs(facing))));
        painter.setPen(Qt::NoPen);
        painter.drawPolygon(QPolygonF({middle, a, b}));
    }
    // The ridges are drawn after all the facets, or the neighbouring triangles would partly cover
    // them.
    painter.setPen(QPen(with_alpha(style.light, 150), 0.6));
    for (const QPointF& p : outline) {
        painter.drawLine(middle, p);
    }
}

void draw_crystal(QPainter& painter, QPointF base, QPointF direction, double length,
                  const RaceStyle& style) {
    const double norm = std::hypot(direction.x(), direction.y());
    // A zero direction stays zero instead of being divided by zero; the crystal then shrinks to a
    // point at its base.
    const QPointF along = direction / (norm < 1e-6 ? 1.0 : norm);
    const QPointF across(-along.y(), along.x());
    const QPointF tip = base + along * length;
    // The widest place is 35% of the way to the tip: a crystal 8 long is 2.8 out there and 2.24
    // wide on either side.
    const QPointF left = base + along * (length * 0.35) + across * (length * 0.28);
    const QPointF right = base + along * (length * 0.35) - across * (length * 0.28);
    // The root goes 2 units back into the hull, so that the crystal seems to grow out of it.
    const QPointF root = base - along * 2.0;
    painter.setPen(QPen(style.outline, 0.7));
    painter.setBrush(style.accent);
    painter.drawPolygon(QPolygonF({root, left, tip}));
    // The two halves share the line from root to tip, and the darker one gives the crystal its
    // edge.
    painter.setBrush(style.accent.darker(170));
    painter.drawPolygon(QPolygonF({root, tip, right}));
}

void draw_spine(QPainter& painter, QPointF base, QPointF direction, const RaceStyle& style) {
    const double norm = std::hypot(direction.x(), direction.y());
    const QPointF along = direction / (norm < 1e-6 ? 1.0 : norm);
    const QPointF across(-along.y(), along.x());
    QPainterPath hook;
    hook.moveTo(base);
    // The end is pulled 7 units astern whatever the direction, so spines on both sides sweep back.
    // One pointing straight up from (0, 0) bends at (1.5, -6) and ends at (-7, -5).
    hook.quadTo(base + along * 6 + across * 1.5, base + along * 5 - QPointF(7, 0));
    painter.setPen(QPen(style.dark, 1.6, Qt::SolidLine, Qt::RoundCap));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(hook);
}

// Guns point to the nose, towards +x, in each finish that has a direction; the glowing one is a
// round orb.
void draw_turret(QPainter& painter, QPointF at, double size, const RaceStyle& style) {
    switch (style.finish) {
    case Finish::Glowing:
        glow(painter, at, size * 2.2, with_alpha(style.exhaust, 200));
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.accent);
        painter.drawEllipse(at, size * 0.8, size * 0.8);
        return;
    case Finish::Crystalline:
        // Starting one size behind the mount puts the tip 2.2 sizes ahead of it, as far as the
        // chitinous barrel reaches.
        draw_crystal(painter, at - QPointF(size, 0), QPointF(1, 0), size * 3.2, style);
        return;
    case Finish::Chitinous:
        painter.setPen(QPen(style.outline, 0.8));
        painter.setBrush(style.dark);
        painter.drawEllipse(at, size, size * 0.85);
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.accent);
        painter.drawEllipse(at + QPointF(size * 0.3, 0), size * 0.4, size * 0.4);
        painter.setPen(QPen(style.dark, 1.3, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(at, at + QPointF(size * 2.2, 0));
        return;
    case Finish::Plated:
        // The two barrels go first so that the dome covers their inner ends; 1.6 sizes of each
        // stay visible.
        painter.setPen(QPen(style.outline, 1.2, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(at + QPointF(0, -size * 0.35), at + QPointF(size * 2.6, -size * 0.35));
        painter.drawLine(at + QPointF(0, size * 0.35), at + QPointF(size * 2.6, size * 0.35));
        painter.setPen(QPen(style.outline, 0.8));
        painter.setBrush(style.mid.darker(130));
        painter.drawEllipse(at, size, size);
        return;
    }
}

void draw_engines(QPainter& painter, const HullDesign& design, const RaceStyle& style) {
    for (const QPointF& engine : design.engines) {
        const double r = design.engine_size;
        const QPointF flame = engine - QPointF(r * 0.9, 0);
        // For an engine of size 5 the flame is centred 4.5 astern and its glow has a radius of
        // 11.5.
        glow(painter, flame, r * 2.3, with_alpha(style.exhaust, 150));
        QRadialGradient core(flame, r * 1.1);
        core.setColorAt(0.0, Qt::white);
        core.setColorAt(1.0, with_alpha(style.exhaust, 0));
        painter.setPen(Qt::NoPen);
        painter.setBrush(core);
        // The core fades out at 1.1 r, inside the ellipse's length of 1.4 r but beyond its height
        // of 0.75 r, so the flame is soft at its ends and trimmed above and below.
        painter.drawEllipse(flame, r * 1.4, r * 0.75);
    }
}

// Patterns are drawn across the whole bounding box and cut to shape by the clip, so hull has to be
// the merged silhouette, not the body alone. The clip ends with the restore.
void draw_surface(QPainter& painter, const HullDesign& design, const QPainterPath& hull,
                  const RaceStyle& style) {
    const QRectF box = hull.boundingRect();
    painter.save();
    painter.setClipPath(hull);
    switch (style.finish) {
    case Finish::Plated: {
        painter.setPen(QPen(with_alpha(style.outline, 110), 0.6));
        // Plate seams every 8 units, kept off both ends: on the transport, from -30 to 32, they
        // fall at -23, -15 and so on up to 25.
        for (double x = box.left() + 7; x < box.right() - 4; x += 8) {
            painter.drawLine(QPointF(x, box.top()), QPointF(x, box.bottom()));
        }
        painter.drawLine(QPointF(box.left(), 0), QPointF(box.right(), 0));
        // The stripe stands 16% of the ship's length behind the bow, at about x = 22 on the
        // transport.
        const double stripe = box.right() - box.width() * 0.16;
        painter.fillRect(QRectF(stripe, box.top(), 2.2, box.height()), style.accent);
        painter.fillRect(QRectF(stripe + 2.2, box.top(), 1.2, box.height()), QColor(240, 240, 240));
        break;
    }
    case Finish::Glowing: {
        glow(painter, centroid(design.body), box.height() * 0.55, with_alpha(style.light, 170));
        painter.setPen(QPen(with_alpha(style.accent, 120), 0.7));
        painter.setBrush(Qt::NoBrush);
        // Rings at 6, 15, 24 and so on, flattened to 0.55 of their width; the outer ones run past
        // the hull and show only in part.
        for (double r = 6; r < box.width(); r += 9) {
            painter.drawEllipse(centroid(design.body), r, r * 0.55);
        }
        break;
    }
    case Finish::Crystalline:
        // Each part is faceted around its own centroid. Decks are left plain, although the ridges
        // of the body may cross them.
        draw_facets(painter, design.body, style);
        for (const Outline& part : design.pods) {
            draw_facets(painter, part, style);
        }
        for (const Outline& part : design.wings) {
            draw_facets(painter, part, style);
        }
        break;
    case Finish::Chitinous: {
        painter.setPen(QPen(with_alpha(style.outline, 170), 1.0));
        painter.setBrush(Qt::NoBrush);
        // Body segments from bow to stern. The control point lies 5 units ahead of the ends, so
        // each band bulges 2.5 units towards the bow at the axis.
        for (double x = box.right() - 9; x > box.left(); x -= 6) {
            QPainterPath band;
            band.moveTo(x - 2.5, box.top());
            band.quadTo(x + 2.5, 0, x - 2.5, box.bottom());
            painter.drawPath(band);
        }
        break;
    }
    }
    painter.restore();
}

void draw_nose_detail(QPainter& painter, const HullDesign& design, const RaceStyle& style) {
    if (style.finish != Finish::Chitinous) {
        return;
    }
    // Mandibles at the bow and a pair of eyes behind them.
    double nose = -1e9;
    // The foremost corner of the polygon; the smoothed bow stops a little behind it, and the jaws
    // start further back still so that they join the head.
    for (const QPointF& p : design.body) {
        nose = std::max(nose, p.x());
    }
    for (double side : {-1.0, 1.0}) {
        QPainterPath jaw;
        jaw.moveTo(nose - 5, side * 1.5);
        jaw.cubicTo(nose + 1, side * 9, nose + 8, side * 7, nose + 9, side * 1.0);
        jaw.cubicTo(nose + 6, side * 4.5, nose + 1, side * 4.5, nose - 3, side * 0.5);
        jaw.closeSubpath();
        painter.setPen(QPen(style.outline, 0.7));
        painter.setBrush(style.dark);
        painter.drawPath(jaw);
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.accent);
        painter.drawEllipse(QPointF(nose - 8, side * 3), 1.7, 1.7);
    }
}

} // namespace

// Draws around the painter's current origin, so the caller places, turns and scales the ship
// beforehand; the painter's state is restored at the end.
void draw_hull(QPainter& painter, int hull_class, int race) {
    const HullDesign design = design_of(hull_class);
    const RaceStyle style = style_of(race);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);

    // The flames come first, so that the hull hides the part of their glow that reaches forward.
    draw_engines(painter, design, style);

    // Merging the parts removes the seams between them: the outline drawn later runs once round
    // the whole ship. The parts are still filled one by one, each with its own shading.
    QPainterPath hull = shape_of(design.body, style.finish);
    for (const Outline& wing : design.wings) {
        hull = hull.united(shape_of(wing, style.finish));
    }
    for (const Outline& pod : design.pods) {
        hull = hull.united(shape_of(pod, style.finish));
    }

    // The 5-unit stroke is centred on the edge. The fills that follow cover its inner half, and
    // 2.5 units remain outside as a halo.
    if (style.finish == Finish::Glowing) {
        QPainterPathStroker halo;
        halo.setWidth(5);
        painter.fillPath(halo.createStroke(hull), with_alpha(style.outline, 70));
    }

    for (const Outline& wing : design.wings) {
        fill_shaded(painter, shape_of(wing, style.finish), style.mid, style.dark);
    }
    const QPainterPath body = shape_of(design.body, style.finish);
    fill_shaded(painter, body, style.light, style.mid.darker(140));
    for (const Outline& pod : design.pods) {
        fill_shaded(painter, shape_of(pod, style.finish), style.mid, style.dark);
    }
    for (const Outline& deck : design.decks) {
        fill_shaded(painter, shape_of(deck, style.finish), style.light.lighter(108), style.mid);
    }

    draw_surface(painter, design, hull, style);

    // Ribs every 3.5 units, ending at least a unit short of the pod's far side: three on a pod 14
    // long, eight on one 30 long.
    if (design.ribbed_pods) {
        painter.setPen(QPen(with_alpha(style.outline, 160), 0.7));
        for (const Outline& pod : design.pods) {
            const QRectF box = polygon_path(pod).boundingRect();
            for (double x = box.left() + 3.5; x < box.right() - 1; x += 3.5) {
                painter.drawLine(QPointF(x, box.top() + 1.5), QPointF(x, box.bottom() - 1.5));
            }
        }
    }

    if (design.runway) {
        // A straight deck for launching, an angled one for landing, craft parked astern.
        QPainterPath decks = rounded_rect_path(QRectF(-40, -5, 84, 10), 1.5);
        QPainterPath angled;
        angled.moveTo(-40, 8);
        angled.lineTo(14, -14);
        angled.lineTo(18, -8);
        angled.lineTo(-36, 14);
        angled.closeSubpath();
        // The decks are merged before the fill because it is translucent; two separate fills would
        // darken the crossing.
        decks = decks.united(angled);
        painter.fillPath(decks, with_alpha(style.dark.darker(150), 220));
        painter.setPen(QPen(QColor(240, 240, 220), 0.9, Qt::DashLine));
        painter.drawLine(QPointF(-37, 0), QPointF(40, 0));
        painter.drawLine(QPointF(-37, 11), QPointF(15, -10.5));
        painter.setPen(QPen(QColor(250, 200, 60), 1.0));
        painter.drawLine(QPointF(43, -4), QPointF(43, 4));
        painter.setPen(QPen(style.outline, 0.5));
        painter.setBrush(style.light);
        for (const QPointF at : {QPointF(-30, -11), QPointF(-21, -11), QPointF(-12, -11)}) {
            painter.drawPolygon(QPolygonF({at + QPointF(3, 0), at + QPointF(-2.5, -3),
                                           at + QPointF(-1, 0), at + QPointF(-2.5, 3)}));
        }
        // On an island 22 units long, from -18 to 4, the windows fall at -14, -10, -6 and -2.
        const QRectF island = polygon_path(design.pods.front()).boundingRect();
        painter.setPen(Qt::NoPen);
        painter.setBrush(style.window);
        for (double x = island.left() + 4; x < island.right() - 2; x += 4) {
            painter.drawEllipse(QPointF(x, island.center().y()), 0.9, 0.9);
        }
    }

    painter.setPen(QPen(style.outline, style.finish == Finish::Glowing ? 1.0 : 0.9));
    painter.setBrush(Qt::NoBrush);
    // Drawn after the fills and the surface, which would otherwise cover the inner half of the
    // line. Decks need outlines of their own, as they are not in the merged shape.
    painter.drawPath(hull);
    for (const Outline& deck : design.decks) {
        painter.drawPath(shape_of(deck, style.finish));
    }

    // A wide coloured glow with a small white one over it, so the centre looks hottest.
    if (design.reactor) {
        const QPointF core = centroid(design.decks.front());
        glow(painter, core, 11, with_alpha(style.exhaust, 230));
        glow(painter, core, 4, QColor(255, 255, 255, 240));
    }
    for (const QPointF& turret : design.turrets) {
        draw_turret(painter, turret, design.turret_size, style);
    }
    if (design.cockpit_size > 0) {
        // The highlight sits one unit right of and above the centre, which makes the canopy look
        // domed.
        QRadialGradient canopy(design.cockpit + QPointF(1, -1), design.cockpit_size * 1.5);
        canopy.setColorAt(0.0, Qt::white);
        canopy.setColorAt(1.0, style.window.darker(180));
        painter.setPen(QPen(style.outline, 0.7));
        painter.setBrush(canopy);
        painter.drawEllipse(design.cockpit, design.cockpit_size * 1.4, design.cockpit_size * 0.8);
    }

    // Ornaments point away from the middle of the body, so each grows outwards from its tip. A
    // plated hull has none.
    const QPointF middle = centroid(design.body);
    for (const QPointF& tip : design.tips) {
        if (style.finish == Finish::Crystalline) {
            draw_crystal(painter, tip, tip - middle, 8, style);
        } else if (style.finish == Finish::Chitinous) {
            draw_spine(painter, tip, tip - middle, style);
        } else if (style.finish == Finish::Glowing) {
            glow(painter, tip, 4.5, with_alpha(style.accent, 230));
        }
    }
    draw_nose_detail(painter, design, style);
    painter.restore();
}

QImage paint_hull_picture(int hull_class, int race) {
    QImage image(HullPictureWidth, HullPictureHeight, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const RaceStyle style = style_of(race);
    // One sky per race: the hull alone tells the classes apart.
    paint_space(painter, image.rect(), static_cast<std::uint32_t>(race + 1), style.haze);
    // Shifted towards the nose and scaled a little so that the exhaust of the longest hulls
    // stays inside the box.
    painter.translate(HullPictureWidth / 2.0 + 3, HullPictureHeight / 2.0);
    // The battleship's glow reaches furthest back, to -49 - 4.5 - 11.5 = -65. Scaled, that is
    // 59.8, and with the shift of 3 it ends 56.8 left of the centre.
    painter.scale(0.92, 0.92);
    draw_hull(painter, hull_class, race);
    painter.end();
    return image;
}

QImage paint_about_photo() {
    constexpr int Side = 150;
    QImage image(Side, Side, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint_space(painter, image.rect(), 2024, QColor(70, 90, 200));

    // A planet low on the left, lit from the upper right, with a thin atmosphere.
    const QPointF planet(18, 150);
    // The halo, 92 in radius, goes under the disc of 80, so only a rim of 12 shows as atmosphere.
    // The planet's centre is on the bottom edge, so its lower half is out of the picture.
    glow(painter, planet, 92, QColor(90, 160, 255, 120));
    QRadialGradient surface(planet + QPointF(30, -40), 110);
    surface.setColorAt(0.0, QColor(120, 180, 230));
    surface.setColorAt(0.5, QColor(40, 90, 140));
    surface.setColorAt(1.0, QColor(6, 16, 30));
    painter.setPen(Qt::NoPen);
    painter.setBrush(surface);
    painter.drawEllipse(planet, 80, 80);

    // Painter transforms act on the drawing in reverse order: the cruiser is scaled, then turned
    // about its own centre with the nose up, and only then moved into place.
    painter.translate(82, 68);
    painter.rotate(-28);
    painter.scale(1.08, 1.08);
    draw_hull(painter, 3, 0);
    painter.end();
    return image;
}

QImage paint_program_icon(int side) {
    // Laid out on a 256-unit square and scaled to the size asked for.
    constexpr double Design = 256;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    // The corners outside the rounded tile are not painted over, so they must start out
    // transparent.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Everything below is in design units: at side 32 one unit is 0.125 pixel. The star count
    // follows these units too, so each size gets the same 360 stars.
    painter.scale(side / Design, side / Design);

    // A small margin and a radius that desktop icon sets commonly use.
    const QRectF tile(8, 8, Design - 16, Design - 16);
    QPainterPath rounded;
    rounded.addRoundedRect(tile, 44, 44);
    // The clip has to end before the border is drawn, or it would cut off the border's outer half.
    // That half takes 3 of the 8 units of margin.
    painter.save();
    painter.setClipPath(rounded);
    paint_space(painter, tile, 7, QColor(70, 90, 200));
    glow(painter, QPointF(70, 200), 150, QColor(90, 160, 255, 110));
    painter.restore();
    painter.setPen(QPen(QColor(20, 24, 40), 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(rounded);

    painter.translate(Design / 2 + 6, Design / 2);
    painter.rotate(-35);
    // The cruiser's body is 87 units long, so it covers about 165 of the 256.
    painter.scale(1.9, 1.9);
    draw_hull(painter, 3, 0);
    painter.end();
    return image;
}

} // namespace picgen
