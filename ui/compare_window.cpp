/*
 * Builds one window and fills it from the CompareView given to showView, which keeps no copy of
 * the view. What a later recolouring needs stays on the items themselves: a side number under
 * SideRole, a verdict under VerdictRole. tint reads these back, both at the end of each filling of
 * the table and lists and after a palette change. The user's choices leave as signals, and the
 * table and lists keep their contents until showView is called again.
 */
#include "ui/compare_window.h"

#include "flows/session.h"
#include "flows/tool_texts.h"
#include "ui/cargo_chart.h"
#include "ui/colour_scheme.h"
#include "ui/widgets.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace kvz {

namespace {

// These letters also end object names, such as DesignA and PartsB, so changing one renames widgets
// too.
const char* const SideNames[2] = {"A", "B"};

// The side an entry of the lists belongs to, and the verdict a value of the table carries: their
// colours follow the scheme.
constexpr int SideRole = Qt::UserRole + 1;
constexpr int VerdictRole = Qt::UserRole + 2;

QString qstr(const std::string& text) {
    return QString::fromStdString(text);
}

// Giving the item its list as parent appends it there and hands over ownership, so callers may
// drop the result. Having no item flags makes it unselectable, and tint recognises headings by
// exactly that. Without its own foreground a disabled item would be drawn greyed.
QListWidgetItem* heading(QListWidget* list, const QString& text) {
    auto* item = new QListWidgetItem(text, list);
    QFont bold = list->font();
    bold.setBold(true);
    item->setFont(bold);
    item->setFlags(Qt::NoItemFlags);
    item->setForeground(list->palette().color(QPalette::WindowText));
    return item;
}

} // namespace

CompareWindow::CompareWindow(char decimalPoint, QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("CompareWindow"));
    setWindowTitle(QStringLiteral("Сравнение проектов"));

    auto* top = new QHBoxLayout;
    for (int side = 0; side < 2; ++side) {
        const QString name = QString::fromUtf8(SideNames[side]);
        QLabel* caption = makeLabel(
            QStringLiteral("Caption") + name,
            QString::fromUtf8(side == 0 ? compare_text::ProjectA : compare_text::ProjectB), this,
            Emphasis::Bold);
        // The caption takes the same colour source as its side's entries in the lists. The side is
        // captured by value because the function runs again long after the loop has ended.
        followPalette(caption, [side](const QPalette& inherited, QPalette& own) {
            own.setColor(QPalette::WindowText,
                         CargoChart::colour(side, inherited.color(QPalette::Window)));
        });
        pickers[static_cast<std::size_t>(side)] = new QComboBox(this);
        pickers[static_cast<std::size_t>(side)]->setObjectName(QStringLiteral("Design") + name);
        pickers[static_cast<std::size_t>(side)]->setMinimumContentsLength(18);
        top->addWidget(caption);
        top->addWidget(pickers[static_cast<std::size_t>(side)]);
        top->addSpacing(16);
    }
    top->addStretch(1);

    table = new QTableWidget(0, 4, this);
    table->setObjectName(QStringLiteral("CompareTable"));
    table->setHorizontalHeaderLabels({QString::fromUtf8(compare_text::ValueColumn),
                                      QStringLiteral("A"), QStringLiteral("B"),
                                      QString::fromUtf8(compare_text::DifferenceColumn)});
    table->verticalHeader()->setVisible(false);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 6);
    // No horizontal bar is needed, because showView gives the table a minimum width that holds all
    // its columns.
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes on to the next control; the arrows move within the table.
    table->setTabKeyNavigation(false);

    cargoChart = new CargoChart(decimalPoint, this);

    auto* lists = new QGridLayout;
    for (int side = 0; side < 2; ++side) {
        const QString name = QString::fromUtf8(SideNames[side]);
        auto* list = new QListWidget(this);
        list->setObjectName(QStringLiteral("Parts") + name);
        list->setSelectionMode(QAbstractItemView::NoSelection);
        partLists[static_cast<std::size_t>(side)] = list;
        lists->addWidget(
            makeLabel(QStringLiteral("PartsCaption") + name,
                      QString::fromUtf8(side == 0 ? compare_text::PartsA : compare_text::PartsB),
                      this),
            0, side);
        lists->addWidget(list, 1, side);
    }
    swapList = new QListWidget(this);
    swapList->setObjectName(QStringLiteral("SwapList"));
    swapList->setSelectionMode(QAbstractItemView::NoSelection);
    lists->addWidget(
        makeLabel(QStringLiteral("SwapCaption"), QString::fromUtf8(compare_text::Swap), this), 0,
        2);
    lists->addWidget(swapList, 1, 2);

    auto* left = new QWidget(this);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(table, 3);
    leftColumn->addLayout(lists, 2);

    auto* split = new QSplitter(Qt::Horizontal, this);
    split->addWidget(left);
    split->addWidget(cargoChart);
    split->setStretchFactor(1, 1);

    // On a screen narrower than the table and the chart side by side, the window scrolls.
    auto* content = new QWidget(this);
    auto* page = new QVBoxLayout(content);
    page->addLayout(top);
    page->addWidget(split, 1);
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("CompareScroll"));
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    auto* whole = new QVBoxLayout(this);
    whole->setContentsMargins(0, 0, 0, 0);
    whole->addWidget(scroller);

    auto* close = new QAction(this);
    close->setObjectName(QStringLiteral("CloseCompare"));
    close->setShortcut(Qt::Key_Escape);
    close->setShortcutContext(Qt::WindowShortcut);
    // The shortcut works only once its action belongs to a widget; the window context then covers
    // focus on any control inside.
    addAction(close);
    connect(close, &QAction::triggered, this, &QWidget::close);

    for (QComboBox* picker : pickers) {
        // This signal comes from the user's choice alone, not from setCurrentIndex, so showView
        // can set the pickers without sending designsPicked back.
        connect(picker, &QComboBox::activated, this, [this] {
            Q_EMIT designsPicked(pickers[0]->currentIndex(), pickers[1]->currentIndex());
        });
    }
    connect(cargoChart, &CargoChart::modeChosen, this, &CompareWindow::modeChosen);
    connect(cargoChart, &CargoChart::saveRequested, this, &CompareWindow::saveChartRequested);
}

