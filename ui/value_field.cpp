#include "ui/value_field.h"

namespace kvz {

ValueField::ValueField(const QString& widest, QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    // Whatever the field stands on shows through: the window's face or a tab page.
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    // A little air on both sides, so a value in a framed column does not touch the frame.
    setTextMargins(3, 0, 3, 0);
    setFixedSize(fontMetrics().horizontalAdvance(widest) + 12, fontMetrics().height() + 2);
    setValue(QStringLiteral("0"));
}

void ValueField::setValue(const QString& text) {
    setText(text);
    setCursorPosition(0);
    updateToolTip();
}

void ValueField::setDescription(const QString& text) {
    description = text;
    updateToolTip();
}

void ValueField::updateToolTip() {
    const bool cut = fontMetrics().horizontalAdvance(text()) > width() - 10;
    if (!cut) {
        setToolTip(description);
    } else {
        setToolTip(description.isEmpty() ? text() : text() + u'\n' + description);
    }
}

} // namespace kvz
