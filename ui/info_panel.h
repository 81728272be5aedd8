#pragma once

#include "ui/up_down.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace kvz {

// The component picture with the level entry and the two actions beside the tree, and the framed
// panel "Информация :" that shows one component at one level. Row 1 of the panel is the level
// with its arrows and "Макс" / "Мин"; rows 2 to 6 are caption/value pairs (mass first) that the
// caller fills and shows by the component's category. Hidden rows keep their place, so the panel
// does not jump when rows come and go.
class InfoPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int FirstStatRow = 2;
    static constexpr int LastStatRow = 6;
    static constexpr int LevelTextLength = 2;

    explicit InfoPanel(QWidget* parent = nullptr);

    QString levelEntryText() const;
    void setLevelEntryText(const QString& text);
    QString levelText() const;
    void setLevelText(const QString& text);

    // Rows FirstStatRow..LastStatRow; setting a row's texts leaves its visibility as it was.
    void setRow(int row, const QString& caption, const QString& value);
    void setRowVisible(int row, bool visible);
    bool isRowVisible(int row) const;
    void hideStatRows();

    // Why the component on display cannot be fitted at the typed level, in red under the stats;
    // empty hides it.
    void setRefusal(const QString& text);
    QString refusal() const;

    // The level arrows, "Макс" and "Мин" together.
    void setLevelControlsEnabled(bool enabled);
    void setInfoEnabled(bool enabled);
    void setAddEnabled(bool enabled);
    // Enter's way to "Добавить в проект ": a click on the button when it is enabled.
    void triggerAdd();

    // Loads a picture file (resolved against the working directory) at its natural size. A file
    // that is missing or can't be read leaves the picture empty and gives false.
    bool loadPicture(const QString& fileName);
    void clearPicture();

Q_SIGNALS:
    void infoClicked();
    // The user typed into the level entry.
    void levelEdited();
    void addClicked();
    void levelStepped(kvz::ArrowPress press);
    void maxClicked();
    void minClicked();

private:
    QWidget* buildActions();
    QWidget* buildInfo();

    QLabel* picture = nullptr;
    QLineEdit* levelEntry = nullptr;
    QPushButton* info = nullptr;
    QPushButton* add = nullptr;
    QLabel* level = nullptr;
    UpDown* levelArrows = nullptr;
    QPushButton* max = nullptr;
    QPushButton* min = nullptr;
    QLabel* refusalText = nullptr;
    // "Выберите комплектующее в списке слева", in place of the rows while all are hidden.
    QLabel* hint = nullptr;
    QLabel* captions[LastStatRow - FirstStatRow + 1] = {};
    QLabel* values[LastStatRow - FirstStatRow + 1] = {};
};

} // namespace kvz
