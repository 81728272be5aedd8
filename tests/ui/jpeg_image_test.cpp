/*
 * Checks that decode_jpeg gives back the right picture for a sound JPEG and a null image for a
 * damaged or oversized one. The sound images come from make_jpeg; the refusal tests pass one
 * through a Damage function, which takes the bytes by value and returns the spoiled copy to be
 * decoded. Marker positions are searched for rather than fixed, so the damage lands in the
 * intended segment. The embedded photograph is decoded last as a real picture.
 */
#include "ui/about_photo.h"
#include "ui/jpeg_image.h"

#include <QTest>

#include <functional>
#include <vector>

#include "tests/ui/jpeg_fixture.h"

namespace kvz {
using Bytes = std::vector<unsigned char>;
using Damage = std::function<Bytes(Bytes)>;
} // namespace kvz

// Lets a Damage travel through a QtTest data column. The macro has to stand at global scope, which
// is why the namespace is closed before it and opened again after it.
Q_DECLARE_METATYPE(kvz::Damage)

namespace kvz {
namespace {

// The second byte of each marker; in the data it follows a 0xFF.
constexpr unsigned char StartOfFrame = 0xC0;
constexpr unsigned char StartOfScan = 0xDA;
constexpr unsigned char HuffmanTable = 0xC4;

// Writes a big-endian 16-bit value; the frame header holds the height at +5 and the width at +7
// from its marker.
Bytes with_frame_size(Bytes jpeg, int width, int height) {
    // The frame marker must be present: with -1 the writes would land on bytes 4 to 7. As an
    // example, a side of 60000 is stored as 0xEA, 0x60.
    const int sof = test::find_marker(jpeg, StartOfFrame);
    jpeg[static_cast<std::size_t>(sof + 5)] = static_cast<unsigned char>(height >> 8);
    jpeg[static_cast<std::size_t>(sof + 6)] = static_cast<unsigned char>(height & 0xFF);
    jpeg[static_cast<std::size_t>(sof + 7)] = static_cast<unsigned char>(width >> 8);
    jpeg[static_cast<std::size_t>(sof + 8)] = static_cast<unsigned char>(width & 0xFF);
    return jpeg;
}

Bytes cut_at(Bytes jpeg, std::size_t size) {
    jpeg.resize(size);
    return jpeg;
}

} // namespace

class JpegImageTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decodesColourAndGrey_data();
    void decodesColourAndGrey();
    void refusesDamagedInput_data();
    void refusesDamagedInput();
    void sizeLimitIsOnTheClaimedSides_data();
    void sizeLimitIsOnTheClaimedSides();
    void embeddedPhotographDecodes();
};

void JpegImageTest::decodesColourAndGrey_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("components");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("photo-sized colour") << 150 << 150 << 3 << QColor(200, 40, 90);
    // Neither side is a multiple of the 8-pixel JPEG block, so the padding of the last blocks must
    // not show in the size or at the far corner.
    QTest::newRow("odd-sized colour") << 17 << 5 << 3 << QColor(20, 160, 220);
    QTest::newRow("grey") << 40 << 30 << 1 << QColor(128, 128, 128);
    QTest::newRow("one pixel") << 1 << 1 << 3 << QColor(255, 255, 255);
}

void JpegImageTest::decodesColourAndGrey() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, components);
    QFETCH(QColor, colour);
    const Bytes jpeg = test::make_jpeg(width, height, colour, components);
    const QImage image = decode_jpeg(jpeg);
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(width, height));
    for (QPoint at : {QPoint(0, 0), QPoint(width - 1, height - 1), QPoint(width / 2, height / 2)}) {
        const QColor got = image.pixelColor(at);
        // JPEG is lossy; a flat colour comes back within a few steps.
        QVERIFY2(qAbs(got.red() - colour.red()) <= 4 && qAbs(got.green() - colour.green()) <= 4 &&
                     qAbs(got.blue() - colour.blue()) <= 4,
                 qPrintable(got.name() + " for " + colour.name()));
    }
}

