/*
 * Draws a control of two stacked arrow halves and turns mouse, keyboard and accessibility input
 * into signals. The control stores no value of its own: it keeps which half looks held down and a
 * pointer to the label whose text counts as the value. Mouse and arrow-key handlers first show the
 * half as down, then go through press(), which the accessible wrapper calls too. The listeners
 * update the label during the signal, and only then is its text announced to assistive tools.
 */
#include "ui/up_down.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOption>
#include <QStylePainter>

namespace kvz {
namespace {

class UpDownAccessible final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit UpDownAccessible(UpDown* upDown) : QAccessibleWidget(upDown, QAccessible::SpinBox) {}

    // The cast to the value interface must come before the conversion to void*: this class has two
    // bases, and the second one lies at a different address than the object itself.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ValueInterface) {
            return static_cast<QAccessibleValueInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) {
            return upDown()->valueText();
        }
        return QAccessibleWidget::text(t);
    }

    // The value is the level shown beside the arrows; it changes through the arrows only.
    QVariant currentValue() const override {
        // A label reading "12" gives 12; an empty text or one that is not a whole number gives an
        // invalid variant rather than a misleading 0.
        bool number = false;
        const int value = upDown()->valueText().toInt(&number);
        return number ? QVariant(value) : QVariant();
    }
    void setCurrentValue(const QVariant&) override {}
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return 1; }

    QStringList actionNames() const override {
        return QStringList{increaseAction(), decreaseAction()} + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override {
        UpDown* upDown = this->upDown();
        // Qt keeps mouse and key events from a disabled widget, but an action arrives as a direct
        // call and press() does not test the state, so it is tested here.
        if (!upDown->isEnabled()) {
            return;
        }
        if (action == increaseAction()) {
            upDown->press(ArrowPress::Upper);
        } else if (action == decreaseAction()) {
            upDown->press(ArrowPress::Lower);
        } else {
            QAccessibleWidget::doAction(action);
        }
    }

private:
    UpDown* upDown() const { return static_cast<UpDown*>(widget()); }
};

// Comparing with the meta-object's own class name keeps the namespace in step and makes the cast
// below valid. Null leaves other classes to Qt's remaining factories.
QAccessibleInterface* accessibleUpDown(const QString& className, QObject* object) {
    if (className == QLatin1String(UpDown::staticMetaObject.className())) {
        return new UpDownAccessible(static_cast<UpDown*>(object));
    }
    return nullptr;
}

} // namespace

UpDown::UpDown(QSize size, QWidget* parent) : QWidget(parent) {
    // A function-local static is initialised once, so the first control built installs the factory
    // for all later ones; the comma gives the void call a value to store.
    static const bool accessible = (QAccessible::installFactory(accessibleUpDown), true);
    Q_UNUSED(accessible);
    setFixedSize(size);
    setFocusPolicy(Qt::StrongFocus);
}

// With a height of 31 the middle is row 15: rows 0 to 14 are Upper, 15 is Middle and 16 to 30 are
// Lower.
ArrowPress UpDown::halfAt(int y) const {
    const int middle = height() / 2;
    if (y < middle) {
        return ArrowPress::Upper;
    }
    return y > middle ? ArrowPress::Lower : ArrowPress::Middle;
}

QString UpDown::valueText() const {
    return valueLabel ? valueLabel->text() : QString();
}

// Directly connected slots finish before the emit returns, which is why the label is read
// afterwards; a queued listener would leave the old text to be announced. The sunken look is not
// touched here, so callers that want it call showDown() first.
void UpDown::press(ArrowPress half) {
    Q_EMIT pressed(half);
    // Whoever heard the press has shown the new value by now.
    if (valueLabel && QAccessible::isActive()) {
        QAccessibleValueChangeEvent changed(this, valueText());
        QAccessible::updateAccessibility(&changed);
    }
}

void UpDown::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    const int middle = height() / 2;
    // The lower half takes the middle row and so the odd pixel: a height of 31 is drawn as 15 rows
    // above 16.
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
        painter.drawPrimitive(QStyle::PE_PanelButtonBevel, button);
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect = halves[i].adjusted(3, 2, -3, -2);
        painter.drawPrimitive(arrows[i], arrow);
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(1, 1, -1, -1);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// Middle matches neither comparison, so passing it raises both halves; the release handlers rely
// on this.
void UpDown::showDown(ArrowPress half) {
    upperDown = half == ArrowPress::Upper;
    lowerDown = half == ArrowPress::Lower;
    update();
}

// Qt's default double-click handler calls this as well, so the second of two quick clicks also
// counts as a press.
void UpDown::mousePressEvent(QMouseEvent* event) {
    const ArrowPress half = halfAt(event->position().toPoint().y());
    showDown(half);
    press(half);
}

void UpDown::mouseReleaseEvent(QMouseEvent*) {
    showDown(ArrowPress::Middle);
}

// A held key sends repeated press events, and each one steps again, unlike a held mouse button.
// Home and End only emit their request and leave both halves raised. Other keys go to the base
// class, which lets the parent have them.
void UpDown::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        showDown(ArrowPress::Upper);
        press(ArrowPress::Upper);
        break;
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        showDown(ArrowPress::Lower);
        press(ArrowPress::Lower);
        break;
    case Qt::Key_Home:
        Q_EMIT limitRequested(ArrowPress::Lower);
        break;
    case Qt::Key_End:
        Q_EMIT limitRequested(ArrowPress::Upper);
        break;
    default:
        QWidget::keyPressEvent(event);
    }
}

void UpDown::keyReleaseEvent(QKeyEvent* event) {
    showDown(ArrowPress::Middle);
    QWidget::keyReleaseEvent(event);
}

} // namespace kvz
