#include "ui/compartment_lists.h"

#include "flows/session.h"
#include "ui/widgets.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QStyle>

namespace kvz {

int CompartmentLists::index(CompartmentKind compartment) {
    return compartment - 1;
}

CompartmentLists::CompartmentLists(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet3"));
    struct Place {
        CompartmentKind compartment;
        const char* counter;
        const char* name; // for screen readers
        int row;
        int column;
    };
    static constexpr Place places[] = {
        {EngineCompartment, "StaticText22", "Двигательный отсек", 0, 0},
        {WeaponCompartment, "StaticText23", "Оружейный отсек", 2, 0},
        {ArmourCompartment, "StaticText24", "Броня корабля", 2, 1},
        {NodeCompartment, "StaticText25", "Дополнительные узлы", 0, 1},
    };
    const int listFrame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 2;
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 2, 4, 4);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(1);
    for (const Place& place : places) {
        const int i = index(place.compartment);
        counters[i] =
            makeLabel(QString::fromUtf8(place.counter), QStringLiteral("0"), this, Emphasis::Bold);
        counters[i]->setMinimumWidth(
            counters[i]->fontMetrics().horizontalAdvance(QStringLiteral("00")));
        auto* heading = new QHBoxLayout;
        heading->setSpacing(4);
        heading->addWidget(
            makeLabel({}, QString::fromUtf8(compartment_caption(place.compartment)), this));
        heading->addWidget(counters[i]);
        heading->addStretch();
        grid->addLayout(heading, place.row, place.column);

        // Four entries show without scrolling.
        const QString listName = QString::fromUtf8(compartment_list_name(place.compartment));
        QListWidget* list = new SizedList(
            listName, QSize(190, fontMetrics().lineSpacing() * 4 + 2 * listFrame), this);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        list->setSortingEnabled(false);
        list->setToolTip(QStringLiteral("Двойной щелчёк для удаления"));
        list->setAccessibleName(QString::fromUtf8(place.name));
        counters[i]->setAccessibleDescription(QString::fromUtf8(place.name) +
                                              QStringLiteral(": свободных мест"));
        useFaceColour(list);
        list->viewport()->installEventFilter(this);
        lists[i] = list;
        const CompartmentKind kind = place.compartment;
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this, kind] { Q_EMIT rowSelected(kind, selectedRow(kind)); });
        // Delete, and the list's context menu (which screen readers offer too), remove the
        // selected row as a double click does.
        auto* remove = new QAction(QStringLiteral("&Удалить"), list);
        remove->setObjectName(listName + QStringLiteral("Remove"));
        remove->setShortcut(QKeySequence::Delete);
        remove->setShortcutContext(Qt::WidgetShortcut);
        list->addAction(remove);
        list->setContextMenuPolicy(Qt::ActionsContextMenu);
        openMenuOnShiftF10(list);
        const CompartmentKind compartment = place.compartment;
        connect(remove, &QAction::triggered, this, [this, compartment] {
            if (selectedRow(compartment) >= 0) {
                Q_EMIT doubleClicked(compartment);
            }
        });
        grid->addWidget(list, place.row + 1, place.column);
    }
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);
}

bool CompartmentLists::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        for (int i = 0; i < CompartmentCount; ++i) {
            if (watched == lists[i]->viewport()) {
                Q_EMIT doubleClicked(i + 1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

int CompartmentLists::appendRow(CompartmentKind compartment, const QString& text) {
    QListWidget* l = list(compartment);
    l->addItem(text);
    return l->count() - 1;
}

void CompartmentLists::clear(CompartmentKind compartment) {
    list(compartment)->clear();
}

int CompartmentLists::rowCount(CompartmentKind compartment) const {
    return list(compartment)->count();
}

QString CompartmentLists::rowText(CompartmentKind compartment, int row) const {
    const QListWidgetItem* item = list(compartment)->item(row);
    return item ? item->text() : QString();
}

int CompartmentLists::selectedRow(CompartmentKind compartment) const {
    const QListWidget* l = list(compartment);
    const QList<QListWidgetItem*> selected = l->selectedItems();
    return selected.isEmpty() ? -1 : l->row(selected.front());
}

void CompartmentLists::setCounterText(CompartmentKind compartment, const QString& text) {
    counters[index(compartment)]->setText(text);
}

QListWidget* CompartmentLists::list(CompartmentKind compartment) const {
    return lists[index(compartment)];
}

} // namespace kvz
