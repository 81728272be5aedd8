// The picture set the build paints: every file the catalogue names must be there as a BMP the
// window can load at the size of its box, and the About photograph must decode with libjpeg.

#include "model/catalogue.h"
#include "ui/about_photo.h"

#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cctype>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <gtest/gtest.h>
#include <jpeglib.h>
#include <ostream>
#include <span>
#include <string>
#include <vector>

namespace {

// One expected picture: its file name and the size in pixels it must have.
struct PictureCase {
    std::string file_name;
    int width;
    int height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// PictureCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.file_name << ' ' << c.width << 'x' << c.height;
}

// Lists hull pictures first, then component pictures; entries with a null name have no file to
// check and are skipped. The one static catalogue is filled again on each call, and the names are
// copied into the cases.
std::vector<PictureCase> catalogue_pictures() {
    static kvz::Catalogue catalogue;
    kvz::build_catalogue(catalogue);
    std::vector<PictureCase> cases;
    for (const kvz::HullPicture& row : catalogue.hull_pictures) {
        if (row.file_name != nullptr) {
            cases.push_back({row.file_name, 108, 103});
        }
    }
    for (const kvz::ComponentKind& kind : catalogue.kinds) {
        if (kind.picture != nullptr) {
            cases.push_back({kind.picture, 105, 105});
        }
    }
    return cases;
}

QString picture_path(const std::string& file_name) {
    return QStringLiteral(KVARZON_PICTURES_DIR "/") + QString::fromStdString(file_name);
}

// Starts at the highest byte, at + 3, and shifts the lower ones in: 36 10 00 00 in hex gives
// 0x1036, or 4150. The cast keeps a byte above 0x7F from being sign-extended where char is signed.
// The caller must make sure that four bytes exist at the offset.
std::uint32_t little_endian32(const QByteArray& bytes, int at) {
    std::uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

class PictureFile : public testing::TestWithParam<PictureCase> {};

TEST_P(PictureFile, IsABitmapOfTheBoxSize) {
    const PictureCase& c = GetParam();
    QFile file(picture_path(c.file_name));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << c.file_name << " is missing";
    const QByteArray bytes = file.readAll();
    // 54 bytes are the 14-byte file header and the 40-byte info header. This has to stop the test,
    // since the size field at offset 2 is read next.
    ASSERT_GE(bytes.size(), 54) << "shorter than a bitmap header";
    EXPECT_EQ(bytes.left(2), QByteArray("BM"));
    EXPECT_EQ(little_endian32(bytes, 2), static_cast<std::uint32_t>(bytes.size()))
        << "the header's file size disagrees with the file";

    QImageReader reader(picture_path(c.file_name));
    EXPECT_EQ(reader.format(), QByteArray("bmp"));
    const QImage image = reader.read();
    // A null image has no size worth comparing, so the test stops here with the reader's own
    // message.
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.width(), c.width);
    EXPECT_EQ(image.height(), c.height);
}

// GoogleTest takes only letters, digits and underscores in a case name, so "a-1.bmp" becomes
// "a_1_bmp". It also refuses duplicates, so file names must still differ after the replacement.
std::string case_name(const testing::TestParamInfo<PictureCase>& info) {
    std::string name;
    for (char ch : info.param.file_name) {
        name += std::isalnum(static_cast<unsigned char>(ch)) != 0 ? ch : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, PictureFile, testing::ValuesIn(catalogue_pictures()),
                         case_name);

// A generator that fell back to one drawing for several hulls or kinds would still produce
// every file; no two pictures may be the same.
TEST(PictureSet, NoTwoPicturesAreAlike) {
    // Images keep the order of the cases, a file that fails to load leaving a null image in its
    // place, so an index means the same picture in both lists.
    const std::vector<PictureCase> cases = catalogue_pictures();
    std::vector<QImage> images;
    for (const PictureCase& c : cases) {
        images.emplace_back(picture_path(c.file_name));
    }
    for (std::size_t i = 0; i < images.size(); ++i) {
        for (std::size_t j = i + 1; j < images.size(); ++j) {
            // Two null images compare equal, so without the first check missing files would be
            // reported as alike; PictureFile already reports them. The comparison is of decoded
            // pictures, not of file bytes.
            if (!images[i].isNull() && images[i] == images[j]) {
                ADD_FAILURE() << cases[i].file_name << " and " << cases[j].file_name
                              << " are the same picture";
            }
        }
    }
}

// manager must stay the first member: libjpeg hands back only a pointer to it, and jump_out casts
// that to the whole struct.
struct ErrorJump {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg's own error_exit ends the process, and a replacement must not return to the library.
// This one goes back to the setjmp in decode_jpeg, which then returns 1.
[[noreturn]] void jump_out(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}

struct Decoded {
    int width = 0;
    int height = 0;
    int components = 0;
};

// Decodes into pixels (RGB rows); nothing with a destructor lives across the jump.
bool decode_jpeg(const unsigned char* data, std::size_t size, Decoded& out,
                 std::vector<unsigned char>& pixels) {
    jpeg_decompress_struct info;
    ErrorJump error;
    // jpeg_std_error fills in every handler, so the two replacements must come after it.
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jump_out;
    error.manager.output_message = [](j_common_ptr) {};
    // Returns 0 when first reached and 1 after jump_out. It has to precede the first library call
    // that can raise an error.
    if (setjmp(error.jump) != 0) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    jpeg_read_header(&info, TRUE);
    // Must be set between reading the header, which chooses a default, and starting the
    // decompression, which fixes the output format.
    info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&info);
    out = {static_cast<int>(info.output_width), static_cast<int>(info.output_height),
           info.output_components};
    pixels.resize(std::size_t{info.output_width} * info.output_height * 3);
    // jpeg_read_scanlines moves output_scanline on, which ends the loop. At a width of 150,
    // scanline 2 is written from byte 900.
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels.data() + std::size_t{info.output_scanline} * info.output_width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    return true;
}

TEST(AboutPhoto, DecodesAsA150By150ColourPicture) {
    const std::span<const unsigned char> jpeg = about_photo_jpeg();
    ASSERT_FALSE(jpeg.empty());
    Decoded decoded;
    std::vector<unsigned char> pixels;
    ASSERT_TRUE(decode_jpeg(jpeg.data(), jpeg.size(), decoded, pixels));
    EXPECT_EQ(decoded.width, 150);
    EXPECT_EQ(decoded.height, 150);
    EXPECT_EQ(decoded.components, 3);

    bool coloured = false;
    // Because RGB was requested, even a grey photograph would come out with three components. Only
    // a pixel whose channels differ proves colour, and the first one found ends the loop.
    for (std::size_t i = 0; i + 2 < pixels.size() && !coloured; i += 3) {
        coloured = pixels[i] != pixels[i + 1] || pixels[i + 1] != pixels[i + 2];
    }
    EXPECT_TRUE(coloured) << "the photograph came out grey";
}

} // namespace
