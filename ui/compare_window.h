#pragma once

#include "flows/compare_view.h"

#include <QSize>
#include <QWidget>

class QComboBox;
class QLabel;
class QListWidget;
class QTableWidget;

namespace kvz {

class CargoChart;

// The comparison window: design A and design B picked from the design being edited and the
// library's projects, their values side by side with the differences coloured for the player
// (better green, worse red), the two parts lists with what only one of them has marked in its
// colour, what to remove and to fit when the hulls agree, and the chart of speed and Helium-3
// use against the cargo. It is built the first time it is opened, not at start-up.
class CompareWindow : public QWidget {
    Q_OBJECT
public:
    CompareWindow(char decimalPoint, QWidget* parent = nullptr);
    // The size it first opens at where the screen has the room.
    static constexpr QSize FirstSize{1270, 820};

    void showView(const CompareView& view);
    CargoChart* chart() const { return cargoChart; }

Q_SIGNALS:
    void designsPicked(int choiceA, int choiceB);
    void modeChosen(int mode);
    void saveChartRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    // Colours the verdicts and each side's entries for the scheme's background.
    void tint();
    void showParts(int side, const CompareView& view);
    void showSwap(const CompareView& view);

    std::array<QComboBox*, 2> pickers;
    QTableWidget* table;
    std::array<QListWidget*, 2> partLists;
    QListWidget* swapList;
    CargoChart* cargoChart;
};

} // namespace kvz
