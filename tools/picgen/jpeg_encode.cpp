/*
 * Turns a QImage into JPEG bytes in memory. encode_jpeg copies the picture into tightly packed RGB
 * rows and hands them to compress, which feeds libjpeg one row at a time. A libjpeg error leaves
 * compress through longjmp and comes back as false, which encode_jpeg turns into an empty vector.
 */
#include "tools/picgen/jpeg_encode.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace picgen {
namespace {

// manager must stay the first member: jump_out casts info->err, a pointer to it, back to the whole
// struct.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

[[noreturn]] void jump_out(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

// Only trivially destructible objects live between setjmp and longjmp here, so leaving through
// the jump skips no destructor.
bool compress(const unsigned char* rgb, int width, int height, int quality, unsigned char** out,
              unsigned long* out_size) {
    jpeg_compress_struct info;
    ErrorJump error;
    info.err = jpeg_std_error(&error.manager);
    // The standard handler ends the process, so it is replaced before the first libjpeg call that
    // can fail.
    error.manager.error_exit = jump_out;
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_compress(&info);
        return false;
    }
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, out, out_size);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    // jpeg_set_defaults resets the quality, so the wanted one comes after it; TRUE keeps the
    // tables within baseline limits.
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(rgb + info.next_scanline * width * 3);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return true;
}

} // namespace

std::vector<unsigned char> encode_jpeg(const QImage& image, int quality) {
    // RGB888 rows are padded to 4 bytes; copy them tightly packed for libjpeg.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB888);
    std::vector<unsigned char> packed(static_cast<std::size_t>(rgb.width()) * rgb.height() * 3);
    for (int y = 0; y < rgb.height(); ++y) {
        const uchar* line = rgb.constScanLine(y);
        std::copy(line, line + rgb.width() * 3,
                  packed.begin() + std::ptrdiff_t{y} * rgb.width() * 3);
    }
    // Starting from null makes jpeg_mem_dest allocate with malloc, hence std::free below.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<unsigned char> result;
    if (compress(packed.data(), rgb.width(), rgb.height(), quality, &buffer, &size)) {
        result.assign(buffer, buffer + size);
    }
    std::free(buffer);
    return result;
}

} // namespace picgen
