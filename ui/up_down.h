#pragma once

#include "flows/arrow_press.h"

#include <QLabel>
#include <QPointer>
#include <QWidget>

namespace kvz {

// A pair of arrow buttons in one small control. Every mouse press acts once (holding repeats
// nothing) and reports which half it hit; a press exactly on the middle row reports Middle, which
// the level controls treat differently from either arrow.
//
// With the keyboard focus, Up and Page Up press the upper arrow and Down and Page Down the lower
// one; End and Home ask for the highest and the lowest value, as in a spin box, which the owner
// maps to its "Макс" / "Мин" where it has them. Screen readers get the two arrows as the
// increase and decrease actions.
class UpDown : public QWidget {
    Q_OBJECT
public:
    explicit UpDown(QSize size, QWidget* parent = nullptr);

    // The half that a press at this vertical position, counted from the control's top, hits.
    ArrowPress halfAt(int y) const;
    // Acts as a press on that arrow.
    void press(ArrowPress half);
    // The label beside that shows the value the arrows step: screen readers hear it as the
    // control's value.
    void setValueLabel(QLabel* label) { valueLabel = label; }
    QString valueText() const;

Q_SIGNALS:
    void pressed(kvz::ArrowPress press);
    // End (Upper: the highest value) or Home (Lower: the lowest).
    void limitRequested(kvz::ArrowPress end);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    void showDown(ArrowPress half);

    QPointer<QLabel> valueLabel;
    bool upperDown = false;
    bool lowerDown = false;
};

} // namespace kvz
