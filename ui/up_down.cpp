#include "ui/up_down.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>

namespace kvz {

UpDown::UpDown(QSize size, QWidget* parent) : QWidget(parent) {
    setFixedSize(size);
    setFocusPolicy(Qt::NoFocus);
}

ArrowPress UpDown::halfAt(int y) const {
    const int middle = height() / 2;
    if (y < middle) {
        return ArrowPress::Upper;
    }
    return y > middle ? ArrowPress::Lower : ArrowPress::Middle;
}

void UpDown::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const int middle = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), middle),
                             QRect(0, middle, width(), height() - middle)};
    const bool down[2] = {upperDown, lowerDown};
    const QStyle::PrimitiveElement arrows[2] = {QStyle::PE_IndicatorArrowUp,
                                                QStyle::PE_IndicatorArrowDown};
    for (int i = 0; i < 2; ++i) {
        QStyleOptionButton button;
        button.initFrom(this);
        button.rect = halves[i];
        button.state |= down[i] ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &button, &painter, this);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(3, 2, -3, -2);
        style()->drawPrimitive(arrows[i], &arrow, &painter, this);
    }
}

void UpDown::mousePressEvent(QMouseEvent* event) {
    const ArrowPress half = halfAt(event->position().toPoint().y());
    upperDown = half == ArrowPress::Upper;
    lowerDown = half == ArrowPress::Lower;
    update();
    Q_EMIT pressed(half);
}

void UpDown::mouseReleaseEvent(QMouseEvent*) {
    upperDown = lowerDown = false;
    update();
}

} // namespace kvz
