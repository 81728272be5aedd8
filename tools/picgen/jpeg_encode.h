#pragma once

#include <QImage>

#include <vector>

namespace picgen {

// Compresses an image as a baseline colour JPEG. An empty result means libjpeg refused it.
std::vector<unsigned char> encode_jpeg(const QImage& image, int quality);

} // namespace picgen
