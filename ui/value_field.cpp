#include "ui/value_field.h"

#include "ui/widgets.h"

namespace kvz {

ValueField::ValueField(int digits, QWidget* parent) : QLineEdit(parent) {
    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    useFaceColour(this);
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
