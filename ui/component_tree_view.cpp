/*
 * Builds a two-level tree of categories and components under a search field and turns moves of the
 * current item into delayed nodeSelected signals. The constructor fills the tree from
 * component_tree() and wires the rest: typed text runs filter, which hides, shows and expands the
 * existing items, and a new current item restarts the settle timer, whose timeout emits the id.
 * The id stored under IdRole ties an item to its kind or category, so lookup, filtering and
 * blocking read it from there. eventFilter shares that timer, which lets Enter report a node
 * early.
 */
#include "ui/component_tree_view.h"

#include "flows/component_tree.h"
#include "flows/window_texts.h"
#include "ui/colour_scheme.h"
#include "ui/widgets.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace kvz {
namespace {

constexpr int IdRole = Qt::UserRole;

// The item has no parent yet: the caller must hand it to a parent item or to the tree, which then
// owns and deletes it.
QTreeWidgetItem* makeNode(const TreeNode& node) {
    auto* item = new QTreeWidgetItem({QString::fromUtf8(node.caption)});
    item->setData(0, IdRole, node.id);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

ComponentTreeView::ComponentTreeView(QWidget* parent)
    : QWidget(parent), search(new QLineEdit(this)), view(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("componentTree"));
    search->setObjectName(QStringLiteral("treeSearch"));
    search->setPlaceholderText(QString::fromUtf8(tree_text::SearchPlaceholder));
    search->setAccessibleName(QString::fromUtf8(tree_text::SearchName));
    search->setToolTip(QString::fromUtf8(tree_text::SearchTip));
    search->installEventFilter(this);
    view->installEventFilter(this);
    view->setAccessibleName(QString::fromUtf8(tree_text::TreeName));
    view->setObjectName(QStringLiteral("TreeView1"));
    view->setHeaderHidden(true);
    view->setColumnCount(1);
    view->setIndentation(19);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setIconSize(QSize(0, 0));
    // On the window's face colour, and the selection stays highlighted when the tree loses the
    // focus.
    followPalette(view, [](const QPalette& inherited, QPalette& own) {
        takeFaceColour(inherited, own);
        for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
            own.setColor(QPalette::Inactive, role, inherited.color(QPalette::Active, role));
            own.setColor(QPalette::Active, role, inherited.color(QPalette::Active, role));
        }
    });

    for (const TreeCategory& category : component_tree()) {
        QTreeWidgetItem* top = makeNode(category.node);
        for (const TreeNode& node : category.components) {
            top->addChild(makeNode(node));
        }
        view->addTopLevelItem(top);
    }
    view->collapseAll();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(search);
    layout->addWidget(view);
    connect(search, &QLineEdit::textChanged, this, &ComponentTreeView::filter);
    // The clear button shows only over typed text, and looking up its icon in the desktop's
    // theme is the dearest step of the whole start-up: it is set up when first needed.
    connect(search, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!text.isEmpty() && !search->isClearButtonEnabled()) {
            search->setClearButtonEnabled(true);
        }
    });

    settle.setSingleShot(true);
    settle.setInterval(SettleTime);
    // Starting a running timer begins the wait again, so moves at 0, 30 and 60 ms lead to one
    // report, at 110 ms.
    connect(view, &QTreeWidget::currentItemChanged, this, [this] { settle.start(); });
    connect(&settle, &QTimer::timeout, this, [this] {
        if (const int id = selectedId(); id >= 0) {
            Q_EMIT nodeSelected(id);
        }
    });
}

int ComponentTreeView::selectedId() const {
    const QTreeWidgetItem* item = view->currentItem();
    return item ? item->data(0, IdRole).toInt() : -1;
}

QString ComponentTreeView::selectedCaption() const {
    const QTreeWidgetItem* item = view->currentItem();
    return item ? item->text(0) : QString();
}

// The iterator visits hidden items too, so a node the search has narrowed out is still found. The
// report comes through currentItemChanged and the timer; asking for the node that is already
// current returns true but starts no new report.
bool ComponentTreeView::selectNode(int id) {
    for (QTreeWidgetItemIterator it(view); *it; ++it) {
        if ((*it)->data(0, IdRole).toInt() == id) {
            view->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

void ComponentTreeView::focusSearch() {
    search->setFocus(Qt::ShortcutFocusReason);
    search->selectAll();
}

bool ComponentTreeView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == search && key == Qt::Key_Escape && !search->text().isEmpty()) {
        search->clear();
        return true;
    }
    // Down from the search field goes on into the narrowed tree.
    if (watched == search && key == Qt::Key_Down) {
        view->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (watched == view && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // The node the keys just reached counts before Enter acts on it.
        if (settle.isActive()) {
            // Stopped before the signal goes out, or the timeout would report the same node a
            // second time.
            settle.stop();
            if (const int id = selectedId(); id >= 0) {
                Q_EMIT nodeSelected(id);
            }
        }
        Q_EMIT enterPressed();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ComponentTreeView::filter(const QString& text) {
    const bool searching = !text.trimmed().isEmpty();
    const int categories = view->topLevelItemCount();
    // An empty list means no search is under way, so the state is recorded at the first typed
    // character alone. Typing "a" and then "ab" keeps the state from before "a"; recording again
    // would save the branches the search itself opened.
    if (searching && expandedBeforeSearch.isEmpty()) {
        for (int i = 0; i < categories; ++i) {
            expandedBeforeSearch.append(view->topLevelItem(i)->isExpanded());
        }
    }
    const std::vector<int> found = find_in_tree(text.toUtf8().toStdString());
    for (int i = 0; i < categories; ++i) {
        QTreeWidgetItem* category = view->topLevelItem(i);
        bool holdsMatches = false;
        for (int j = 0; j < category->childCount(); ++j) {
            QTreeWidgetItem* node = category->child(j);
            const bool match =
                std::find(found.begin(), found.end(), node->data(0, IdRole).toInt()) != found.end();
            // Applied to blank text as well: the nodes come back because their ids are in the
            // result, so find_in_tree has to return the components for a blank text too.
            node->setHidden(!match);
            holdsMatches = holdsMatches || match;
        }
        category->setHidden(searching && !holdsMatches);
        if (searching) {
            category->setExpanded(holdsMatches);
        } else if (i < expandedBeforeSearch.size()) {
            // Reached only with a recorded state for this category. Blank text with no search
            // before it, such as a single space, leaves the branches as they are.
            category->setExpanded(expandedBeforeSearch[i]);
        }
    }
    QTreeWidgetItem* current = view->currentItem();
    if (!searching) {
        expandedBeforeSearch.clear();
        // A node picked from the search results stays in sight.
        if (current && current->parent()) {
            current->parent()->setExpanded(true);
        }
    }
    if (current && !current->isHidden()) {
        view->scrollToItem(current);
    }
}

} // namespace kvz

namespace kvz {

// The tooltip doubles as the record of what was applied last: a node whose reason has not changed
// is skipped, which keeps repeated calls cheap. An id missing from the hash yields an empty
// reason, and the empty brush then gives the node its normal colour back.
void ComponentTreeView::setBlocked(const QHash<int, QString>& reasons) {
    const QBrush grey = view->palette().brush(QPalette::Disabled, QPalette::Text);
    for (QTreeWidgetItemIterator it(view); *it; ++it) {
        QTreeWidgetItem* item = *it;
        const QString reason = reasons.value(item->data(0, IdRole).toInt());
        if (item->toolTip(0) == reason) {
            continue;
        }
        item->setToolTip(0, reason);
        item->setForeground(0, reason.isEmpty() ? QBrush() : grey);
    }
}

} // namespace kvz
