#include "ui/autofit_dialog.h"

#include "flows/autofit_view.h"
#include "flows/compare_view.h"
#include "flows/component_tree.h"
#include "flows/tool_texts.h"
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
#include <QSplitter>
#include <QTableWidget>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kvz {
namespace {

QComboBox* quantityBox(QWidget* parent, const char* name, int current) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromUtf8(name));
    for (int q = 0; q < QuantityCount; ++q) {
        box->addItem(QString::fromUtf8(quantity_caption(static_cast<Quantity>(q))));
    }
    box->setCurrentIndex(current);
    return box;
}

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
    QLocale locale =
        decimalPoint == ',' ? QLocale(QLocale::Russian, QLocale::Russia) : QLocale::c();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QStringList partLines(const std::vector<FitPart>& parts) {
    QStringList rows;
    for (const PartRow& row : part_rows(parts)) {
        rows << QString::fromStdString(part_row_text(row));
    }
    return rows;
}

QString partsText(const std::vector<FitPart>& parts) {
    const QStringList rows = partLines(parts);
    return rows.isEmpty() ? QString::fromUtf8("пустой корпус") : rows.join(QStringLiteral("\n"));
}

// A screen reader on Linux hears a combo box by its current item and takes what it is from its
// description; elsewhere the name says it.
void nameControl(QWidget* control, const char* name) {
    control->setAccessibleName(QString::fromUtf8(name));
    control->setAccessibleDescription(QString::fromUtf8(name));
}

QPushButton* dialogButton(const char* name, const char* caption, QWidget* parent) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    // Only "Найти" answers Enter; a button looks like the default only while it is.
    button->setAutoDefault(false);
    return button;
}

} // namespace

