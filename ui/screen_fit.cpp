#include "ui/screen_fit.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace kvz {
namespace {

QSize within(QSize wanted, QSize room, QSize minimum) {
    return wanted.boundedTo(room).expandedTo(minimum).expandedTo(QSize(1, 1));
}

QSize roomFor(const QRect& available, const QMargins& frame) {
    return available.marginsRemoved(frame).size();
}

} // namespace

QRect firstPlace(QSize wanted, const QRect& available, const QMargins& frame) {
    const QSize size = within(wanted, roomFor(available, frame), {});
    QRect outer(QPoint(0, 0), size.grownBy(frame));
    outer.moveCenter(available.center());
    // An odd pixel of centring must not push the title bar off the top.
    outer.moveTopLeft(
        QPoint(std::max(outer.left(), available.left()), std::max(outer.top(), available.top())));
    return outer.marginsRemoved(frame);
}

QRect clampedPlace(const QRect& client, const QRect& available, const QMargins& frame,
                   QSize minimum) {
    const QSize size = within(client.size(), roomFor(available, frame), minimum);
    QRect outer(client.topLeft() - QPoint(frame.left(), frame.top()), size.grownBy(frame));
    // Right and bottom first, so that a window larger than the area keeps its title bar in it.
    if (outer.right() > available.right()) {
        outer.moveRight(available.right());
    }
    if (outer.bottom() > available.bottom()) {
        outer.moveBottom(available.bottom());
    }
    if (outer.left() < available.left()) {
        outer.moveLeft(available.left());
    }
    if (outer.top() < available.top()) {
        outer.moveTop(available.top());
    }
    return outer.marginsRemoved(frame);
}

QRect availableArea(const QWidget& window) {
    // A window not yet shown nor placed opens over the window it belongs to.
    const QWidget* owner =
        window.parentWidget() != nullptr ? window.parentWidget()->window() : nullptr;
    const bool placed =
        window.isVisible() || window.testAttribute(Qt::WA_Moved) || owner == nullptr;
    const QPoint centre = placed ? window.geometry().center() : owner->geometry().center();
    QScreen* screen = QGuiApplication::screenAt(centre);
    if (screen == nullptr) {
        screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QMargins frameOf(const QWidget& window) {
    const QRect outer = window.frameGeometry();
    const QRect inner = window.geometry();
    if (window.isVisible() && outer != inner) {
        return {inner.left() - outer.left(), inner.top() - outer.top(),
                outer.right() - inner.right(), outer.bottom() - inner.bottom()};
    }
    const int title = QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {2, std::max(title, 24) + 6, 2, 2};
}

QSize roomOnScreen(const QWidget& window) {
    return roomFor(availableArea(window), frameOf(window));
}

void placeFirst(QWidget& window, QSize wanted) {
    const QRect place = firstPlace(wanted, availableArea(window), frameOf(window));
    window.resize(place.size());
    // A top-level window's position is its frame's.
    const QMargins frame = frameOf(window);
    window.move(place.topLeft() - QPoint(frame.left(), frame.top()));
}

void keepOnScreen(QWidget& window) {
    const QMargins frame = frameOf(window);
    // pos() is the frame's corner whether or not the window has been shown.
    const QRect client(window.pos() + QPoint(frame.left(), frame.top()), window.size());
    const QRect place = clampedPlace(client, availableArea(window), frame, window.minimumSize());
    if (place != client) {
        window.resize(place.size());
        window.move(place.topLeft() - QPoint(frame.left(), frame.top()));
    }
}

} // namespace kvz
