#pragma once

#include <QHash>
#include <QString>
#include <QTimer>
#include <QWidget>

class QTreeWidget;
class QTreeWidgetItem;

namespace kvz {

// The component tree: five category nodes with their component nodes, all collapsed at start.
// Every node carries its id (a component's kind id; 10, 20, 40, 50, 80 for the categories). A
// change of the selected node is reported once the selection has rested for SettleTime, so a
// fast run through the nodes with the arrow keys reports only the node where it stops.
class ComponentTreeView : public QWidget {
    Q_OBJECT
public:
    static constexpr int SettleTime = 50; // milliseconds

    explicit ComponentTreeView(QWidget* parent = nullptr);

    // The id of the selected node, or -1 when none is selected.
    int selectedId() const;
    QString selectedCaption() const;
    // Selects the node with this id, reported like a selection by the user; false when no node
    // has the id.
    bool selectNode(int id);

    // Greys out the nodes of the kinds that cannot be fitted now, with the reason as their
    // tooltip; they stay selectable for their stats. Kinds without a reason show normally.
    void setBlocked(const QHash<int, QString>& reasons);

    QTreeWidget* tree() const { return view; }

Q_SIGNALS:
    void nodeSelected(int id);

private:
    QTreeWidget* view;
    QTimer settle;
};

} // namespace kvz