// Both choices must be valid positions in the view's list of choices, and the mode a valid index
// into the ship's speed and fuel figures, because they are used below without a check.
void CompareWindow::showView(const CompareView& view) {
    QStringList choices;
    for (const std::string& choice : view.choices) {
        choices.append(qstr(choice));
    }
    const int chosen[2] = {view.choice_a, view.choice_b};
    for (int side = 0; side < 2; ++side) {
        QComboBox* picker = pickers[static_cast<std::size_t>(side)];
        QStringList shown;
        for (int i = 0; i < picker->count(); ++i) {
            shown.append(picker->itemText(i));
        }
        if (shown != choices) {
            picker->clear();
            picker->addItems(choices);
        }
        picker->setCurrentIndex(chosen[side]);
    }

    table->setRowCount(static_cast<int>(view.rows.size()));
    for (int r = 0; r < table->rowCount(); ++r) {
        const CompareRow& row = view.rows[static_cast<std::size_t>(r)];
        const QString texts[4] = {qstr(row.caption), qstr(row.a), qstr(row.b),
                                  qstr(row.difference)};
        for (int column = 0; column < 4; ++column) {
            QTableWidgetItem* item = table->item(r, column);
            // Rows just added by setRowCount have no items yet, while rows kept from the last view
            // do. Those are reused, so whatever varies between views must be set again here.
            if (item == nullptr) {
                item = new QTableWidgetItem;
                table->setItem(r, column, item);
            }
            item->setText(texts[column]);
            if (column > 0) {
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
        }
        table->item(r, 2)->setData(VerdictRole, static_cast<int>(row.verdict));
        table->item(r, 3)->setData(VerdictRole, static_cast<int>(row.verdict));
    }

    // Every column whole: the table is as wide as its contents.
    int width = 2 * table->frameWidth() + table->verticalScrollBar()->sizeHint().width();
    // The sum starts from both frame edges and the vertical scroll bar, counted even while it is
    // hidden. With a frame of 1, a bar of 14 and columns of 200, 80, 80 and 90, the width is 2 +
    // 14 + 450 = 466.
    for (int column = 0; column < table->columnCount(); ++column) {
        width += table->horizontalHeader()->sectionSize(column);
    }
    table->setMinimumWidth(width);

    showParts(0, view);
    showParts(1, view);
    showSwap(view);
    // Has to follow the filling above: new entries carry only their roles so far, and reused cells
    // may still show the last view's colours.
    tint();

    const Design* designs[2] = {&view.comparison.a, &view.comparison.b};
    for (int side = 0; side < 2; ++side) {
        const ShipState& ship = designs[side]->ship;
        // Passing both texts to one arg call fills both places at once, so a %1 inside a design's
        // name stays as it is. A choice "Scout" on side A gives "A (Scout)".
        const QString name = QStringLiteral("%1 (%2)").arg(
            QString::fromUtf8(SideNames[side]),
            qstr(view.choices[static_cast<std::size_t>(chosen[side])]));
        cargoChart->setCurve(
            side, name, view.curves[static_cast<std::size_t>(side)],
            {ship.cargo_load, ship.speed_dynamic[view.mode], ship.fuel_dynamic[view.mode]});
    }
    cargoChart->setMode(view.mode);
}

void CompareWindow::tint() {
    const QColor base = table->palette().color(QPalette::Base);
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int column : {2, 3}) {
            QTableWidgetItem* item = table->item(r, column);
            if (item == nullptr) {
                continue;
            }
            const auto verdict = static_cast<Verdict>(item->data(VerdictRole).toInt());
            // The last branch matters for reused cells too: it replaces a colour left by an
            // earlier verdict.
            item->setForeground(verdict == Verdict::Better ? changeColour(ChangeTone::Better, base)
                                : verdict == Verdict::Worse
                                    ? changeColour(ChangeTone::Worse, base)
                                    : table->palette().color(QPalette::Text));
        }
    }
    for (QListWidget* list : {partLists[0], partLists[1], swapList}) {
        const QColor listBase = list->palette().color(QPalette::Base);
        for (int i = 0; i < list->count(); ++i) {
            QListWidgetItem* item = list->item(i);
            // Validity is tested rather than the number, because side A is stored as 0 and an
            // unset role would also read as 0.
            if (item->data(SideRole).isValid()) {
                item->setForeground(CargoChart::colour(item->data(SideRole).toInt(), listBase));
            } else if (item->flags() == Qt::NoItemFlags) {
                // A heading's colour was fixed when it was made, so it is renewed here. Entries
                // that are neither marked nor headings have no colour of their own and follow the
                // palette by themselves.
                item->setForeground(list->palette().color(QPalette::WindowText));
            }
        }
    }
}

