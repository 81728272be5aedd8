#pragma once

class QCoreApplication;

namespace kvz {

// Every text of the program is Russian, so Qt's own texts (the buttons and captions of the
// standard dialogs and message boxes, the line edits' context menus) are loaded in Russian
// from the translations installed with Qt. False when they are not installed: Qt's texts then
// stay English and nothing else changes.
bool loadQtTranslations(QCoreApplication& application);

} // namespace kvz
