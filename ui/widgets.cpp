/*
 * Builds labels, buttons, lines and picture boxes with their common settings, and supplies picture
 * loading, number text and list colouring. makePictureBox keeps the stretch choice as a dynamic
 * property on the label, and loadPicture reads it back to pick the logical size that screenPicture
 * renders. A created widget belongs to the parent passed in.
 */
#include "ui/widgets.h"

#include "model/number_format.h"
#include "ui/colour_scheme.h"
#include "ui/data_folders.h"

#include <QImage>
#include <QPixmap>

namespace kvz {

QLabel* makeLabel(const QString& name, const QString& caption, QWidget* parent, Emphasis emphasis) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Stops Qt from detecting markup in a caption and rendering it as rich text.
    label->setTextFormat(Qt::PlainText);
    if (emphasis != Emphasis::Plain) {
        QFont font = label->font();
        font.setBold(true);
        font.setUnderline(emphasis == Emphasis::BoldUnderlined);
        label->setFont(font);
    }
    return label;
}

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    // Push buttons in a dialog are auto-default otherwise, and Enter could then trigger one.
    button->setAutoDefault(false);
    return button;
}

SizedList::SizedList(const QString& name, QSize size, QWidget* parent)
    : QListWidget(parent), hint(size) {
    setObjectName(name);
}

QFrame* makeLine(Qt::Orientation orientation, QWidget* parent, QFrame::Shadow shadow) {
    auto* line = new QFrame(parent);
    line->setFrameShape(orientation == Qt::Horizontal ? QFrame::HLine : QFrame::VLine);
    line->setFrameShadow(shadow);
    return line;
}

namespace {

// Set on a box whose picture is stretched over it.
constexpr auto Stretched = "kvarzonStretched";

} // namespace

QLabel* makePictureBox(const QString& name, QSize size, bool stretched, QWidget* parent) {
    auto* box = new QLabel(parent);
    box->setObjectName(name);
    box->setFixedSize(size);
    box->setProperty(Stretched, stretched);
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return box;
}

QPixmap screenPicture(const QImage& image, QSize logical, qreal pixelRatio) {
    // A logical size of 100 x 50 at ratio 1.5 needs 150 x 75 device pixels; an image already that
    // size is used unscaled.
    const QSize device = (QSizeF(logical) * pixelRatio).toSize();
    QPixmap pixmap =
        QPixmap::fromImage(device == image.size() ? image
                                                  : image.scaled(device, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation));
    // Without the ratio, that pixmap would be laid out as 150 x 75 logical pixels instead of 100 x
    // 50.
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

bool loadPicture(QLabel* box, const QString& fileName) {
    QImage image;
    // An empty name skips the lookup, and either failure removes the picture shown before.
    if (fileName.isEmpty() || !image.load(locatePicture(fileName))) {
        box->clear();
        return false;
    }
    const QSize logical = box->property(Stretched).toBool() ? box->size() : image.size();
    box->setPixmap(screenPicture(image, logical, box->devicePixelRatioF()));
    return true;
}

QString decimalText(double value, char decimalPoint) {
    const NumberText text = format_double(value, decimalPoint);
    // The length is passed explicitly, so no terminating zero is needed, and the QString copies
    // the characters before the local text goes away.
    return QString::fromUtf8(text.view().data(), static_cast<qsizetype>(text.view().size()));
}

void takeFaceColour(const QPalette& inherited, QPalette& own) {
    // Groups are set one by one because each has its own window colour, such as a disabled one.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        own.setColor(group, QPalette::Base, inherited.color(group, QPalette::Window));
    }
}

void useFaceColour(QWidget* widget) {
    followPalette(widget, takeFaceColour);
}

} // namespace kvz
