/*
 * Runs the design search of the dialog: the player's goals, conditions and ticked kinds are read
 * from the widgets into plain values, a worker thread searches with them, and the outcome is shown
 * back on the window's thread. The finders share one path: find and findFront copy the input and
 * hand start a work function for the thread and a done function, which is queued to the dialog.
 * The worker reads the model in ship and writes found or front, so setShip and the destructor
 * raise stopFlag and join the thread before the model is replaced or destroyed. The choices also
 * travel as words to and from the settings, when there are any, so that they outlive the dialog.
 */
#include "ui/autofit_dialog.h"

#include "flows/compare_view.h"
#include "flows/component_tree.h"
#include "model/catalogue.h"
#include "model/performance.h"
#include "model/ship.h"
#include "ui/colour_scheme.h"
#include "ui/plots.h"
#include "ui/widgets.h"
#include "ui/window_settings.h"

#include <QComboBox>
#include <QCursor>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kvz {
namespace {

// Indexed by the numeric value of Quantity, so the order here must follow that enumeration: the
// combo boxes, the table of values, the tooltip and the chart's axes all look captions up this
// way.
constexpr const char* QuantityCaptions[QuantityCount] = {
    "Атака",
    "Живучесть",
    "Каюты",
    "Грузоподъёмность",
    "Масса",
    "Скорость системная",
    "Скорость межзвёздная",
    "Скорость гипер",
    "Расход Г-3 системный",
    "Расход Г-3 межзвёздный",
    "Расход Г-3 гипер",
    "Скорость в бою",
};

// Entries are added in the order of QuantityCaptions, which makes the current index equal to the
// Quantity value. Callers cast between the two without a lookup, so sorting the entries or adding
// one in front would select the wrong quantity.
QComboBox* quantityBox(QWidget* parent, const char* name, int current) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    for (const char* caption : QuantityCaptions) {
        box->addItem(QString::fromUtf8(caption));
    }
    box->setCurrentIndex(current);
    return box;
}

// Index 0 is the "more" side (maximize, or at least) and index 1 the "less" side (minimize, or at
// most). The code that reads these boxes tests for index 0 and never looks at the text.
QComboBox* directionBox(QWidget* parent, const char* name, const char* more, const char* less) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->addItem(QString::fromUtf8(more));
    box->addItem(QString::fromUtf8(less));
    return box;
}

// The locale whose decimal separator is the given one, for the controls and the chart's axes
// that format numbers themselves; no thousands separators, as in the main window.
QLocale numberLocale(char decimalPoint) {
    // A comma selects the Russian locale; any other character falls back to the C locale with its
    // point.
    QLocale locale =
        decimalPoint == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

// One part a line with its level, for the tooltip over the front. A design without parts gets a
// caption of its own, since otherwise the tooltip would end in blank space.
QString partsText(const std::vector<FitPart>& parts) {
    QStringList rows;
    for (const FitPart& part : parts) {
        rows << QString::fromUtf8(tree_caption(part.kind_id)) +
                    QStringLiteral(" (ур.%1)").arg(part.level);
    }
    return rows.isEmpty() ? QString::fromUtf8("пустой корпус") : rows.join(QStringLiteral("\n"));
}

} // namespace

