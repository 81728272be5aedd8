#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

namespace kvz::test {

// Types text key by key, as a keyboard with a Russian layout sends it: a character outside
// ASCII comes with its own key code (QTest's own typing knows ASCII keys only).
inline void typeText(QWidget* widget, const QString& typed) {
    for (const QChar character : typed) {
        QTest::sendKeyEvent(QTest::Click, widget,
                            static_cast<Qt::Key>(character.toUpper().unicode()), QString(character),
                            Qt::NoModifier);
    }
}

} // namespace kvz::test
