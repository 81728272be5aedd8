#pragma once

#include "model/ship.h"

#include <QWidget>

class QLabel;
class QListWidget;

namespace kvz {

// The tab "Текущ. проект  ": one list per compartment, engines and extra nodes above, weapons
// and armour below, each with its counter of free places. A list's rows are the compartment's
// fitted entries in order; the caller keeps them in step with the ship.
class CompartmentLists : public QWidget {
    Q_OBJECT
public:
    explicit CompartmentLists(QWidget* parent = nullptr);

    // Appends an entry and gives its row.
    int appendRow(CompartmentKind compartment, const QString& text);
    void clear(CompartmentKind compartment);
    int rowCount(CompartmentKind compartment) const;
    QString rowText(CompartmentKind compartment, int row) const;
    // The selected row, or -1.
    int selectedRow(CompartmentKind compartment) const;

    void setCounterText(CompartmentKind compartment, const QString& text);

    QListWidget* list(CompartmentKind compartment) const;

Q_SIGNALS:
    // A double click anywhere in a list, on an entry or not; also Delete or the context menu's
    // "Удалить" on a selected entry.
    void doubleClicked(kvz::CompartmentKind compartment);
    // The selected row of a list changed (-1: none).
    void rowSelected(kvz::CompartmentKind compartment, int row);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int index(CompartmentKind compartment);

    QListWidget* lists[CompartmentCount];
    QLabel* counters[CompartmentCount];
};

} // namespace kvz
