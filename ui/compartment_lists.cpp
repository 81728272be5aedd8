/*
 * Lays out four captioned lists with counters and reports what the user does in them as signals.
 * Nothing is removed here on the user's request: a double click, Delete, the context menu and a
 * screen reader's action all end in doubleClicked, and this class changes rows only in appendRow
 * and clear. For screen readers, a factory gives each marked list an EntryListAccessible, which
 * makes an EntryAccessible per row on demand. The entry's remove action finds the list's own
 * QAction by name and triggers it, which joins it to the same path.
 */
#include "ui/compartment_lists.h"

#include "flows/session.h"
#include "flows/window_texts.h"
#include "ui/widgets.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPointer>
#include <QStyle>

#include <vector>

namespace kvz {
namespace {

// Set on a list whose entries screen readers may remove (with the list's action named after it,
// "<list>Remove"), before anything asks how the list is heard.
constexpr auto RemoveActionProperty = "kvarzonRemovableEntries";
const QString RemoveName = QString::fromUtf8(compartment_text::Remove);

// One entry of a compartment list: heard by its text, selectable, and removable by the action
// "Удалить", as Delete and the context menu remove it.
class EntryAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // Holds a row number, not an item, so after the list is refilled the same object speaks for
    // whatever now stands in that row. The QPointer turns null when the list is destroyed, which
    // isValid relies on.
    EntryAccessible(QListWidget* list, int row) : list(list), row(row) {}

    bool isValid() const override { return list && row < list->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return list ? list->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(list.data());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        if (!isValid() || (t != QAccessible::Name && t != QAccessible::Value)) {
            return {};
        }
        return list->item(row)->text();
    }
    void setText(QAccessible::Text, const QString&) override {}
    // The item's rectangle is in viewport coordinates, so it is mapped to the screen through the
    // viewport; mapping through the list would miss the offset of its frame.
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        const QRect place = list->visualItemRect(list->item(row));
        return QRect(list->viewport()->mapToGlobal(place.topLeft()), place.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = list->item(row)->isSelected();
        s.focused = list->hasFocus() && list->currentRow() == row;
        s.invisible = !list->isVisible();
        return s;
    }
    // The cast is needed because the result is a bare pointer: with two base classes, the action
    // part lies at a different address from the object's start.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        return {RemoveName, QAccessibleActionInterface::setFocusAction()};
    }
    QString localizedActionDescription(const QString& action) const override {
        return action == RemoveName
                   ? QString::fromUtf8(compartment_text::RemoveDescription)
                   : QAccessibleActionInterface::localizedActionDescription(action);
    }
    // The row is made current first because the list's action works on the selected row. For the
    // entry of row 2 while row 0 is selected, the selection moves to 2, rowSelected is emitted,
    // and only then does the action run. Listeners may remove the row during the trigger, so
    // nothing after it uses the row.
    void doAction(const QString& action) override {
        if (!isValid()) {
            return;
        }
        list->setCurrentRow(row);
        if (action == RemoveName) {
            if (auto* remove =
                    list->findChild<QAction*>(list->objectName() + QStringLiteral("Remove"))) {
                remove->trigger();
            }
        } else if (action == QAccessibleActionInterface::setFocusAction()) {
            list->setFocus(Qt::OtherFocusReason);
        }
    }
    QStringList keyBindingsForAction(const QString& action) const override {
        return action == RemoveName ? QStringList{QKeySequence(QKeySequence::Delete).toString()}
                                    : QStringList{};
    }

private:
    QPointer<QListWidget> list;
    int row;
};

