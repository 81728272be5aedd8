#include "ui/about_photo.h"

#include <QResource>

#include <cstddef>

std::span<const unsigned char> about_photo_jpeg() {
    // An uncompressed resource's data lies in the program itself and outlives this object.
    const QResource photo(QStringLiteral(":/about_photo.jpg"));
    if (!photo.isValid() || photo.compressionAlgorithm() != QResource::NoCompression) {
        return {};
    }
    return {photo.data(), static_cast<std::size_t>(photo.size())};
}
