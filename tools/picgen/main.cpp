// Paints the picture set the window loads by bare file name (one BMP per hull class and race,
// one per component kind, named by the catalogue) and the About photograph as a JPEG file, which
// the build compiles into the program as a Qt resource. With --sheet it also lays every picture
// out on one labelled contact sheet for the documentation. With --icons it paints the program's
// icon into DIR/hicolor/NxN/apps/kvarzon.png in every size a desktop theme looks for. With
// --png-pictures it writes the same set again as PNG files (nk9_1.bmp as nk9_1.png), a fraction
// of the size, for the web page.
//
//   kvarzon_picgen --pictures DIR [--png-pictures DIR] [--photo-jpeg FILE.jpg] [--sheet FILE.png]
//                  [--icons DIR]

#include "model/catalogue.h"
#include "tools/picgen/component_art.h"
#include "tools/picgen/hull_art.h"
#include "tools/picgen/jpeg_encode.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int PhotoQuality = 90;

struct Options {
    QString pictures;
    QString png_pictures;
    QString photo_jpeg;
    QString sheet;
    QString icons;
};

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) {
            std::fprintf(stderr, "picgen: %s needs a value\n", flag.c_str());
            return false;
        }
        const QString value = QString::fromLocal8Bit(argv[++i]);
        if (flag == "--pictures") {
            options.pictures = value;
        } else if (flag == "--png-pictures") {
            options.png_pictures = value;
        } else if (flag == "--photo-jpeg") {
            options.photo_jpeg = value;
        } else if (flag == "--sheet") {
            options.sheet = value;
        } else if (flag == "--icons") {
            options.icons = value;
        } else {
            std::fprintf(stderr, "picgen: unknown option %s\n", flag.c_str());
            return false;
        }
    }
    return true;
}

// The format is passed explicitly, so the extension in path doesn't choose it.
bool save(const QImage& image, const QString& path, const char* format) {
    if (image.save(path, format)) {
        return true;
    }
    std::fprintf(stderr, "picgen: can't write %s\n", qPrintable(path));
    return false;
}

