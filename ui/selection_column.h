#pragma once

#include "ui/up_down.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace kvz {

// The left column of the main window: race, design-bureau level "КБ", hull class and hull level,
// and the hull picture below them. It shows what it is told and reports the user's choices; the
// caller decides what a choice does. Selecting an item from the program reports nothing, so a
// redraw never looks like the user's choice.
class SelectionColumn : public QWidget {
    Q_OBJECT
public:
    explicit SelectionColumn(QWidget* parent = nullptr);

    int race() const;
    void setRace(int index);
    void setHullClass(int index);

    void setKbLevelText(const QString& text);
    void setHullLevelText(const QString& text);

    // Loads a picture file (resolved against the working directory) stretched over the hull
    // picture box. A file that is missing or can't be read leaves the box empty and gives false.
    bool loadHullPicture(const QString& fileName);
    void clearHullPicture();

Q_SIGNALS:
    void raceChosen(int index);
    void hullClassChosen(int index);
    void kbStepped(kvz::ArrowPress press);
    void kbMaxClicked();
    void hullLevelStepped(kvz::ArrowPress press);
    void hullLevelMaxClicked();

private:
    QComboBox* raceBox;
    QComboBox* hullClassBox;
    QLabel* kbLevel;
    QLabel* hullLevel;
    QLabel* hullPicture;
};

} // namespace kvz