void JpegImageTest::refusesDamagedInput_data() {
    QTest::addColumn<Damage>("damage");
    QTest::newRow("empty") << Damage([](Bytes) { return Bytes{}; });
    QTest::newRow("not a JPEG") << Damage([](Bytes jpeg) {
        for (std::size_t i = 0; i < jpeg.size(); ++i) {
            // The first bytes become 11 and 48 instead of the 0xFF, 0xD8 that opens every JPEG.
            jpeg[i] = static_cast<unsigned char>(i * 37 + 11);
        }
        return jpeg;
    });
    QTest::newRow("start marker only") << Damage([](Bytes jpeg) { return cut_at(jpeg, 2); });
    QTest::newRow("cut inside the tables") << Damage([](Bytes jpeg) {
        // Eight bytes from the marker cover the marker, the length, the table id and only three of
        // the sixteen code counts.
        return cut_at(jpeg, static_cast<std::size_t>(test::find_marker(jpeg, HuffmanTable) + 8));
    });
    QTest::newRow("cut inside the picture data") << Damage([](Bytes jpeg) {
        const auto sos = static_cast<std::size_t>(test::find_marker(jpeg, StartOfScan));
        return cut_at(jpeg, sos + (jpeg.size() - sos) / 3);
    });
    QTest::newRow("no end marker")
        << Damage([](Bytes jpeg) { return cut_at(jpeg, jpeg.size() - 2); });
    QTest::newRow("huge claimed size")
        << Damage([](Bytes jpeg) { return with_frame_size(jpeg, 60000, 60000); });
    QTest::newRow("zero height") << Damage([](Bytes jpeg) { return with_frame_size(jpeg, 64, 0); });
    // The data was encoded for 48 rows, so it runs out long before the 2000 claimed.
    QTest::newRow("height larger than the data")
        << Damage([](Bytes jpeg) { return with_frame_size(jpeg, 64, 2000); });
    QTest::newRow("garbled Huffman table") << Damage([](Bytes jpeg) {
        const auto dht = static_cast<std::size_t>(test::find_marker(jpeg, HuffmanTable));
        // These are the sixteen code counts of the table. At 255 each they claim 4080 codes, far
        // more than the 256 a table can hold.
        for (std::size_t i = dht + 5; i < dht + 21; ++i) {
            jpeg[i] = 0xFF;
        }
        return jpeg;
    });
    QTest::newRow("scrambled picture data") << Damage([](Bytes jpeg) {
        const auto sos = static_cast<std::size_t>(test::find_marker(jpeg, StartOfScan));
        // Starting at 20 skips the scan header. Every third byte then begins a restart marker,
        // 0xD0 to 0xD7, where none belongs; the bound keeps both writes inside the data.
        for (std::size_t i = sos + 20; i + 2 < jpeg.size(); i += 3) {
            jpeg[i] = 0xFF;
            jpeg[i + 1] = static_cast<unsigned char>(0xD0 + i % 8);
        }
        return jpeg;
    });
}

void JpegImageTest::refusesDamagedInput() {
    QFETCH(Damage, damage);
    // The undamaged picture is an ordinary colour JPEG of the kind decodesColourAndGrey accepts,
    // so a null image here comes from the damage.
    const Bytes jpeg = damage(test::make_jpeg(64, 48, QColor(10, 200, 30)));
    QVERIFY(decode_jpeg(jpeg).isNull());
}

void JpegImageTest::sizeLimitIsOnTheClaimedSides_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("decodes");
    // The other side is 1 throughout, so the picture stays tiny and only the length of a side can
    // cause the refusal. The limit itself is still accepted.
    QTest::newRow("widest allowed") << MaxJpegSide << 1 << true;
    QTest::newRow("one too wide") << MaxJpegSide + 1 << 1 << false;
    QTest::newRow("tallest allowed") << 1 << MaxJpegSide << true;
    QTest::newRow("one too tall") << 1 << MaxJpegSide + 1 << false;
}

void JpegImageTest::sizeLimitIsOnTheClaimedSides() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, decodes);
    const QImage image = decode_jpeg(test::make_jpeg(width, height, QColor(90, 90, 200)));
    QCOMPARE(!image.isNull(), decodes);
}

void JpegImageTest::embeddedPhotographDecodes() {
    const QImage photo = decode_jpeg(about_photo_jpeg());
    QCOMPARE(photo.size(), QSize(150, 150));
    // A decoder that lost the colour would still give the right size, so the photograph must also
    // contain a pixel that is not grey.
    QVERIFY(!photo.allGray());
}

} // namespace kvz

// QImage works without a window system, so a main without a GUI application is enough here.
QTEST_GUILESS_MAIN(kvz::JpegImageTest)
#include "jpeg_image_test.moc"
