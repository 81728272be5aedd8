/*
 * Builds the window's small widgets with their names and defaults, and adds pictures, face colours
 * and extra keys to them. A picture box carries its stretch choice as a dynamic property, which
 * the loader later reads to pick the logical size before scaling for the screen. The keyboard
 * additions are event filters, so they work on existing widgets without subclassing them; each
 * filter belongs to the widget it was made for and is deleted with it.
 */
#include "ui/widgets.h"

#include "model/number_format.h"
#include "ui/colour_scheme.h"
#include "ui/data_folders.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPixmap>
#include <QTabBar>

namespace kvz {

QLabel* makeLabel(const QString& name, const QString& caption, QWidget* parent, Emphasis emphasis) {
    auto* label = new QLabel(caption, parent);
    label->setObjectName(name);
    // Without this QLabel guesses the format, and a caption that looks like markup would be
    // rendered as rich text.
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
    // Buttons in a dialog are auto-default otherwise, and Enter could then click whichever one has
    // the focus.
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
    // Matters for a picture at its natural size: one smaller than the box sits in the corner, and
    // a larger one loses its right and bottom parts.
    box->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return box;
}

// A logical size of 100 by 40 at ratio 1.5 gives 150 by 60 device pixels; setting the ratio on the
// pixmap makes it occupy 100 by 40 again when drawn. The aspect ratio is not kept, so the caller's
// size decides the shape. An image already of the device size skips the scaling.
QPixmap screenPicture(const QImage& image, QSize logical, qreal pixelRatio) {
    const QSize device = (QSizeF(logical) * pixelRatio).toSize();
    QPixmap pixmap =
        QPixmap::fromImage(device == image.size() ? image
                                                  : image.scaled(device, Qt::IgnoreAspectRatio,
                                                                 Qt::SmoothTransformation));
    pixmap.setDevicePixelRatio(pixelRatio);
    return pixmap;
}

bool loadPicture(QLabel* box, const QString& fileName) {
    QImage image;
    if (fileName.isEmpty() || !image.load(locatePicture(fileName))) {
        box->clear();
        return false;
    }
    // A label without the property reads as false and gets the natural size. The screen's ratio is
    // taken at this moment, so the pixmap suits the screen the box is on when it is loaded.
    const QSize logical = box->property(Stretched).toBool() ? box->size() : image.size();
    box->setPixmap(screenPicture(image, logical, box->devicePixelRatioF()));
    return true;
}

QString decimalText(double value, char decimalPoint) {
    const NumberText text = format_double(value, decimalPoint);
    // fromUtf8 copies the bytes, so the result does not depend on the local text once the function
    // returns.
    return QString::fromUtf8(text.view().data(), static_cast<qsizetype>(text.view().size()));
}

void takeFaceColour(const QPalette& inherited, QPalette& own) {
    // The groups are set one by one because each may have its own window colour; roles other than
    // Base stay as they are in own.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        own.setColor(group, QPalette::Base, inherited.color(group, QPalette::Window));
    }
}

void useFaceColour(QWidget* widget) {
    followPalette(widget, takeFaceColour);
}

} // namespace kvz

namespace kvz {
namespace {

class ShiftF10Menu final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The whole combination is compared, so F10 with a further modifier such as Ctrl passes
        // through untouched.
        if (event->type() != QEvent::KeyPress ||
            static_cast<QKeyEvent*>(event)->keyCombination() != (Qt::SHIFT | Qt::Key_F10)) {
            return false;
        }
        auto* widget = static_cast<QWidget*>(watched);
        QPoint at = widget->rect().center();
        if (auto* view = qobject_cast<QAbstractItemView*>(widget);
            view != nullptr && view->currentIndex().isValid()) {
            // visualRect() is in viewport coordinates, while the event needs the view's own, which
            // differ by the frame and any header.
            at = view->viewport()->mapTo(view, view->visualRect(view->currentIndex()).center());
        }
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, at, widget->mapToGlobal(at));
        // sendEvent() delivers before it returns, so the event can live on the stack.
        QCoreApplication::sendEvent(widget, &menu);
        return true;
    }
};

class UpDownTabs final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) {
            return false;
        }
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The cast holds because this filter is installed on a tab bar only.
        auto* bar = static_cast<QTabBar*>(watched);
        const bool upright =
            bar->shape() == QTabBar::RoundedWest || bar->shape() == QTabBar::RoundedEast ||
            bar->shape() == QTabBar::TriangularWest || bar->shape() == QTabBar::TriangularEast;
        if (!upright || (key != Qt::Key_Up && key != Qt::Key_Down)) {
            return false;
        }
        const int step = key == Qt::Key_Up ? -1 : 1;
        // Disabled and hidden tabs are stepped over: from tab 1 with tab 2 disabled, Down selects
        // tab 3. There is no wrap-around; past either end the current tab stays.
        for (int i = bar->currentIndex() + step; i >= 0 && i < bar->count(); i += step) {
            if (bar->isTabEnabled(i) && bar->isTabVisible(i)) {
                bar->setCurrentIndex(i);
                break;
            }
        }
        // The key is consumed even when no tab was found, so at the ends it does not travel on to
        // another widget.
        return true;
    }
};

} // namespace

void openMenuOnShiftF10(QWidget* widget) {
    widget->installEventFilter(new ShiftF10Menu(widget));
}

void switchTabsWithUpDown(QTabWidget* tabs) {
    // The filter watches the bar, which receives the keys when it has the focus, but is owned by
    // the tab widget.
    tabs->tabBar()->installEventFilter(new UpDownTabs(tabs));
}

} // namespace kvz
