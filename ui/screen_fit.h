#pragma once

#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

namespace kvz {

// Where a top-level window goes on a screen. The available area is the screen less its panels;
// frame is what the window manager adds around the client area (the title bar above all). A
// window never opens larger than the area nor with any part of its frame outside it.

// The client rectangle for a window that wants the given client size: as large as that but no
// larger than the area allows, centred in the area.
QRect firstPlace(QSize wanted, const QRect& available, const QMargins& frame);
// A remembered client rectangle moved and, when it must be, shrunk into the area; one that fits
// stays where it is. A shrunk window keeps at least its minimum size, even on a smaller screen.
QRect clampedPlace(const QRect& client, const QRect& available, const QMargins& frame,
                   QSize minimum = {});

// The available area of the screen the window stands on (or would, by its position), or of the
// primary screen.
QRect availableArea(const QWidget& window);
// The frame the window has, or, before it is first shown, the usual one: a title bar.
QMargins frameOf(const QWidget& window);

// The client area a window may take on its screen.
QSize roomOnScreen(const QWidget& window);

// Gives a window that was never placed its first size and place on its screen.
void placeFirst(QWidget& window, QSize wanted);
// Keeps a window that was placed (say, where it was last closed) inside its screen.
void keepOnScreen(QWidget& window);

} // namespace kvz
