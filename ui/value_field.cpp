#include "ui/value_field.h"


namespace kvz {

ValueField::ValueField(int digits, QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    // Whatever the field stands on shows through: the window's face or a tab page.
    QPalette clear = palette();
    clear.setColor(QPalette::Base, Qt::transparent);
    setPalette(clear);
    setFixedSize(fontMetrics().horizontalAdvance(QString(digits, QLatin1Char('0'))) + 6,
                 fontMetrics().height() + 2);
    setTextMargins(0, 0, 0, 0);
    setValue(QStringLiteral("0"));
}

void ValueField::setValue(const QString& text) {
    setText(text);
    setCursorPosition(0);
    const bool cut = fontMetrics().horizontalAdvance(text) > width() - 4;
    setToolTip(cut ? text : QString());
}

} // namespace kvz
