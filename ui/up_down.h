#pragma once

#include "flows/arrow_press.h"

#include <QWidget>

namespace kvz {

// A pair of arrow buttons in one small control. Every mouse press acts once (holding repeats
// nothing) and reports which half it hit; a press exactly on the middle row reports Middle, which
// the level controls treat differently from either arrow.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QSize size, QWidget* parent = nullptr);

    // The half that a press at this vertical position, counted from the control's top, hits.
    ArrowPress halfAt(int y) const;

Q_SIGNALS:
    void pressed(kvz::ArrowPress press);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool upperDown = false;
    bool lowerDown = false;
};

} // namespace kvz