AutofitDialog::AutofitDialog(char point, QWidget* parent) : QDialog(parent), decimalPoint(point) {
    setObjectName(QStringLiteral("AutofitDialog"));
    setWindowTitle(QString::fromUtf8(autofit_text::Tab));
    // The condition values' spin boxes and the chart's axes take it from here.
    setLocale(numberLocale(decimalPoint));

    goalQuantity = quantityBox(this, "goalQuantity", static_cast<int>(Quantity::Attack));
    goalDirection = directionBox(this, "goalDirection", autofit_text::Most, autofit_text::Least);
    secondQuantity = quantityBox(this, "secondQuantity", static_cast<int>(Quantity::SpeedInt));
    secondDirection =
        directionBox(this, "secondDirection", autofit_text::Most, autofit_text::Least);
    nameControl(goalQuantity, "Цель: величина");
    nameControl(goalDirection, "Цель: наибольшая или наименьшая");
    nameControl(secondQuantity, "Вторая цель: величина");
    nameControl(secondDirection, "Вторая цель: наибольшая или наименьшая");

    conditions = new QTableWidget(0, 3, this);
    conditions->setObjectName(QStringLiteral("conditions"));
    conditions->setHorizontalHeaderLabels({QString::fromUtf8(autofit_text::QuantityColumn),
                                           QString::fromUtf8(autofit_text::ConditionName),
                                           QString::fromUtf8(autofit_text::ValueName)});
    conditions->horizontalHeader()->setStretchLastSection(true);
    conditions->verticalHeader()->hide();
    conditions->setAccessibleName(QString::fromUtf8("Условия"));
    // Tab goes through the conditions' controls and on out of the table.
    conditions->setTabKeyNavigation(false);
    // The quantity and the side always show whole ("Скорость межзвёздная", not "Скорос…").
    {
        const std::unique_ptr<QComboBox> widest(quantityBox(nullptr, "", 0));
        const std::unique_ptr<QComboBox> side(
            directionBox(nullptr, "", autofit_text::AtLeast, autofit_text::AtMost));
        conditions->horizontalHeader()->resizeSection(0, widest->sizeHint().width());
        conditions->horizontalHeader()->resizeSection(
            1,
            std::max(side->sizeHint().width(), conditions->horizontalHeader()->sectionSizeHint(1)));
    }
    addButton = dialogButton("addCondition", autofit_text::AddCondition, this);
    removeButton = dialogButton("removeCondition", autofit_text::RemoveCondition, this);

    cargo = new QSpinBox(this);
    cargo->setObjectName(QStringLiteral("cargo"));
    cargo->setRange(0, 10'000'000);
    cargo->setAccessibleName(QString::fromUtf8("Груз"));
    kinds = new QListWidget(this);
    kinds->setObjectName(QStringLiteral("kinds"));
    kinds->setAccessibleName(QString::fromUtf8("Комплектующие, из которых подбирать"));

    findButton = dialogButton("findButton", autofit_text::Find, this);
    findButton->setDefault(true);
    frontButton = dialogButton("frontButton", autofit_text::Front, this);
    stopButton = dialogButton("stopButton", autofit_text::Stop, this);
    stopButton->setEnabled(false);
    applyButton = dialogButton("applyButton", autofit_text::Apply, this);
    applyButton->setEnabled(false);
    progress = new QProgressBar(this);
    progress->setObjectName(QStringLiteral("progress"));
    progress->setRange(0, 100);
    progress->setAccessibleName(QString::fromUtf8(autofit_text::ProgressName));
    hull = new QLabel(this);
    hull->setObjectName(QStringLiteral("hull"));
    hull->setTextFormat(Qt::PlainText);
    QFont bold = hull->font();
    bold.setBold(true);
    hull->setFont(bold);
    status = new QLabel(this);
    status->setObjectName(QStringLiteral("status"));
    status->setWordWrap(true);

    parts = new QListWidget(this);
    parts->setObjectName(QStringLiteral("parts"));
    parts->setAccessibleName(QString::fromUtf8(autofit_text::ResultName));
    values = new QTableWidget(QuantityCount, 3, this);
    values->setObjectName(QStringLiteral("values"));
    values->setAccessibleName(QString::fromUtf8("Величины найденного проекта"));
    values->setTabKeyNavigation(false);
    values->setHorizontalHeaderLabels({QString::fromUtf8(autofit_text::QuantityColumn),
                                       QString::fromUtf8(autofit_text::FoundColumn),
                                       QString::fromUtf8(autofit_text::DifferenceColumn)});
    values->verticalHeader()->hide();
    values->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int q = 0; q < QuantityCount; ++q) {
        values->setItem(
            q, 0,
            new QTableWidgetItem(QString::fromUtf8(quantity_caption(static_cast<Quantity>(q)))));
    }
    values->resizeColumnsToContents();
    // Room for every row: the values are read at a glance, not scrolled.
    values->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    values->horizontalHeader()->setStretchLastSection(true);
    values->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    values->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    values->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    frontPlot = makeScatterPlot(this);
    QWidget* chart = frontPlot->widget();
    frontPlot->hovered = [this](QPointF point) {
        if (front.points.empty()) {
            return;
        }
        const FoundDesign& design = front.points[nearest(point)];
        const auto line = [&](const Goal& goal) {
            const auto q = static_cast<std::size_t>(goal.quantity);
            return QString::fromUtf8(quantity_caption(static_cast<Quantity>(q))) +
                   QStringLiteral(": ") + number(goal.quantity, design.values[q]);
        };
        QToolTip::showText(QCursor::pos(), line(frontGoals[0]) + QStringLiteral("\n") +
                                               line(frontGoals[1]) + QStringLiteral("\n\n") +
                                               partsText(design.parts));
    };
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
    chart->setAccessibleName(QString::fromUtf8("Фронт двух целей"));
    chart->setMinimumSize(360, 220);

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
    // On a narrow screen a goal goes under its caption, leaving the room to the result.
    form->setRowWrapPolicy(QFormLayout::WrapLongRows);
    form->addRow(QString::fromUtf8(autofit_text::Goal), goalRow);
    form->addRow(QString::fromUtf8(autofit_text::Second), secondRow);
    form->addRow(QString::fromUtf8(autofit_text::Cargo), cargo);
    // Screen readers on Linux take a control's caption from the label that names it as its buddy.
    for (const auto& [row, box] :
         {std::pair{goalRow, goalQuantity}, std::pair{secondRow, secondQuantity}}) {
        if (auto* caption = qobject_cast<QLabel*>(form->labelForField(row))) {
            caption->setBuddy(box);
        }
    }
    auto* request = new QWidget(this);
    auto* left = new QVBoxLayout(request);
    left->setContentsMargins(0, 0, 0, 0);
    left->addLayout(form);
    left->addWidget(new QLabel(QString::fromUtf8(autofit_text::Conditions), this));
    left->addWidget(conditions, 1);
    left->addLayout(conditionButtons);
    left->addWidget(new QLabel(QString::fromUtf8(autofit_text::Kinds), this));
    left->addWidget(kinds, 1);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {findButton, frontButton, stopButton, applyButton}) {
        buttons->addWidget(b);
    }
    left->addLayout(buttons);
    left->addWidget(progress);

    // The result with what it is (found best, stopped, none) above it, and the chart of a front
    // below; the player moves the border between them.
    auto* result = new QWidget(this);
    auto* resultColumn = new QVBoxLayout(result);
    resultColumn->setContentsMargins(0, 0, 0, 0);
    resultColumn->addWidget(status);
    auto* resultRow = new QHBoxLayout;
    resultRow->addWidget(parts, 1);
    resultRow->addWidget(values, 0);
    parts->setMinimumWidth(140);
    resultColumn->addLayout(resultRow, 1);
    auto* right = new QSplitter(Qt::Vertical, this);
    right->setObjectName(QStringLiteral("resultSplitter"));
    right->setChildrenCollapsible(false);
    right->addWidget(result);
    right->addWidget(chart);
    right->setStretchFactor(0, 0);
    right->setStretchFactor(1, 1);
    auto* columns = new QSplitter(Qt::Horizontal, this);
    columns->setChildrenCollapsible(false);
    columns->addWidget(request);
    columns->addWidget(right);
    columns->setStretchFactor(0, 2);
    columns->setStretchFactor(1, 3);
    auto* page = new QVBoxLayout(this);
    page->addWidget(hull);
    page->addWidget(columns, 1);
    chainTabs();

    connect(addButton, &QPushButton::clicked, this, [this] { addCondition(); });
    connect(removeButton, &QPushButton::clicked, this, &AutofitDialog::removeCondition);
    connect(findButton, &QPushButton::clicked, this, &AutofitDialog::find);
    connect(frontButton, &QPushButton::clicked, this, &AutofitDialog::findFront);
    connect(stopButton, &QPushButton::clicked, this, &AutofitDialog::stopSearch);
    connect(applyButton, &QPushButton::clicked, this, &AutofitDialog::apply);
}