// A compartment list as screen readers see it: its entries, each an EntryAccessible.
class EntryListAccessible final : public QAccessibleWidget {
public:
    explicit EntryListAccessible(QListWidget* list) : QAccessibleWidget(list, QAccessible::List) {}
    // Registered interfaces stay in Qt's cache until they are deleted by id, so the entries have
    // to be released here.
    ~EntryListAccessible() override {
        for (const QAccessible::Id id : entries) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return listWidget()->count(); }
    // Entries are only ever added at the end, so the one at position i stands for row i. Asking
    // for index 2 first registers rows 0, 1 and 2. When the list shrinks, the surplus entries
    // stay, report themselves invalid, and serve again once it grows.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        while (static_cast<int>(entries.size()) <= index) {
            const int row = static_cast<int>(entries.size());
            entries.push_back(
                QAccessible::registerAccessibleInterface(new EntryAccessible(listWidget(), row)));
        }
        return QAccessible::accessibleInterface(entries[static_cast<std::size_t>(index)]);
    }
    // Surplus entries count as absent: with five made and three rows left, the entries at 3 and 4
    // give -1.
    int indexOfChild(const QAccessibleInterface* entry) const override {
        for (std::size_t i = 0; i < entries.size(); ++i) {
            if (QAccessible::accessibleInterface(entries[i]) == entry) {
                return static_cast<int>(i) < childCount() ? static_cast<int>(i) : -1;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QPoint at = listWidget()->viewport()->mapFromGlobal(QPoint(x, y));
        const QModelIndex index = listWidget()->indexAt(at);
        return index.isValid() ? child(index.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        return listWidget()->hasFocus() ? child(listWidget()->currentRow()) : nullptr;
    }

private:
    QListWidget* listWidget() const { return static_cast<QListWidget*>(widget()); }
    mutable std::vector<QAccessible::Id> entries;
};

// Qt asks the factory about other objects as well; null leaves those, and unmarked lists, to the
// remaining factories and Qt's own handling.
QAccessibleInterface* accessibleEntryList(const QString&, QObject* object) {
    auto* list = qobject_cast<QListWidget*>(object);
    if (list != nullptr && list->property(RemoveActionProperty).isValid()) {
        return new EntryListAccessible(list);
    }
    return nullptr;
}

} // namespace

int CompartmentLists::index(CompartmentKind compartment) {
    return compartment - 1;
}

CompartmentLists::CompartmentLists(QWidget* parent) : QWidget(parent) {
    // The static makes this run once, with the first instance; the comma discards the call's empty
    // result and yields a value to store.
    static const bool accessible = (QAccessible::installFactory(accessibleEntryList), true);
    Q_UNUSED(accessible);
    setObjectName(QStringLiteral("TabSheet3"));
    struct Place {
        CompartmentKind compartment;
        const char* counter;
        const char* name; // for screen readers
        int row;
        int column;
    };
    // The rows are those of the headings, and each list goes one row below, so headings take 0 and
    // 2 and lists 1 and 3. The order of the lines is free, since the array position comes from the
    // compartment, but each compartment needs a line to get its list and counter.
    static constexpr Place places[] = {
        {EngineCompartment, "StaticText22", compartment_text::EngineName, 0, 0},
        {WeaponCompartment, "StaticText23", compartment_text::WeaponName, 2, 0},
        {ArmourCompartment, "StaticText24", compartment_text::ArmourName, 2, 1},
        {NodeCompartment, "StaticText25", compartment_text::NodeName, 0, 1},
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
        // With a line spacing of 16 and a frame of 1, listFrame is 3 and the height is 16 * 4 + 2
        // * 3 = 70.
        QListWidget* list = new SizedList(
            listName, QSize(190, fontMetrics().lineSpacing() * 4 + 2 * listFrame), this);
        // Qt keeps the interface it first makes for a widget, so a mark set later would go
        // unnoticed.
        list->setProperty(RemoveActionProperty, true);
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Rows have to stay in the order they were added: appendRow reports the last row as the
        // new one.
        list->setSortingEnabled(false);
        list->setToolTip(QString::fromUtf8(compartment_text::ListTip));
        list->setAccessibleName(QString::fromUtf8(place.name));
        counters[i]->setAccessibleDescription(
            QString::fromUtf8(compartment_text::CounterName).arg(QString::fromUtf8(place.name)));
        useFaceColour(list);
        // Mouse events of an item view arrive at its viewport, so a filter on the list itself
        // would miss them.
        list->viewport()->installEventFilter(this);
        lists[i] = list;
        const CompartmentKind kind = place.compartment;
        connect(list, &QListWidget::itemSelectionChanged, this,
                [this, kind] { Q_EMIT rowSelected(kind, selectedRow(kind)); });
        // Delete, and the list's context menu (which screen readers offer too), remove the
        // selected row as a double click does.
        auto* remove = new QAction(QString::fromUtf8(compartment_text::RemoveItem), list);
        remove->setObjectName(listName + QStringLiteral("Remove"));
        remove->setShortcut(QKeySequence::Delete);
        // Each list has its own Delete action; limiting it to the focused list keeps the four from
        // clashing over the key.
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

// Position i maps back to compartment i + 1, the reverse of index. Returning true ends the event
// here, so the list does not handle the double click itself.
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

// Out of range, item gives null, and the result is an empty string.
QString CompartmentLists::rowText(CompartmentKind compartment, int row) const {
    const QListWidgetItem* item = list(compartment)->item(row);
    return item ? item->text() : QString();
}

// Asks for the selection and not the current row, because a list can have a current row with
// nothing selected.
int CompartmentLists::selectedRow(CompartmentKind compartment) const {
    const QListWidget* l = list(compartment);
    const QList<QListWidgetItem*> selected = l->selectedItems();
    return selected.isEmpty() ? -1 : l->row(selected.front());
}

void CompartmentLists::setCounterText(CompartmentKind compartment, const QString& text) {
    counters[index(compartment)]->setText(text);
}

// The compartment must lie between 1 and CompartmentCount; the array is read without a check.
QListWidget* CompartmentLists::list(CompartmentKind compartment) const {
    return lists[index(compartment)];
}

} // namespace kvz
