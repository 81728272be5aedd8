#pragma once

#include <QHash>
#include <QString>
#include <QTimer>
#include <QWidget>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace kvz {

// The component tree: five category nodes with their component nodes, all collapsed at start.
// Every node carries its id (a component's kind id; 10, 20, 40, 50, 80 for the categories). A
// change of the selected node is reported once the selection has rested for SettleTime, so a
// fast run through the nodes with the arrow keys reports only the node where it stops.
//
// The search field above the tree narrows it to the component nodes whose caption holds the
// typed text and opens the branches that hold them; clearing the field (Esc does) shows the whole
// tree again with its branches as they were. The selected node stays selected either way.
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
    QLineEdit* searchField() const { return search; }
    // Puts the keyboard in the search field with its text selected, to type over it.
    void focusSearch();

Q_SIGNALS:
    void nodeSelected(int id);
    // Enter in the tree, once the selected node has been reported.
    void enterPressed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void filter(const QString& text);

    QLineEdit* search;
    QTreeWidget* view;
    // The branches' open state before a search began, restored when it ends.
    QList<bool> expandedBeforeSearch;
    QTimer settle;
};

} // namespace kvz
