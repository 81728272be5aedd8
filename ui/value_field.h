#pragma once

#include <QLineEdit>

namespace kvz {

// A read-only, borderless value on the colour of whatever it stands on. A value wider than the
// field shows its beginning, and the whole value is in the field's tooltip; it can still be
// selected and copied.
class ValueField : public QLineEdit {
    Q_OBJECT
public:
    // The field is wide enough for this text.
    explicit ValueField(const QString& widest, QWidget* parent = nullptr);

    void setValue(const QString& text);
    // What the value means, shown as its tooltip (under the whole value when that is cut).
    void setDescription(const QString& text);

private:
    void updateToolTip();

    QString description;
};

} // namespace kvz
