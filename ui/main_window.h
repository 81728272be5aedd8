#pragma once

// The main window only builds and places the regions and the menu; each region shows plain
// values and reports the user's actions as signals. Whoever drives the window (the flows of the
// program, or a test) connects to those signals, changes the ship, and writes the results back
// through the regions' setters. No region reaches the model.

#include "ui/colour_scheme.h"
#include "ui/message_box.h"

#include <QMainWindow>

#include <functional>

class QAction;
class QTabWidget;

namespace kvz {

class CompartmentLists;
class ComponentTreeView;
class InfoPanel;
class LibraryTab;
class SelectionColumn;
class ShipPanel;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    SelectionColumn* selectionColumn() const { return selection; }
    ShipPanel* shipPanel() const { return ship; }
    CompartmentLists* compartmentLists() const { return compartments; }
    LibraryTab* libraryTab() const { return library; }
    ComponentTreeView* componentTree() const { return tree; }
    InfoPanel* infoPanel() const { return info; }
    MessageBoxes& messages() { return messageBoxes; }
    // "Правка": "Отменить" and "Повторить"; whoever drives the window names and enables them.
    QAction* undoAction() const { return undoItem; }
    QAction* redoAction() const { return redoItem; }

    // Asked when the window is about to close; answering false keeps it open (for instance when
    // the library could not be written and the user wants to save it elsewhere first).
    void setCloseHandler(std::function<bool()> handler);

    // Ticks the scheme's item in the menu "Вид" without reporting a choice.
    void showColourScheme(ColourScheme scheme);

Q_SIGNALS:
    void saveProjectsRequested();
    void loadProjectsRequested();
    void exportRequested();
    void copyCodeRequested();
    void pasteCodeRequested();
    void authorRequested();
    void autofitRequested();
    void undoRequested();
    void redoRequested();
    // Menu "Сравнение": the comparison window with its chart, for the design being edited and
    // the selected project, or for the design being edited alone.
    void compareRequested();
    void chartRequested();
    // An item of the menu "Вид".
    void colourSchemeChosen(kvz::ColourScheme scheme);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    void buildViewMenu();
    void setTabOrder();

    SelectionColumn* selection;
    ShipPanel* ship;
    CompartmentLists* compartments;
    LibraryTab* library;
    ComponentTreeView* tree;
    InfoPanel* info;
    QTabWidget* projectPages;
    QList<QAction*> schemeItems;
    MessageBoxes messageBoxes;
    QAction* undoItem = nullptr;
    QAction* redoItem = nullptr;
    std::function<bool()> closeHandler;
};

} // namespace kvz
