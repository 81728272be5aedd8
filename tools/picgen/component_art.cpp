/*
 * Paints a component's picture in two layers: a framed tile in the colour of its category, then
 * the icon of the kind on top. The category found for the kind id picks both the colour and the
 * drawing function; a kind without a category gets a bare grey tile.
 */
#include "tools/picgen/component_art.h"

#include "model/catalogue.h"
#include "tools/picgen/art_kit.h"
#include "tools/picgen/icons.h"

#include <QPainter>
#include <QRadialGradient>

namespace picgen {
namespace {

QColor category_colour(kvz::ComponentCategory category) {
    switch (category) {
    case kvz::ComponentCategory::Engine:
        return {255, 146, 40};
    case kvz::ComponentCategory::Weapon:
        return {232, 62, 52};
    case kvz::ComponentCategory::Armour:
        return {84, 150, 230};
    case kvz::ComponentCategory::ExtraNode:
        return {70, 200, 110};
    case kvz::ComponentCategory::Ammunition:
        return {240, 200, 60};
    }
    // Reached only by a value outside the listed categories.
    return {160, 160, 160};
}

// The same tile for every kind of a category, so that only the icon tells kinds apart.
void paint_tile(QPainter& painter, QColor colour) {
    const QRectF area(0, 0, ComponentPictureSide, ComponentPictureSide);
    painter.fillRect(area, QColor(12, 13, 18));
    // The bright spot sits up and to the left of the centre, as if the tile were lit from there.
    QRadialGradient ground(area.center() - QPointF(12, 14), ComponentPictureSide * 0.8);
    ground.setColorAt(0.0, colour.darker(330));
    ground.setColorAt(1.0, QColor(10, 11, 16));
    // The 2-unit border straddles this edge, so 1.5 units of dark margin stay around it.
    const QRectF inner = area.adjusted(2.5, 2.5, -2.5, -2.5);
    painter.setPen(QPen(colour, 2.0));
    painter.setBrush(ground);
    painter.drawRoundedRect(inner, 9, 9);
    painter.setPen(QPen(with_alpha(colour.lighter(140), 90), 1.0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(inner.adjusted(3, 3, -3, -3), 7, 7);
}

} // namespace

QImage paint_component_picture(int kind_id) {
    QImage image(ComponentPictureSide, ComponentPictureSide, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const auto category = kvz::category_of(kind_id);
    paint_tile(painter, category ? category_colour(*category) : QColor(160, 160, 160));
    // From here the origin is the middle of the tile, so icons are drawn around (0, 0).
    painter.translate(ComponentPictureSide / 2.0, ComponentPictureSide / 2.0);
    // The tile's inner frame line runs 47 units from the centre, so an icon is cut off there and
    // can't spill over the border.
    painter.setClipRect(QRectF(-47, -47, 94, 94));
    if (category) {
        switch (*category) {
        case kvz::ComponentCategory::Engine:
            icons::draw_engine(painter, kind_id);
            break;
        case kvz::ComponentCategory::Weapon:
            icons::draw_weapon(painter, kind_id);
            break;
        case kvz::ComponentCategory::Armour:
            icons::draw_armour(painter, kind_id);
            break;
        case kvz::ComponentCategory::ExtraNode:
            icons::draw_node(painter, kind_id);
            break;
        case kvz::ComponentCategory::Ammunition:
            icons::draw_ammunition(painter, kind_id);
            break;
        }
    }
    // The painter must let go of the image before it is returned.
    painter.end();
    return image;
}

} // namespace picgen
