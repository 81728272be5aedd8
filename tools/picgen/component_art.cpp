#include "tools/picgen/component_art.h"

#include "tools/picgen/art_kit.h"

#include <QLinearGradient>

namespace picgen {

QImage paint_component_picture(int kind_id) {
    QImage image(ComponentPictureSide, ComponentPictureSide, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint_space(painter, image.rect(), static_cast<std::uint32_t>(kind_id), QColor(200, 120, 40));
    painter.end();
    return image;
}

} // namespace picgen