// Leaves an unchanged file untouched so that what is built from it is not rebuilt.
bool write_if_changed(const QString& path, const std::string& text) {
    const std::string name = QFile::encodeName(path).toStdString();
    {
        // The enclosing block closes the reader before the same file is opened for writing.
        std::ifstream in(name, std::ios::binary);
        const std::string old((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
        // The iterators read through the stream buffer and leave the stream's own state alone, so
        // in still tells whether the file could be opened. That keeps a missing file from matching
        // an empty text.
        if (in && old == text) {
            return true;
        }
    }
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out << text;
    // Closing flushes the buffer, so a full disk shows up in the check below instead of being lost
    // in the destructor.
    out.close();
    if (!out) {
        std::fprintf(stderr, "picgen: can't write %s\n", name.c_str());
        return false;
    }
    return true;
}

// Stops at the first size that fails and leaves the files already written in place. A side of 48
// goes to root/hicolor/48x48/apps/kvarzon.png: the second arg fills both %2 marks.
bool write_icons(const QString& root) {
    for (const int side : picgen::ProgramIconSides) {
        const QString folder = QStringLiteral("%1/hicolor/%2x%2/apps").arg(root).arg(side);
        if (!QDir().mkpath(folder)) {
            std::fprintf(stderr, "picgen: can't create %s\n", qPrintable(folder));
            return false;
        }
        if (!save(picgen::paint_program_icon(side), folder + QStringLiteral("/kvarzon.png"),
                  "PNG")) {
            return false;
        }
    }
    return true;
}

// For hulls and components the label is both the file name in the pictures folder and the caption
// on the sheet.
struct Tile {
    QImage image;
    QString label;
};

// Every picture into the folder, named as the catalogue names it, in the given format; nothing
// without a folder. A PNG file takes the catalogue's name with its own extension.
bool save_pictures(const std::vector<Tile>& hulls, const std::vector<Tile>& components,
                   const QString& path, const char* format) {
    if (path.isEmpty()) {
        return true;
    }
    if (!QDir().mkpath(path)) {
        std::fprintf(stderr, "picgen: can't create %s\n", qPrintable(path));
        return false;
    }
    const QDir folder(path);
    const bool bmp = qstrcmp(format, "BMP") == 0;
    for (const std::vector<Tile>* tiles : {&hulls, &components}) {
        for (const Tile& tile : *tiles) {
            const QString name =
                bmp ? tile.label : QFileInfo(tile.label).completeBaseName() + QStringLiteral(".png");
            if (!save(tile.image, folder.filePath(name), format)) {
                return false;
            }
        }
    }
    return true;
}

// Lays out two blocks, one under the other: the hulls with the photograph on their right, then the
// components seven to a row. Tiles are placed by index alone, so a hull picture the catalogue
// lacks leaves no gap and the ones after it move up. The component block sets the width, and the
// upper block is centred in it.
QImage contact_sheet(const std::vector<Tile>& hulls, const std::vector<Tile>& components,
                     const Tile& photo) {
    constexpr int Gap = 10;
    constexpr int LabelHeight = 16;
    constexpr int HullColumns = picgen::RaceCount;
    constexpr int ComponentColumns = 7;
    const int hull_cell = picgen::HullPictureWidth + Gap;
    const int component_cell = picgen::ComponentPictureSide + Gap;
    const int hull_rows = static_cast<int>((hulls.size() + HullColumns - 1) / HullColumns);
    // Rounds up so that a partly filled last row gets its space: 15 components give (15 + 7 - 1) /
    // 7 = 3 rows.
    const int component_rows =
        static_cast<int>((components.size() + ComponentColumns - 1) / ComponentColumns);
    const int width = Gap + ComponentColumns * component_cell;
    // The photograph adds nothing to the height, so it and its label must fit beside the hull
    // rows.
    const int hull_block = hull_rows * (picgen::HullPictureHeight + LabelHeight + Gap);
    const int height = Gap + hull_block + Gap +
                       component_rows * (picgen::ComponentPictureSide + LabelHeight + Gap);

    QImage sheet(width, height, QImage::Format_RGB32);
    sheet.fill(QColor(236, 233, 216));
    QPainter painter(&sheet);
    QFont font("DejaVu Sans");
    font.setPixelSize(11);
    painter.setFont(font);
    painter.setPen(QColor(30, 30, 30));

    // The hulls and the photograph side by side, centred over the component tiles.
    const int hull_width = HullColumns * hull_cell - Gap;
    // hull_width leaves out the gap after the last column, and 3 * Gap stands between the hulls
    // and the photograph; the rest of the width is split evenly between the two sides.
    const int hull_left = (width - hull_width - 3 * Gap - photo.image.width()) / 2;
    const int photo_left = hull_left + hull_width + 3 * Gap;
    for (std::size_t i = 0; i < hulls.size(); ++i) {
        const int column = static_cast<int>(i % HullColumns);
        const int row = static_cast<int>(i / HullColumns);
        const QPoint at(hull_left + column * hull_cell,
                        Gap + row * (picgen::HullPictureHeight + LabelHeight + Gap));
        painter.drawImage(at, hulls[i].image);
        painter.drawText(QRect(at.x(), at.y() + picgen::HullPictureHeight, picgen::HullPictureWidth,
                               LabelHeight),
                         Qt::AlignCenter, hulls[i].label);
    }
    painter.drawImage(QPoint(photo_left, Gap), photo.image);
    // The caption may run 40 pixels past the photograph on either side.
    painter.drawText(
        QRect(photo_left - 40, Gap + photo.image.height(), photo.image.width() + 80, LabelHeight),
        Qt::AlignCenter, photo.label);

    const int top = Gap + hull_block + Gap;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const int column = static_cast<int>(i % ComponentColumns);
        const int row = static_cast<int>(i / ComponentColumns);
        const QPoint at(Gap + column * component_cell,
                        top + row * (picgen::ComponentPictureSide + LabelHeight + Gap));
        painter.drawImage(at, components[i].image);
        painter.drawText(QRect(at.x(), at.y() + picgen::ComponentPictureSide,
                               picgen::ComponentPictureSide, LabelHeight),
                         Qt::AlignCenter, components[i].label);
    }
    // Painting has to be finished before the image is handed to the caller.
    painter.end();
    return sheet;
}

} // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options) ||
        (options.pictures.isEmpty() && options.png_pictures.isEmpty() && options.sheet.isEmpty() &&
         options.photo_jpeg.isEmpty() && options.icons.isEmpty())) {
        std::fprintf(stderr, "usage: kvarzon_picgen --pictures DIR [--png-pictures DIR] "
                             "[--photo-jpeg FILE.jpg] [--sheet FILE.png] [--icons DIR]\n");
        return 2;
    }

    // Painting shapes needs no application object; the sheet's labels need fonts, and fonts
    // need one. Without a display the offscreen platform serves.
    std::unique_ptr<QGuiApplication> application;
    if (!options.sheet.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        application = std::make_unique<QGuiApplication>(argc, argv);
    }

    static kvz::Catalogue catalogue;
    kvz::build_catalogue(catalogue);

    std::vector<Tile> hulls;
    for (int hull_class = 0; hull_class < kvz::HullClassCount; ++hull_class) {
        for (int race = 0; race < picgen::RaceCount; ++race) {
            const char* name = kvz::find_hull_picture(catalogue, race, hull_class);
            if (name != nullptr) {
                hulls.push_back(
                    {picgen::paint_hull_picture(hull_class, race), QString::fromUtf8(name)});
            }
        }
    }
    std::vector<Tile> components;
    for (const kvz::ComponentKind& kind : catalogue.kinds) {
        if (kind.id >= 0 && kind.picture != nullptr) {
            components.push_back(
                {picgen::paint_component_picture(kind.id), QString::fromUtf8(kind.picture)});
        }
    }

    if (!save_pictures(hulls, components, options.pictures, "BMP") ||
        !save_pictures(hulls, components, options.png_pictures, "PNG")) {
        return 1;
    }

    if (!options.icons.isEmpty() && !write_icons(options.icons)) {
        return 1;
    }

    const std::vector<unsigned char> jpeg =
        picgen::encode_jpeg(picgen::paint_about_photo(), PhotoQuality);
    if (jpeg.empty()) {
        std::fprintf(stderr, "picgen: libjpeg could not compress the photograph\n");
        return 1;
    }
    if (!options.photo_jpeg.isEmpty() &&
        !write_if_changed(options.photo_jpeg, std::string(jpeg.begin(), jpeg.end()))) {
        return 1;
    }

    if (!options.sheet.isEmpty()) {
        // The sheet shows the photograph as the window will: decoded from the embedded bytes.
        const Tile photo{QImage::fromData(jpeg.data(), static_cast<int>(jpeg.size()), "JPG"),
                         QStringLiteral("About window photograph")};
        if (!save(contact_sheet(hulls, components, photo), options.sheet, "PNG")) {
            return 1;
        }
    }
    return 0;
}