AutofitDialog::AutofitDialog(char point, QWidget* parent) : QDialog(parent), decimalPoint(point) {
    setObjectName(QStringLiteral("AutofitDialog"));
    setWindowTitle(QString::fromUtf8("Автоподбор"));
    // The condition values' spin boxes and the chart's axes take it from here.
    setLocale(numberLocale(decimalPoint));

    goalQuantity = quantityBox(this, "goalQuantity", static_cast<int>(Quantity::Attack));
    goalDirection = directionBox(this, "goalDirection", "наибольшая", "наименьшая");
    secondQuantity = quantityBox(this, "secondQuantity", static_cast<int>(Quantity::SpeedInt));
    secondDirection = directionBox(this, "secondDirection", "наибольшая", "наименьшая");

    conditions = new QTableWidget(0, 3, this);
    conditions->setObjectName(QStringLiteral("conditions"));
    conditions->setHorizontalHeaderLabels({QString::fromUtf8("Величина"),
                                           QString::fromUtf8("Условие"),
                                           QString::fromUtf8("Значение")});
    conditions->horizontalHeader()->setStretchLastSection(true);
    conditions->verticalHeader()->hide();
    auto* addButton = new QPushButton(QString::fromUtf8("Добавить условие"), this);
    addButton->setObjectName(QStringLiteral("addCondition"));
    auto* removeButton = new QPushButton(QString::fromUtf8("Убрать условие"), this);
    removeButton->setObjectName(QStringLiteral("removeCondition"));

    cargo = new QSpinBox(this);
    cargo->setObjectName(QStringLiteral("cargo"));
    // The range has to be set before any value is: a new spin box stops at 99, so a cargo of 3000
    // would be cut down to that.
    cargo->setRange(0, 10'000'000);
    kinds = new QListWidget(this);
    kinds->setObjectName(QStringLiteral("kinds"));

    findButton = new QPushButton(QString::fromUtf8("Найти"), this);
    findButton->setObjectName(QStringLiteral("findButton"));
    frontButton = new QPushButton(QString::fromUtf8("Фронт"), this);
    frontButton->setObjectName(QStringLiteral("frontButton"));
    stopButton = new QPushButton(QString::fromUtf8("Стоп"), this);
    stopButton->setObjectName(QStringLiteral("stopButton"));
    // Stop and Apply start disabled because there is neither a search to stop nor a design to
    // apply; setSearching switches them from then on.
    stopButton->setEnabled(false);
    applyButton = new QPushButton(QString::fromUtf8("Применить"), this);
    applyButton->setObjectName(QStringLiteral("applyButton"));
    applyButton->setEnabled(false);
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setRange(0, 100);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));

    parts = new QListWidget(this);
    parts->setObjectName(QStringLiteral("parts"));
    values = new QTableWidget(QuantityCount, 3, this);
    values->setObjectName(QStringLiteral("values"));
    values->setHorizontalHeaderLabels({QString::fromUtf8("Величина"), QString::fromUtf8("Найдено"),
                                       QString::fromUtf8("Разница")});
    values->verticalHeader()->hide();
    values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The first column is filled once and stays. showDesign later puts new items into columns 1
    // and 2 of the same rows, so row q must remain quantity q.
    for (int q = 0; q < QuantityCount; ++q) {
        values->setItem(q, 0, new QTableWidgetItem(QString::fromUtf8(QuantityCaptions[q])));
    }
    values->resizeColumnsToContents();
    // Room for every row: the values are read at a glance, not scrolled.
    values->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    values->horizontalHeader()->setStretchLastSection(true);
    values->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The table's size hint follows its contents, and the fixed vertical policy makes the layout
    // keep to that height, leaving spare room to the chart below.
    values->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    values->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    frontPlot = makeScatterPlot(this);
    QWidget* chart = frontPlot->widget();
    // Shows the two goal values and the parts of the design nearest the cursor. The check for an
    // empty front is required: nearest returns 0 even when there are no points, and indexing with
    // that would read past the end.
    frontPlot->hovered = [this](QPointF point) {
        if (front.points.empty()) {
            return;
        }
        const FoundDesign& design = front.points[nearest(point)];
        const auto line = [&](const Goal& goal) {
            const auto q = static_cast<std::size_t>(goal.quantity);
            return QString::fromUtf8(QuantityCaptions[q]) + QStringLiteral(": ") +
                   number(goal.quantity, design.values[q]);
        };
        QToolTip::showText(QCursor::pos(), line(frontGoals[0]) + QStringLiteral("\n") +
                                               line(frontGoals[1]) + QStringLiteral("\n\n") +
                                               partsText(design.parts));
    };
    // A click on the chart both shows the nearest design and passes its parts on at once, without
    // the Apply button. The callback is tested first because calling an empty std::function
    // throws.
    frontPlot->clicked = [this](QPointF point) {
        if (front.points.empty()) {
            return;
        }
        const FoundDesign& design = front.points[nearest(point)];
        showDesign(design);
        if (applyDesign) {
            applyDesign(design.parts);
        }
    };
    chart->setObjectName(QStringLiteral("frontChart"));
    chart->setMinimumSize(420, 300);

    auto* goalRow = new QHBoxLayout;
    goalRow->addWidget(goalDirection);
    goalRow->addWidget(goalQuantity, 1);
    auto* secondRow = new QHBoxLayout;
    secondRow->addWidget(secondDirection);
    secondRow->addWidget(secondQuantity, 1);
    auto* conditionButtons = new QHBoxLayout;
    conditionButtons->addWidget(addButton);
    conditionButtons->addWidget(removeButton);
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("Цель:"), goalRow);
    form->addRow(QString::fromUtf8("Вторая цель (фронт):"), secondRow);
    form->addRow(QString::fromUtf8("Груз:"), cargo);
    auto* left = new QVBoxLayout;
    left->addLayout(form);
    left->addWidget(new QLabel(QString::fromUtf8("Условия:"), this));
    left->addWidget(conditions, 1);
    left->addLayout(conditionButtons);
    left->addWidget(new QLabel(QString::fromUtf8("Комплектующие:"), this));
    left->addWidget(kinds, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {findButton, frontButton, stopButton, applyButton}) {
        buttons->addWidget(b);
    }
    left->addLayout(buttons);
    left->addWidget(progress);
    left->addWidget(status);
    auto* right = new QVBoxLayout;
    auto* found = new QHBoxLayout;
    found->addWidget(parts, 1);
    found->addWidget(values, 2);
    right->addLayout(found);
    right->addWidget(chart, 1);
    auto* page = new QHBoxLayout(this);
    page->addLayout(left, 2);
    page->addLayout(right, 3);

    connect(addButton, &QPushButton::clicked, this, [this] { addCondition(); });
    connect(removeButton, &QPushButton::clicked, this, &AutofitDialog::removeCondition);
    connect(findButton, &QPushButton::clicked, this, &AutofitDialog::find);
    connect(frontButton, &QPushButton::clicked, this, &AutofitDialog::findFront);
    connect(stopButton, &QPushButton::clicked, this, &AutofitDialog::stopSearch);
    connect(applyButton, &QPushButton::clicked, this, &AutofitDialog::apply);
}