AutofitDialog::~AutofitDialog() {
    if (isVisible()) {
        remember(); // the program ends with the dialog open
    }
    stopFlag = true;
    if (worker.joinable()) {
        worker.join();
    }
}

void AutofitDialog::setShip(std::unique_ptr<Model> model) {
    stopFlag = true;
    if (worker.joinable()) {
        worker.join();
    }
    ship = std::move(model);
    const QString shipHull = QString::fromStdString(searched_hull(*ship));
    hull->setText(QString::fromUtf8("Подбор для корпуса: ") + shipHull);
    // A result found for another hull is no answer for this one, nor something to apply to it.
    if (!resultHull.isEmpty() && resultHull != shipHull) {
        resultHull.clear();
        found = {};
        front = {};
        clearResult();
        if (!frontGoals.empty()) {
            showFront();
        }
        applyButton->setEnabled(false);
        status->setText(QString::fromUtf8("Корпус сменился: прежний результат убран"));
    }
    if (kinds->count() > 0) {
        return; // the ticks stay as the player left them
    }
    for (const ComponentKind& kind : ship->catalogue.kinds) {
        if (kind.id == -1 || compartment_of(kind.id) == 0) {
            continue;
        }
        auto* item = new QListWidgetItem(QString::fromUtf8(tree_caption(kind.id)), kinds);
        item->setData(Qt::UserRole, kind.id);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    if (settings) {
        setChoices(autofit_choices(*ship, settings->autofitWords()));
    }
}

AutofitChoices AutofitDialog::choices() const {
    AutofitChoices c;
    c.goal = goal(goalQuantity, goalDirection);
    c.second = goal(secondQuantity, secondDirection);
    c.cargo = cargo->value();
    for (int row = 0; row < conditions->rowCount(); ++row) {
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
    chainTabs();
    for (int i = 0; i < kinds->count(); ++i) {
        const int id = kinds->item(i)->data(Qt::UserRole).toInt();
        const bool unused =
            std::find(c.unused_kinds.begin(), c.unused_kinds.end(), id) != c.unused_kinds.end();
        kinds->item(i)->setCheckState(unused ? Qt::Unchecked : Qt::Checked);
    }
}

void AutofitDialog::remember() {
    if (settings && ship) {
        settings->setAutofitWords(autofit_words(choices()));
    }
}

void AutofitDialog::hideEvent(QHideEvent* event) {
    remember();
    QDialog::hideEvent(event);
}

QString AutofitDialog::number(Quantity q, double v) const {
    if (quantity_is_integer(q)) {
        return QString::number(static_cast<long long>(v));
    }
    return decimalText(v, decimalPoint);
}

void AutofitDialog::setApply(std::function<void(const std::vector<FitPart>&)> apply) {
    applyDesign = std::move(apply);
}

void AutofitDialog::addCondition(const Limit& limit) {
    const int row = conditions->rowCount();
    conditions->insertRow(row);
    conditions->setCellWidget(
        row, 0, quantityBox(conditions, "conditionQuantity", static_cast<int>(limit.quantity)));
    auto* side =
        directionBox(conditions, "conditionSide", autofit_text::AtLeast, autofit_text::AtMost);
    side->setCurrentIndex(limit.at_least ? 0 : 1);
    conditions->setCellWidget(row, 1, side);
    auto* value = new QDoubleSpinBox(conditions);
    value->setObjectName(QStringLiteral("conditionValue"));
    value->setRange(-1e9, 1e9);
    value->setDecimals(3);
    value->setValue(limit.value);
    conditions->setCellWidget(row, 2, value);
    nameConditions();
    chainTabs();
}

void AutofitDialog::removeCondition() {
    const int row =
        conditions->currentRow() >= 0 ? conditions->currentRow() : conditions->rowCount() - 1;
    if (row >= 0) {
        conditions->removeRow(row);
    }
    nameConditions();
    chainTabs();
}

void AutofitDialog::keepValuesWhole() {
    // Every column whole, the differences included: the parts list beside gives up its room
    // first.
    int width = 2 * values->frameWidth();
    for (int column = 0; column < values->columnCount(); ++column) {
        width += values->horizontalHeader()->sectionSize(column);
    }
    values->setMinimumWidth(width);
}

void AutofitDialog::nameConditions() {
    const char* parts[3] = {"величина", "больше или меньше", "значение"};
    for (int row = 0; row < conditions->rowCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            if (QWidget* cell = conditions->cellWidget(row, column)) {
                const QString name = QString::fromUtf8("Условие %1: %2")
                                         .arg(row + 1)
                                         .arg(QString::fromUtf8(parts[column]));
                cell->setAccessibleName(name);
                cell->setAccessibleDescription(name);
            }
        }
    }
}

void AutofitDialog::chainTabs() {
    // Reading order: the goals and the cargo, each condition's controls row by row, the
    // condition buttons, the kinds, the actions, then the result.
    QList<QWidget*> chain{goalDirection, goalQuantity, secondDirection, secondQuantity, cargo};
    for (int row = 0; row < conditions->rowCount(); ++row) {
        for (int column = 0; column < 3; ++column) {
            if (QWidget* cell = conditions->cellWidget(row, column)) {
                chain.append(cell);
            }
        }
    }
    chain << addButton << removeButton << kinds << findButton << frontButton << stopButton
          << applyButton << parts << values;
    for (qsizetype i = 1; i < chain.size(); ++i) {
        QWidget::setTabOrder(chain[i - 1], chain[i]);
    }
}

Goal AutofitDialog::goal(QComboBox* quantity, QComboBox* direction) const {
    return {static_cast<Quantity>(quantity->currentIndex()), direction->currentIndex() == 0};
}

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

void AutofitDialog::setSearching(bool on) {
    findButton->setEnabled(!on);
    frontButton->setEnabled(!on);
    stopButton->setEnabled(on);
    applyButton->setEnabled(!on && found.found);
    progress->setValue(on ? 0 : 100);
    if (on) {
        // The last search's numbers go: they answered another request.
        clearResult();
        status->setText(QString::fromUtf8(autofit_text::Searching));
    }
}

void AutofitDialog::clearResult() {
    parts->clear();
    for (int q = 0; q < QuantityCount; ++q) {
        delete values->takeItem(q, 1);
        delete values->takeItem(q, 2);
    }
}

void AutofitDialog::start(std::function<void(const SearchControl&)> work,
                          std::function<void()> done) {
    if (!ship || searching()) {
        return;
    }
    if (worker.joinable()) {
        worker.join();
    }
    remember();
    resultHull = QString::fromStdString(searched_hull(*ship));
    stopFlag = false;
    finished = false;
    shownPercent = -1;
    setSearching(true);
    worker = std::thread([this, work = std::move(work), done = std::move(done)] {
        SearchControl control;
        control.stop = &stopFlag;
        control.progress = [this](double share) {
            const int percent = static_cast<int>(share * 100);
            if (shownPercent.exchange(percent) != percent) {
                QMetaObject::invokeMethod(
                    this, [this, percent] { progress->setValue(percent); }, Qt::QueuedConnection);
            }
        };
        work(control);
        finished = true;
        QMetaObject::invokeMethod(
            this,
            [this, done] {
                setSearching(false);
                done();
            },
            Qt::QueuedConnection);
    });
}

void AutofitDialog::find() {
    const Goal g = goal(goalQuantity, goalDirection);
    const FitProblem p = problem();
    found = {};
    start(
        [this, g, p](const SearchControl& control) {
            // The window has no time budget: only "Стоп" ends a search early.
            const BudgetedDesign answer = optimize_within(*ship, g, p, control, SearchBudget{});
            found = answer.result;
            foundEnd = answer.end;
        },
        [this] {
            if (!found.found) {
                status->setText(found.stopped
                                    ? QString::fromUtf8("Поиск остановлен: проект не найден")
                                    : QString::fromUtf8(autofit_text::NoneFound));
                applyButton->setEnabled(false);
                return;
            }
            showDesign(found.design);
            // A search stopped before its end proves nothing about what it did not look at.
            status->setText(foundEnd.proven ? QString::fromUtf8(autofit_text::Found)
                                            : QString::fromStdString(search_end_note(foundEnd)));
            applyButton->setEnabled(true);
        });
}

void AutofitDialog::findFront() {
    frontGoals = {goal(goalQuantity, goalDirection), goal(secondQuantity, secondDirection)};
    const FitProblem p = problem();
    front = {};
    start(
        [this, p](const SearchControl& control) {
            front = pareto_front(*ship, frontGoals[0], frontGoals[1], p, control);
        },
        [this] {
            showFront();
            status->setText((front.stopped
                                 ? QString::fromUtf8("Поиск остановлен: точек фронта %1, не "
                                                     "доказано, что фронт полон")
                                 : QString::fromUtf8(autofit_text::FrontPoints))
                                .arg(front.points.size()));
        });
}

void AutofitDialog::stopSearch() {
    stopFlag = true;
}

void AutofitDialog::apply() {
    if (found.found && applyDesign) {
        applyDesign(found.design.parts);
    }
}

void AutofitDialog::showDesign(const FoundDesign& design) {
    parts->clear();
    parts->addItems(partLines(design.parts));
    if (parts->count() == 0) {
        parts->addItem(QString::fromUtf8("пустой корпус"));
    }
    // The current design at the same cargo, both settings 0.
    auto current = std::make_unique<Model>(*ship);
    calc_dynamic(*current, cargo->value(), 0, 0);
    const QuantityValues now = quantities_of(current->ship);
    for (int q = 0; q < QuantityCount; ++q) {
        const auto quantity = static_cast<Quantity>(q);
        const double v = design.values[static_cast<std::size_t>(q)];
        const double was = now[static_cast<std::size_t>(q)];
        const double d = v - was;
        values->setItem(q, 1, new QTableWidgetItem(number(quantity, v)));
        auto* diff = new QTableWidgetItem(
            d == 0 ? QString()
                   : QString::fromStdString(
                         difference_text(was, v, quantity_is_integer(quantity), decimalPoint)));
        const bool better = (d > 0) != quantity_lower_is_better(quantity);
        diff->setForeground(changeColour(better ? ChangeTone::Better : ChangeTone::Worse,
                                         values->palette().color(QPalette::Base)));
        values->setItem(q, 2, diff);
    }
    values->resizeColumnsToContents();
    keepValuesWhole();
}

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

void AutofitDialog::showFront() {
    const auto first = static_cast<std::size_t>(frontGoals[0].quantity);
    const auto second = static_cast<std::size_t>(frontGoals[1].quantity);
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(front.points.size()));
    for (const FoundDesign& point : front.points) {
        points.append(QPointF(point.values[first], point.values[second]));
    }
    frontPlot->setPoints(points,
                         {QString::fromUtf8(quantity_caption(static_cast<Quantity>(first))),
                          quantity_is_integer(frontGoals[0].quantity)},
                         {QString::fromUtf8(quantity_caption(static_cast<Quantity>(second))),
                          quantity_is_integer(frontGoals[1].quantity)});
}

} // namespace kvz
