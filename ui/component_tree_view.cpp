#include "ui/component_tree_view.h"

#include "flows/component_tree.h"
#include "ui/widgets.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace kvz {
namespace {

constexpr int IdRole = Qt::UserRole;

QTreeWidgetItem* makeNode(const TreeNode& node) {
    auto* item = new QTreeWidgetItem({QString::fromUtf8(node.caption)});
    item->setData(0, IdRole, node.id);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    return item;
}

} // namespace

ComponentTreeView::ComponentTreeView(QWidget* parent)
    : QWidget(parent), view(new QTreeWidget(this)) {
    setObjectName(QStringLiteral("componentTree"));
    view->setObjectName(QStringLiteral("TreeView1"));
    view->setHeaderHidden(true);
    view->setColumnCount(1);
    view->setIndentation(19);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setIconSize(QSize(0, 0));
    useFaceColour(view);
    // The selection stays highlighted when the tree loses the focus.
    QPalette palette = view->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText}) {
        palette.setColor(QPalette::Inactive, role, palette.color(QPalette::Active, role));
    }
    view->setPalette(palette);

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
    layout->addWidget(view);

    settle.setSingleShot(true);
    settle.setInterval(SettleTime);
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

bool ComponentTreeView::selectNode(int id) {
    for (QTreeWidgetItemIterator it(view); *it; ++it) {
        if ((*it)->data(0, IdRole).toInt() == id) {
            view->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

} // namespace kvz

namespace kvz {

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
