/*
 * Builds a single-colour JPEG in memory with libjpeg and finds two-byte markers in JPEG data. The
 * encoder follows the library's fixed order: error handler, destination, image description,
 * defaults, rows, finish. The two functions share no state; the byte vector is what passes between
 * them.
 */
#include "tests/ui/jpeg_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace kvz::test {

std::vector<unsigned char> make_jpeg(int width, int height, QColor colour, int components) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    // Set before the create call, which already reports errors through it. The standard handler
    // ends the process on a fatal error.
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = components;
    cinfo.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
    // The defaults depend on the input colour space, so that comes first; the quality then
    // overrides the default tables.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    std::vector<unsigned char> row(static_cast<std::size_t>(width * components));
    for (int x = 0; x < width; ++x) {
        if (components == 3) {
            row[static_cast<std::size_t>(x * 3)] = static_cast<unsigned char>(colour.red());
            row[static_cast<std::size_t>(x * 3 + 1)] = static_cast<unsigned char>(colour.green());
            row[static_cast<std::size_t>(x * 3 + 2)] = static_cast<unsigned char>(colour.blue());
        } else {
            row[static_cast<std::size_t>(x)] = static_cast<unsigned char>(qGray(colour.rgb()));
        }
    }
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW line = row.data();
        jpeg_write_scanlines(&cinfo, &line, 1);
    }
    jpeg_finish_compress(&cinfo);
    // The size is final once compression has finished. The bytes are copied before the malloc
    // buffer is freed.
    std::vector<unsigned char> jpeg(buffer, buffer + size);
    jpeg_destroy_compress(&cinfo);
    std::free(buffer);
    return jpeg;
}

// Returns the index of the first match's 0xFF byte, or -1. In FF D8 FF DB, code 0xDB gives 2;
// empty input gives -1.
int find_marker(const std::vector<unsigned char>& jpeg, unsigned char code) {
    for (std::size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (jpeg[i] == 0xFF && jpeg[i + 1] == code) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace kvz::test