// The choices are saved here for a dialog that is still visible, because the base class
// destructors can no longer reach this class's hideEvent. The thread must be joined before the
// members go: it uses them through this, and destroying a joinable std::thread ends the program.
// The join waits until the search returns after seeing stopFlag.
AutofitDialog::~AutofitDialog() {
    if (isVisible()) {
        remember(); // the program ends with the dialog open
    }
    stopFlag = true;
    if (worker.joinable()) {
        worker.join();
    }
}

// Takes ownership of the model the next searches work on. The old model may be in use by the
// worker, so the search is stopped and joined before ship is replaced; the caller waits for that.
// The list of kinds is filled on the first call that finds it empty, and the saved choices are
// read at that moment.
void AutofitDialog::setShip(std::unique_ptr<Model> model) {
    stopFlag = true;
    if (worker.joinable()) {
        worker.join();
    }
    ship = std::move(model);
    if (kinds->count() > 0) {
        return; // the ticks stay as the player left them
    }
    for (const ComponentKind& kind : ship->catalogue.kinds) {
        // Kind -1 and kinds that belong to no compartment are left out of the list, so the player
        // can neither tick nor untick them.
        if (kind.id == -1 || compartment_of(kind.id) == 0) {
            continue;
        }
        auto* item = new QListWidgetItem(QString::fromUtf8(tree_caption(kind.id)), kinds);
        // The id is kept with the item because rows skip some kinds: a row number is not a kind
        // id.
        item->setData(Qt::UserRole, kind.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    // Restoring comes after the list is filled, since setChoices can untick only items that exist.
    if (settings) {
        setChoices(autofit_choices(*ship, settings->autofitWords()));
    }
}

// Reads the widgets, so it belongs on the window's thread. The kinds are recorded by what is
// unticked, so a kind that the saved list does not name comes back ticked.
AutofitChoices AutofitDialog::choices() const {
    AutofitChoices c;
    c.goal = goal(goalQuantity, goalDirection);
    c.second = goal(secondQuantity, secondDirection);
    c.cargo = cargo->value();
    for (int row = 0; row < conditions->rowCount(); ++row) {
        // The casts are unchecked and rely on addCondition placing the quantity, the side and the
        // value in columns 0, 1 and 2.
        const auto* q = static_cast<QComboBox*>(conditions->cellWidget(row, 0));
        const auto* side = static_cast<QComboBox*>(conditions->cellWidget(row, 1));
        const auto* value = static_cast<QDoubleSpinBox*>(conditions->cellWidget(row, 2));
        c.limits.push_back(
            {static_cast<Quantity>(q->currentIndex()), side->currentIndex() == 0, value->value()});
    }
    for (int i = 0; i < kinds->count(); ++i) {
        if (kinds->item(i)->checkState() != Qt::Checked) {
            c.unused_kinds.push_back(kinds->item(i)->data(Qt::UserRole).toInt());
        }
    }
    return c;
}

// The reverse of choices. The old condition rows are dropped first, so that the given limits
// replace them instead of adding to them. Each listed kind has its tick set either way, which also
// restores ticks the given choices don't exclude.
void AutofitDialog::setChoices(const AutofitChoices& c) {
    const auto show = [](const Goal& g, QComboBox* quantity, QComboBox* direction) {
        quantity->setCurrentIndex(static_cast<int>(g.quantity));
        direction->setCurrentIndex(g.maximize ? 0 : 1);
    };
    show(c.goal, goalQuantity, goalDirection);
    show(c.second, secondQuantity, secondDirection);
    cargo->setValue(c.cargo);
    conditions->setRowCount(0);
    for (const Limit& limit : c.limits) {
        addCondition(limit);
    }
    for (int i = 0; i < kinds->count(); ++i) {
        const int id = kinds->item(i)->data(Qt::UserRole).toInt();
        const bool unused =
            std::find(c.unused_kinds.begin(), c.unused_kinds.end(), id) != c.unused_kinds.end();
        kinds->item(i)->setCheckState(unused ? Qt::Unchecked : Qt::Checked);
    }
}

// Does nothing until there are both settings and a ship. Before the first ship the list of kinds
// is empty, and saving then would overwrite the stored exclusions with none.
void AutofitDialog::remember() {
    if (settings && ship) {
        settings->setAutofitWords(autofit_words(choices()));
    }
}

// Hiding is the usual end of a session with the dialog, so the choices are stored here as well as
// at the start of each search.
void AutofitDialog::hideEvent(QHideEvent* event) {
    remember();
    QDialog::hideEvent(event);
}

// Quantities counted in whole units are printed without a fraction; the others go through
// decimalText with the separator the dialog was made with.
QString AutofitDialog::number(Quantity q, double v) const {
    if (quantity_is_integer(q)) {
        return QString::number(static_cast<long long>(v));
    }
    return decimalText(v, decimalPoint);
}

void AutofitDialog::setApply(std::function<void(const std::vector<FitPart>&)> apply) {
    applyDesign = std::move(apply);
}

// Appends a row and gives its cells real widgets, which the table then owns and deletes with the
// row. The object names repeat from row to row, so a search by name does not tell the rows apart.
void AutofitDialog::addCondition(const Limit& limit) {
    const int row = conditions->rowCount();
    conditions->insertRow(row);
    conditions->setCellWidget(
        row, 0, quantityBox(conditions, "conditionQuantity", static_cast<int>(limit.quantity)));
    auto* side = directionBox(conditions, "conditionSide", "≥", "≤");
    side->setCurrentIndex(limit.at_least ? 0 : 1);
    conditions->setCellWidget(row, 1, side);
    auto* value = new QDoubleSpinBox(conditions);
    value->setObjectName(QStringLiteral("conditionValue"));
    // Range and decimals come before the value, because a new box holds 0 to 99.99 with two
    // decimals: a limit of 3000 set first would become 99.99. With three decimals, 5.1234 is kept
    // as 5.123.
    value->setRange(-1e9, 1e9);
    value->setDecimals(3);
    value->setValue(limit.value);
    conditions->setCellWidget(row, 2, value);
}

void AutofitDialog::removeCondition() {
    // Without a current row the last one goes. In an empty table this gives 0 - 1 = -1, and the
    // check below then leaves the table alone.
    const int row =
        conditions->currentRow() >= 0 ? conditions->currentRow() : conditions->rowCount() - 1;
    if (row >= 0) {
        conditions->removeRow(row);
    }
}

Goal AutofitDialog::goal(QComboBox* quantity, QComboBox* direction) const {
    return {static_cast<Quantity>(quantity->currentIndex()), direction->currentIndex() == 0};
}

// Builds the search's input from the choices. The list of kinds has a special case at each end:
// everything ticked is passed as an empty list, meaning no restriction, so nothing ticked can't be
// passed as empty too and needs an entry of its own. With ten kinds listed, ten ticks give an
// empty list, three ticks give three ids, and no ticks give the single entry -1.
FitProblem AutofitDialog::problem() const {
    const AutofitChoices c = choices();
    FitProblem p;
    p.cargo = c.cargo;
    p.limits = c.limits;
    bool all = true;
    for (int i = 0; i < kinds->count(); ++i) {
        if (kinds->item(i)->checkState() == Qt::Checked) {
            p.kinds.push_back(kinds->item(i)->data(Qt::UserRole).toInt());
        } else {
            all = false;
        }
    }
    if (all) {
        p.kinds.clear();
    } else if (p.kinds.empty()) {
        p.kinds.push_back(-1); // nothing ticked: only the bare hull
    }
    return p;
}

// Switches the buttons between searching and idle. Apply returns only if the last find left a
// design, and the bar ends at 100 even after a stopped search.
void AutofitDialog::setSearching(bool on) {
    findButton->setEnabled(!on);
    frontButton->setEnabled(!on);
    stopButton->setEnabled(on);
    applyButton->setEnabled(!on && found.found);
    progress->setValue(on ? 0 : 100);
    if (on) {
        status->setText(QString::fromUtf8("Поиск…"));
    }
}

// Runs work on a new thread and then done on the window's thread. work must not touch widgets and
// should take its input by value; done may use them freely. The call is ignored without a ship or
// while a search is running.
void AutofitDialog::start(std::function<void(const SearchControl&)> work,
                          std::function<void()> done) {
    if (!ship || searching()) {
        return;
    }
    // A search that has ended still leaves its thread joinable, and assigning a new std::thread
    // over a joinable one terminates the program.
    if (worker.joinable()) {
        worker.join();
    }
    remember();
    // The flags are reset before the thread exists, so the new search can't see the stop request
    // of an earlier one. Starting shownPercent at -1 lets even the first 0 percent count as a
    // change.
    stopFlag = false;
    finished = false;
    shownPercent = -1;
    setSearching(true);
    worker = std::thread([this, work = std::move(work), done = std::move(done)] {
        SearchControl control;
        control.stop = &stopFlag;
        control.progress = [this](double share) {
            const int percent = static_cast<int>(share * 100);
            // Only a change of the whole percent is posted: shares of 0.431 and 0.438 both give
            // 43, so the second one queues nothing. Without this a fast search could flood the
            // event queue.
            if (shownPercent.exchange(percent) != percent) {
                QMetaObject::invokeMethod(
                    this, [this, percent] { progress->setValue(percent); }, Qt::QueuedConnection);
            }
        };
        work(control);
        finished = true;
        // Queued after the progress updates from the same thread, so it is handled after them, and
        // no late percentage can overwrite the 100 that setSearching sets.
        QMetaObject::invokeMethod(
            this,
            [this, done] {
                setSearching(false);
                done();
            },
            Qt::QueuedConnection);
    });
}

// Goal and problem are read from the widgets here and copied into the work function, so edits made
// during the search don't affect it. Clearing found first keeps an earlier design from being taken
// for this search's result.
void AutofitDialog::find() {
    const Goal g = goal(goalQuantity, goalDirection);
    const FitProblem p = problem();
    found = {};
    start([this, g, p](const SearchControl& control) { found = optimize(*ship, g, p, control); },
          [this] {
              parts->clear();
              // Four outcomes: a stopped search may have nothing or the best design so far, and a
              // completed one has either no design that meets the conditions or the best one.
              if (!found.found) {
                  status->setText(found.stopped
                                      ? QString::fromUtf8("Остановлено")
                                      : QString::fromUtf8("Нет проекта, что выполнит все условия"));
                  applyButton->setEnabled(false);
                  return;
              }
              showDesign(found.design);
              status->setText(found.stopped ? QString::fromUtf8("Остановлено: лучший из найденных")
                                            : QString::fromUtf8("Найден лучший проект"));
              applyButton->setEnabled(true);
          });
}

void AutofitDialog::findFront() {
    // The goals are kept in a member because they are needed after the search too: the chart's
    // axes, the tooltip and nearest must use the pair the front was made for, even if the boxes
    // have been changed since.
    frontGoals = {goal(goalQuantity, goalDirection), goal(secondQuantity, secondDirection)};
    const FitProblem p = problem();
    front = {};
    start(
        [this, p](const SearchControl& control) {
            front = pareto_front(*ship, frontGoals[0], frontGoals[1], p, control);
        },
        [this] {
            showFront();
            status->setText(QString::fromUtf8("Точек фронта: %1").arg(front.points.size()));
        });
}

// Only asks: the worker ends when the search notices the flag, and the buttons change back when
// its done function runs.
void AutofitDialog::stopSearch() {
    stopFlag = true;
}

void AutofitDialog::apply() {
    if (found.found && applyDesign) {
        applyDesign(found.design.parts);
    }
}

// Lists the design's parts and compares its values with those of the current ship. Both the result
// of find and a click on the front come through here.
void AutofitDialog::showDesign(const FoundDesign& design) {
    parts->clear();
    for (const FitPart& part : design.parts) {
        parts->addItem(QString::fromUtf8(tree_caption(part.kind_id)) +
                       QStringLiteral(" (ур.%1)").arg(part.level));
    }
    // The current design at the same cargo, both settings 0.
    auto current = std::make_unique<Model>(*ship);
    // The calculation writes into the model it is given, so it works on a copy and the ship being
    // searched stays as it was.
    calc_dynamic(*current, cargo->value(), 0, 0);
    const QuantityValues now = quantities_of(current->ship);
    for (int q = 0; q < QuantityCount; ++q) {
        const auto quantity = static_cast<Quantity>(q);
        const double v = design.values[static_cast<std::size_t>(q)];
        const double was = now[static_cast<std::size_t>(q)];
        const double d = v - was;
        values->setItem(q, 1, new QTableWidgetItem(number(quantity, v)));
        // No difference leaves the cell empty, which also makes the colour chosen below irrelevant
        // for it.
        auto* diff = new QTableWidgetItem(
            d == 0 ? QString()
                   : QString::fromStdString(
                         difference_text(was, v, quantity_is_integer(quantity), decimalPoint)));
        // A rise is better unless less is better. For a quantity where less is better, going from
        // 500 to 450 gives d = -50, and false != true makes it an improvement; going from 450 to
        // 500 gives true != true, a change for the worse.
        const bool better = (d > 0) != quantity_lower_is_better(quantity);
        diff->setForeground(changeColour(better ? ChangeTone::Better : ChangeTone::Worse,
                                         values->palette().color(QPalette::Base)));
        values->setItem(q, 2, diff);
    }
    values->resizeColumnsToContents();
}

// Returns the index of the front's point closest to a place on the chart, given in the units of
// the two goals. Squared distances are compared, which gives the same order without a root, and
// among equally close points the first wins. An empty front gives 0, so callers check for that
// beforehand.
std::size_t AutofitDialog::nearest(QPointF point) const {
    const auto first = static_cast<std::size_t>(frontGoals[0].quantity);
    const auto second = static_cast<std::size_t>(frontGoals[1].quantity);
    std::size_t best = 0;
    double distance = INFINITY;
    for (std::size_t i = 0; i < front.points.size(); ++i) {
        const double dx = front.points[i].values[first] - point.x();
        const double dy = front.points[i].values[second] - point.y();
        if (dx * dx + dy * dy < distance) {
            distance = dx * dx + dy * dy;
            best = i;
        }
    }
    return best;
}

// The first goal runs along x and the second along y. nearest assumes the same assignment when it
// turns a chart position back into a design, so the two must change together.
void AutofitDialog::showFront() {
    const auto first = static_cast<std::size_t>(frontGoals[0].quantity);
    const auto second = static_cast<std::size_t>(frontGoals[1].quantity);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(front.points.size()));
    for (const FoundDesign& point : front.points) {
        points.append(QPointF(point.values[first], point.values[second]));
    }
    frontPlot->setPoints(
        points,
        {QString::fromUtf8(QuantityCaptions[first]), quantity_is_integer(frontGoals[0].quantity)},
        {QString::fromUtf8(QuantityCaptions[second]), quantity_is_integer(frontGoals[1].quantity)});
}

} // namespace kvz
