#include "ui/jpeg_image.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>

namespace kvz {
namespace {

// libjpeg reports a fatal error by calling error_exit, which must not return; it jumps back to
// the decode with the setjmp below. A warning (a premature end of data, a corrupt entropy
// segment) lets libjpeg fill in grey and carry on; the decode treats it as a failure too.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
    int warnings;
};

extern "C" void error_exit(j_common_ptr cinfo) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->jump, 1);
}

extern "C" void emit_message(j_common_ptr cinfo, int level) {
    if (level < 0) {
        ++reinterpret_cast<ErrorManager*>(cinfo->err)->warnings;
    }
}

extern "C" void output_message(j_common_ptr) {}

// Only plain data lives in this frame, so the longjmp skips no destructor; the image is owned by
// the caller and reached through a pointer that never changes.
bool decode_into(const unsigned char* data, unsigned long size, QImage* out) {
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    cinfo.err = jpeg_std_error(&err.base);
    err.base.error_exit = error_exit;
    err.base.emit_message = emit_message;
    err.base.output_message = output_message;
    err.warnings = 0;
    if (setjmp(err.jump) != 0) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    if (jpeg_read_header(&cinfo, TRUE) != JPEG_HEADER_OK || cinfo.image_width == 0 ||
        cinfo.image_height == 0 || cinfo.image_width > MaxJpegSide ||
        cinfo.image_height > MaxJpegSide) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    if (cinfo.output_components != 3) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    *out = QImage(static_cast<int>(cinfo.output_width), static_cast<int>(cinfo.output_height),
                  QImage::Format_RGB888);
    if (out->isNull()) {
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = out->scanLine(static_cast<int>(cinfo.output_scanline));
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return err.warnings == 0;
}

} // namespace

QImage decode_jpeg(std::span<const unsigned char> bytes) {
    QImage image;
    if (bytes.empty() || !decode_into(bytes.data(), bytes.size(), &image)) {
        return {};
    }
    return image;
}

} // namespace kvz
