#pragma once

#include <QImage>

#include <span>

namespace kvz {

// The largest width or height, in pixels, a JPEG may claim before it is refused unread.
inline constexpr int MaxJpegSide = 4096;

// Decodes a JPEG into an RGB image. Corrupt or truncated data, an unsupported colour space and a
// header claiming more than MaxJpegSide pixels a side all give a null image.
QImage decode_jpeg(std::span<const unsigned char> bytes);

} // namespace kvz
