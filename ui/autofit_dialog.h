#pragma once
// "Автоподбор": the player picks a goal, conditions, the cargo and the kinds researched;
// "Найти" searches for the best design of the ship's hull and "Фронт" for the trade-off front of
// two goals. The search runs on a copy of the ship off the interface thread, with a progress bar
// and "Стоп"; the request stays between searches and, given settings, between runs. Every number
// is shown as the main window shows it. "Применить" (or a click on a point of the front) hands
// the design to whoever applies it; the dialog never changes the ship itself.

#include "flows/autofit.h"
#include "flows/autofit_search.h"
#include "model/fit_goal.h"
#include "model/model.h"
#include "model/optimizer.h"

#include <QDialog>
#include <QPointF>
#include <QSize>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace kvz {

class ScatterPlot;
class WindowSettings;

class AutofitDialog : public QDialog {
    Q_OBJECT
public:
    // decimalPoint: the separator of shown numbers, the main window's.
    explicit AutofitDialog(char decimalPoint, QWidget* parent = nullptr);
    // The size it first opens at where the screen has the room: the request, the result and
    // the chart side by side.
    static constexpr QSize FirstSize{1240, 760};
    ~AutofitDialog() override;

    // The ship to design for; the differences are shown against its current design.
    void setShip(std::unique_ptr<Model> ship);
    void setApply(std::function<void(const std::vector<FitPart>&)> apply);
    bool searching() const { return worker.joinable() && !finished; }
    // The request is read back from settings once the kinds are listed, and written there when
    // a search starts and when the dialog closes.
    void setSettings(WindowSettings* remembered) { settings = remembered; }
    AutofitChoices choices() const;
    void setChoices(const AutofitChoices& choices);

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void addCondition(const Limit& limit = {Quantity::SpeedInt, true, 0});
    void removeCondition();
    // Each condition's controls named by its row, for screen readers.
    void nameConditions();
    void chainTabs();
    void keepValuesWhole();
    void find();
    void findFront();
    void stopSearch();
    void apply();
    Goal goal(QComboBox* quantity, QComboBox* direction) const;
    FitProblem problem() const;
    // Runs work on a thread of its own; done runs on the interface thread afterwards.
    void start(std::function<void(const SearchControl&)> work, std::function<void()> done);
    void showDesign(const FoundDesign& design);
    void showFront();
    // The front's point nearest to a point of the chart.
    std::size_t nearest(QPointF point) const;
    void setSearching(bool on);
    // Empties the design found and its values.
    void clearResult();
    void remember();
    QString number(Quantity q, double v) const;

    char decimalPoint;
    WindowSettings* settings = nullptr;
    std::unique_ptr<Model> ship;
    QComboBox* goalQuantity;
    QComboBox* goalDirection;
    QComboBox* secondQuantity;
    QComboBox* secondDirection;
    QTableWidget* conditions;
    QSpinBox* cargo;
    QListWidget* kinds;
    QPushButton* addButton;
    QPushButton* removeButton;
    QPushButton* findButton;
    QPushButton* frontButton;
    QPushButton* stopButton;
    QPushButton* applyButton;
    QProgressBar* progress;
    QLabel* hull;
    QLabel* status;
    QListWidget* parts;
    QTableWidget* values;
    ScatterPlot* frontPlot = nullptr;

    std::function<void(const std::vector<FitPart>&)> applyDesign;
    std::thread worker;
    std::atomic<bool> stopFlag{false};
    std::atomic<bool> finished{true};
    std::atomic<int> shownPercent{-1};
    OptimizeResult found;
    SearchEnd foundEnd; // whether the design found is proven best
    FrontResult front;
    std::vector<Goal> frontGoals;
    // The hull the result shown was searched for; empty before the first search.
    QString resultHull;
};

} // namespace kvz