void CompareWindow::changeEvent(QEvent* event) {
    // Colours set on items do not follow the palette, so a change of it needs a new pass.
    if (event->type() == QEvent::PaletteChange) {
        tint();
    }
    QWidget::changeEvent(event);
}

void CompareWindow::showParts(int side, const CompareView& view) {
    QListWidget* list = partLists[static_cast<std::size_t>(side)];
    list->clear();
    // Compartments are numbered from 1, so starting at 0 makes the first line open a heading. A
    // heading is added whenever the number differs from the line before, so the lines have to come
    // grouped: compartments 1, 1, 3 give two headings, while 1, 3, 1 would give three.
    CompartmentKind compartment = 0;
    for (const PartLine& line : view.parts[static_cast<std::size_t>(side)]) {
        if (line.compartment != compartment) {
            compartment = line.compartment;
            heading(list, QString::fromUtf8(compartment_caption(compartment)));
        }
        auto* item = new QListWidgetItem(qstr(line.text), list);
        if (line.only_here) {
            QFont bold = list->font();
            bold.setBold(true);
            item->setFont(bold);
            item->setData(SideRole, side);
            // The dot and the bold face mark the entry without relying on colour, which tint adds
            // later from SideRole.
            item->setText(QStringLiteral("● ") + item->text());
            item->setToolTip(
                QString::fromUtf8(compare_text::OnlyIn).arg(QString::fromUtf8(SideNames[side])));
        }
    }
    if (list->count() == 0) {
        heading(list, QString::fromUtf8(compare_text::NoParts));
    }
}

// The hulls are checked first: when they differ, the parts to remove and to fit are not looked at,
// and a heading with one note takes their place.
void CompareWindow::showSwap(const CompareView& view) {
    swapList->clear();
    if (!view.comparison.same_hull) {
        heading(swapList, QString::fromUtf8(compare_text::HullsDiffer));
        new QListWidgetItem(QString::fromUtf8(compare_text::Rebuilt), swapList);
        return;
    }
    if (view.to_remove.empty() && view.to_fit.empty()) {
        heading(swapList, QString::fromUtf8(compare_text::SameParts));
        return;
    }
    // The exchange turns A into B, so parts to remove carry side 0 and take A's colour, and parts
    // to fit carry side 1 and take B's.
    const struct {
        const char* caption;
        const std::vector<std::string>* parts;
        int side;
    } groups[] = {{compare_text::ToRemove, &view.to_remove, 0},
                  {compare_text::ToFit, &view.to_fit, 1}};
    for (const auto& group : groups) {
        if (group.parts->empty()) {
            continue;
        }
        heading(swapList, QString::fromUtf8(group.caption));
        for (const std::string& part : *group.parts) {
            auto* item = new QListWidgetItem(qstr(part), swapList);
            item->setData(SideRole, group.side);
        }
    }
}

} // namespace kvz
