/*
 * Drives the ship panel, compartment lists, library, component tree, info panel and selection
 * column as stand-alone widgets, with no main window behind them. A typical test builds one widget
 * on the stack, finds its inner controls by object name, attaches a QSignalSpy, then feeds it
 * setter calls or synthetic mouse and key events. The rule checked most often is that programmatic
 * changes stay silent while user actions emit a signal. Because the spies count from the moment
 * they are attached, the order of steps within a test matters. Every test runs with a temporary
 * folder as the current directory, which lets the picture test use bare file names.
 */
#include "flows/component_tree.h"
#include "ui/compartment_lists.h"
#include "ui/component_tree_view.h"
#include "ui/info_panel.h"
#include "ui/library_tab.h"
#include "ui/selection_column.h"
#include "ui/ship_panel.h"
#include "ui/up_down.h"
#include "ui/value_field.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <memory>

#include "tests/ui/scroll_bar_option.h"

namespace kvz {

namespace {

// Searches all descendants, so nesting depth does not matter, but both the object name and the
// type T must match. On a mismatch it logs the name and returns null, so the test output shows
// which control was looked for.
template <typename T> T* child(QWidget* parent, const char* name) {
    T* found = parent->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qWarning("no control %s", name);
    }
    return found;
}

// The centre of a scroll bar's arrow: SC_ScrollBarSubLine is the upper (or left) one.
QPoint arrowCentre(QScrollBar* bar, QStyle::SubControl arrow) {
    // The style computes sub-control rectangles from this option, not from the widget alone, so it
    // has to describe the bar as it currently is.
    const QStyleOptionSlider option = scroll_bar_option(bar);
    // Arrow size and position depend on the platform style, so they are asked for here instead of
    // being fixed as pixel offsets.
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, bar).center();
}

// A press and release at the arrow's centre, which the setting tests count as one single step. The
// bar needs its final geometry first, so callers show the window before using this.
void clickArrow(QScrollBar* bar, QStyle::SubControl arrow) {
    QTest::mouseClick(bar, Qt::LeftButton, {}, arrowCentre(bar, arrow));
}

} // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the table for the test of
// the same name, which then runs once per row. init() and cleanup() are recognised by name and run
// around every test function and every data row.
class RegionsTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void upDownReportsTheHalfPressed_data();
    void upDownReportsTheHalfPressed();

    void shipPanelSetsEveryValue();
    void longValueShowsItsBeginning();
    void cargoMaximumClampsThePositionQuietly();
    void cargoDragTellsApartFromRelease();
    void settingArrowsStepWithinRange_data();
    void settingArrowsStepWithinRange();
    void settingSettersMoveTheBarQuietly();

    void compartmentDoubleClickAnywhere_data();
    void compartmentDoubleClickAnywhere();
    void compartmentListsKeepTheirOwnRows();

    void libraryReportsOnlyTheUsersSelection();
    void libraryNameTakesFifteenCharacters();

    void treeHoldsTheCatalogueNodesCollapsed();
    void treeReportsOnlyWhereTheSelectionRests();

    void infoPanelStartsEmptyAndDisabled();
    void infoRowsKeepTheirPlaceWhenHidden();
    void picturesLoadByBareNameFromTheWorkingFolder();

    void selectionReportsOnlyUserChoices();

private:
    // Held by pointer so that each test gets a new directory; destroying the object removes the
    // directory and its contents.
    std::unique_ptr<QTemporaryDir> folder;
    // The directory that was current before the test, kept so that cleanup() can go back to it.
    QString startFolder;
};

// Remembers the old directory before switching, since cleanup() has nothing else to return to.
// After this, relative file names resolve inside the temporary folder.
void RegionsTest::init() {
    startFolder = QDir::currentPath();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    QVERIFY(QDir::setCurrent(folder->path()));
}

// Steps out of the temporary folder before deleting it; some platforms refuse to remove a
// directory that is still current.
void RegionsTest::cleanup() {
    QDir::setCurrent(startFolder);
    folder.reset();
}

// Both heights are odd, so there is one exact middle row: 25 / 2 = 12 and 33 / 2 = 16. Rows above
// it expect Upper, rows below it Lower, and the row itself Middle. The right and middle buttons
// appear because the result must not depend on which button is pressed.
void RegionsTest::upDownReportsTheHalfPressed_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("y");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<ArrowPress>("half");
    QTest::newRow("25 high, top row") << 25 << 0 << Qt::LeftButton << ArrowPress::Upper;
    QTest::newRow("25 high, above the middle") << 25 << 11 << Qt::LeftButton << ArrowPress::Upper;
    QTest::newRow("25 high, middle row") << 25 << 12 << Qt::LeftButton << ArrowPress::Middle;
    QTest::newRow("25 high, below the middle") << 25 << 13 << Qt::LeftButton << ArrowPress::Lower;
    QTest::newRow("25 high, bottom row") << 25 << 24 << Qt::LeftButton << ArrowPress::Lower;
    QTest::newRow("25 high, right button") << 25 << 3 << Qt::RightButton << ArrowPress::Upper;
    QTest::newRow("33 high, above the middle") << 33 << 15 << Qt::LeftButton << ArrowPress::Upper;
    QTest::newRow("33 high, middle row") << 33 << 16 << Qt::LeftButton << ArrowPress::Middle;
    QTest::newRow("33 high, below the middle") << 33 << 17 << Qt::MiddleButton << ArrowPress::Lower;
}

void RegionsTest::upDownReportsTheHalfPressed() {
    QFETCH(int, height);
    QFETCH(int, y);
    QFETCH(Qt::MouseButton, button);
    QFETCH(ArrowPress, half);
    UpDown upDown(QSize(24, height));
    QSignalSpy pressed(&upDown, &UpDown::pressed);
    // Press and release are sent separately, and the pair must yield exactly one signal.
    QTest::mousePress(&upDown, button, {}, QPoint(12, y));
    QTest::mouseRelease(&upDown, button, {}, QPoint(12, y));
    QCOMPARE(pressed.count(), 1);
    QCOMPARE(pressed.at(0).at(0).value<ArrowPress>(), half);
}

// Walks the whole PanelControl enumeration and checks that setText() returns true just for the
// controls this panel shows. Adding an enumerator therefore brings it under this test without any
// edit here.
void RegionsTest::shipPanelSetsEveryValue() {
    QWidget host;
    ShipPanel panel(&host);
    for (int i = 0; i < PanelControlCount; ++i) {
        const auto control = static_cast<PanelControl>(i);
        const QString name = QString::fromUtf8(panel_control_name(control));
        // The selection column and the compartment lists show the others.
        const bool counter =
            control >= PanelControl::StaticText22 && control <= PanelControl::StaticText25;
        const bool shown = panel_redraw(control) != PanelRedraw::Selection && !counter;
        // The control's own name is part of the text, so a value routed to the wrong widget would
        // not compare equal.
        QCOMPARE(panel.setText(control, "7  /  " + name), shown);
        if (shown) {
            // A shown control may be either a label or a line edit, so both lookups are tried and
            // one of them must succeed.
            auto* label = host.findChild<QLabel*>(name);
            auto* field = host.findChild<QLineEdit*>(name);
            QVERIFY2(label || field, qPrintable(name));
            QCOMPARE(label ? label->text() : field->text(), "7  /  " + name);
        }
    }
}

// Runs short, long and short again through the same field. The last step proves that the tooltip
// is cleared once the value fits, rather than left over from the long one.
void RegionsTest::longValueShowsItsBeginning() {
    QWidget host;
    ShipPanel panel(&host);
    auto* field = child<ValueField>(&host, "Edit1");
    QVERIFY(field->isReadOnly());
    // The game's longest values show whole; anything longer shows its beginning, and the whole
    // of it in the tooltip.
    panel.setText(PanelControl::Edit1, QStringLiteral("-1234,56789012345"));
    QCOMPARE(field->toolTip(), QString());
    const QString value = QStringLiteral("0,26666666666666666666666666667");
    panel.setText(PanelControl::Edit1, value);
    // A line edit scrolls to keep its cursor visible, so position 0 is what makes the start of the
    // text show instead of its end.
    QCOMPARE(field->cursorPosition(), 0);
    QCOMPARE(field->toolTip(), value);
    panel.setText(PanelControl::Edit1, QStringLiteral("12"));
    QCOMPARE(field->toolTip(), QString());
}

// Moves the maximum through 1200, 3000, 500, 0, -40 and 100. Raising it leaves position 700 alone,
// lowering it to 500 pulls the position down to 500, and a negative maximum counts as 0. Both
// spies are attached before the first call, so the final zero covers every one of these changes.
void RegionsTest::cargoMaximumClampsThePositionQuietly() {
    QWidget host;
    ShipPanel panel(&host);
    QSignalSpy dragged(&panel, &ShipPanel::cargoDragged);
    QSignalSpy moved(&panel, &ShipPanel::cargoMoved);
    panel.setCargoMaximum(1200);
    panel.setCargoPosition(700);
    panel.setCargoMaximum(3000);
    QCOMPARE(panel.cargoPosition(), 700);
    panel.setCargoMaximum(500);
    QCOMPARE(panel.cargoPosition(), 500);
    QCOMPARE(panel.cargoMaximum(), 500);
    panel.setCargoMaximum(0);
    QCOMPARE(panel.cargoPosition(), 0);
    panel.setCargoMaximum(-40);
    QCOMPARE(panel.cargoMaximum(), 0);
    panel.setCargoMaximum(100);
    QCOMPARE(child<QScrollBar>(&host, "ScrollBar1")->minimum(), 0);
    QCOMPARE(dragged.count() + moved.count(), 0);
}

// Separates the two signals: cargoDragged follows the slider while it is held, cargoMoved reports
// a position once it is settled.
void RegionsTest::cargoDragTellsApartFromRelease() {
    QWidget host;
    ShipPanel panel(&host);
    panel.setCargoMaximum(1200);
    auto* bar = child<QScrollBar>(&host, "ScrollBar1");
    QCOMPARE(bar->singleStep(), 1);
    QCOMPARE(bar->pageStep(), 50);
    QSignalSpy dragged(&panel, &ShipPanel::cargoDragged);
    QSignalSpy moved(&panel, &ShipPanel::cargoMoved);

    // Marking the slider as down makes the following position changes count as a drag, without
    // needing real mouse coordinates.
    bar->setSliderDown(true);
    bar->setSliderPosition(300);
    bar->setSliderPosition(450);
    QCOMPARE(dragged.count(), 2);
    QCOMPARE(dragged.last().at(0).toInt(), 450);
    QCOMPARE(moved.count(), 0);
    // Releasing at 450 gives the first cargoMoved, even though the position does not change at
    // this moment.
    bar->setSliderDown(false);
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved.last().at(0).toInt(), 450);

    // Line and page steps involve no drag, so each goes straight to cargoMoved: 450 + 1 + 50 =
    // 501, with three moves in total and still two drags.
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    QCOMPARE(moved.count(), 3);
    QCOMPARE(moved.last().at(0).toInt(), 501);
    QCOMPARE(dragged.count(), 2);
}

// Both rows need 30 steps to cross the range: 150 / 5 and 90 / 3.
void RegionsTest::settingArrowsStepWithinRange_data() {
    QTest::addColumn<QString>("barName");
    QTest::addColumn<QString>("valueName");
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("maximum");
    QTest::newRow("speed") << "ScrollBar2"
                           << "StaticText42" << 5 << 150;
    QTest::newRow("economy") << "ScrollBar3"
                             << "StaticText43" << 3 << 90;
}

// The bar runs opposite to the setting: setting 0 sits at the bar's maximum, so the upper arrow
// raises the setting. The test steps up once, down past zero, then up past the maximum, and counts
// the signals to show that clicks at either end report nothing.
void RegionsTest::settingArrowsStepWithinRange() {
    QFETCH(QString, barName);
    QFETCH(QString, valueName);
    QFETCH(int, step);
    QFETCH(int, maximum);
    QWidget host;
    ShipPanel panel(&host);
    // The clicks land on real arrow positions, so the window must be laid out and exposed before
    // they are computed.
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    auto* bar = host.findChild<QScrollBar*>(barName);
    auto* value = host.findChild<QLabel*>(valueName);
    const bool speed = barName == QLatin1String("ScrollBar2");
    // Both signals have the same signature, so the conditional can pick one member pointer and the
    // rest of the test serves both bars.
    QSignalSpy changed(&panel,
                       speed ? &ShipPanel::speedSettingChanged : &ShipPanel::economySettingChanged);
    auto setting = [&] { return speed ? panel.speedSetting() : panel.economySetting(); };

    QCOMPARE(bar->value(), maximum);
    QVERIFY(bar->focusPolicy() & Qt::TabFocus);
    clickArrow(bar, QStyle::SC_ScrollBarSubLine);
    QCOMPARE(setting(), step);
    QCOMPARE(value->text(), QString::number(step));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.last().at(0).toInt(), step);

    // The first click returns the setting from one step to 0; the second finds it already at the
    // end and emits nothing, so the count goes from 1 to 2 only.
    clickArrow(bar, QStyle::SC_ScrollBarAddLine);
    clickArrow(bar, QStyle::SC_ScrollBarAddLine);
    QCOMPARE(setting(), 0);
    QCOMPARE(value->text(), QStringLiteral("0"));
    QCOMPARE(changed.count(), 2);

    // Two clicks more than needed. For speed that is 150 / 5 + 2 = 32 clicks, of which 30 change
    // the value, giving 2 + 30 = 32 signals overall.
    for (int i = 0; i < maximum / step + 2; ++i) {
        clickArrow(bar, QStyle::SC_ScrollBarSubLine);
    }
    QCOMPARE(setting(), maximum);
    QCOMPARE(value->text(), QString::number(maximum));
    QCOMPARE(changed.count(), 2 + maximum / step);
}

void RegionsTest::settingSettersMoveTheBarQuietly() {
    QWidget host;
    ShipPanel panel(&host);
    QSignalSpy speed(&panel, &ShipPanel::speedSettingChanged);
    QSignalSpy economy(&panel, &ShipPanel::economySettingChanged);
    panel.setSpeedSetting(25);
    panel.setEconomySetting(9);
    // The bar holds the maximum minus the setting: 150 - 25 = 125 for speed, and 90 - 9 = 81 for
    // economy on the next line.
    QCOMPARE(child<QScrollBar>(&host, "ScrollBar2")->value(), 125);
    QCOMPARE(child<QScrollBar>(&host, "ScrollBar3")->value(), 81);
    QCOMPARE(child<QLabel>(&host, "StaticText42")->text(), QStringLiteral("25"));
    QCOMPARE(child<QLabel>(&host, "StaticText43")->text(), QStringLiteral("9"));
    QCOMPARE(speed.count() + economy.count(), 0);
}

// Ties each list's object name to its CompartmentKind, and varies whether the double click lands
// on a row or on blank space.
void RegionsTest::compartmentDoubleClickAnywhere_data() {
    QTest::addColumn<QString>("listName");
    QTest::addColumn<CompartmentKind>("compartment");
    QTest::addColumn<bool>("onEntry");
    QTest::newRow("engines, empty list") << "ListBox1" << EngineCompartment << false;
    QTest::newRow("weapons, on an entry") << "ListBox3" << WeaponCompartment << true;
    QTest::newRow("armour, below the entries") << "ListBox4" << ArmourCompartment << false;
    QTest::newRow("extra nodes, on an entry") << "ListBox2" << NodeCompartment << true;
}

// A double click must be reported with its compartment even where there is no row under the
// pointer. Such a click leaves selectedRow() at -1, so a receiver of doubleClicked cannot assume
// that a row is selected.
void RegionsTest::compartmentDoubleClickAnywhere() {
    QFETCH(QString, listName);
    QFETCH(CompartmentKind, compartment);
    QFETCH(bool, onEntry);
    CompartmentLists lists;
    lists.resize(440, 190);
    lists.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lists));
    lists.appendRow(compartment, QStringLiteral("Реактивный двигатель (ур.1)"));
    QListWidget* list = lists.findChild<QListWidget*>(listName);
    QCOMPARE(lists.list(compartment), list);
    QSignalSpy doubleClicked(&lists, &CompartmentLists::doubleClicked);
    // One row has been appended by now, so item(0) exists. The other point lies 3 pixels up from
    // the viewport's bottom edge, below that single row.
    const QPoint at = onEntry ? list->visualItemRect(list->item(0)).center()
                              : QPoint(5, list->viewport()->height() - 3);
    // Item views receive mouse input through their viewport, and the point is in viewport
    // coordinates, so events go there and not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.at(0).at(0).value<CompartmentKind>(), compartment);
    QCOMPARE(lists.selectedRow(compartment), onEntry ? 0 : -1);
}

// appendRow() returns the index of the new row, counted per compartment. Clearing the weapons must
// leave the armour row in place, which is why one row is put in a second list first.
void RegionsTest::compartmentListsKeepTheirOwnRows() {
    CompartmentLists lists;
    const CompartmentKind weapons = WeaponCompartment;
    QCOMPARE(lists.appendRow(weapons, QStringLiteral("Легкий лазер (ур.1)")), 0);
    QCOMPARE(lists.appendRow(weapons, QStringLiteral("Тяжелый лазер (ур.2)")), 1);
    QCOMPARE(lists.appendRow(weapons, QStringLiteral("РПУ-А6 (ур.3)")), 2);
    lists.appendRow(ArmourCompartment, QStringLiteral("Кремнесталь (ур.1)"));
    // Appending rows selects none of them; -1 stands for no selection.
    QCOMPARE(lists.selectedRow(weapons), -1);
    lists.list(weapons)->setCurrentRow(1);
    QCOMPARE(lists.selectedRow(weapons), 1);
    QCOMPARE(lists.rowText(weapons, 2), QStringLiteral("РПУ-А6 (ур.3)"));
    lists.clear(weapons);
    QCOMPARE(lists.rowCount(weapons), 0);
    QCOMPARE(lists.rowCount(ArmourCompartment), 1); // the other lists keep their rows
    lists.setCounterText(NodeCompartment, QStringLiteral("3"));
    QCOMPARE(lists.findChild<QLabel*>(QStringLiteral("StaticText25"))->text(), QStringLiteral("3"));
}

void RegionsTest::libraryReportsOnlyTheUsersSelection() {
    LibraryTab tab;
    tab.resize(420, 190);
    tab.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tab));
    QSignalSpy clicked(&tab, &LibraryTab::projectClicked);
    for (const char* name : {"Разведчик", "Новый", "Тягач", "Крейсер-5"}) {
        tab.appendProject(QString::fromUtf8(name));
    }
    // Selecting from code must stay silent. It also puts the selection on row 2, so the click on
    // row 1 below is a real change.
    tab.selectRow(2);
    QCOMPARE(clicked.count(), 0);

    auto* list = tab.findChild<QListWidget*>(QStringLiteral("ListBox5"));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.last().at(0).toInt(), 1);
    // Keyboard movement counts as the user's choice too: Down goes from row 1 to row 2 and is
    // reported like a click.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(clicked.count(), 2);
    QCOMPARE(clicked.last().at(0).toInt(), 2);

    // Removing the rows takes away the selected one as well, and this must not come out as another
    // projectClicked.
    tab.clearProjects();
    QCOMPARE(tab.projectCount(), 0);
    QCOMPARE(clicked.count(), 2);
}

// Types 24 characters and expects the first 15 to stay: "Линкор " is 7 and "двадцато" is 8. The
// limit acts by ignoring further input, not by dropping earlier characters.
void RegionsTest::libraryNameTakesFifteenCharacters() {
    LibraryTab tab;
    auto* name = tab.findChild<QLineEdit*>(QStringLiteral("Edit23"));
    for (QChar c : QStringLiteral("Линкор двадцатого уровня")) {
        // The text is passed explicitly with an unknown key code, because the char overloads of
        // the QTest key functions cannot carry Cyrillic letters.
        QTest::sendKeyEvent(QTest::Click, name, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    QCOMPARE(tab.nameText(), QStringLiteral("Линкор двадцато"));
}

// Compares the tree with component_tree() entry by entry, so order, captions and ids must all
// match the table. Ids are stored in column 0 under Qt::UserRole.
void RegionsTest::treeHoldsTheCatalogueNodesCollapsed() {
    ComponentTreeView view;
    QTreeWidget* tree = view.tree();
    QCOMPARE(tree->objectName(), QStringLiteral("TreeView1"));
    const std::span<const TreeCategory> table = component_tree();
    // A failed QCOMPARE leaves the function, so past this point c is a valid index into table. The
    // childCount() check does the same for n below.
    QCOMPARE(tree->topLevelItemCount(), static_cast<int>(table.size()));
    for (int c = 0; c < tree->topLevelItemCount(); ++c) {
        QTreeWidgetItem* top = tree->topLevelItem(c);
        QCOMPARE(top->text(0), QString::fromUtf8(table[c].node.caption));
        QCOMPARE(top->data(0, Qt::UserRole).toInt(), table[c].node.id);
        QVERIFY(!top->isExpanded());
        QCOMPARE(top->childCount(), static_cast<int>(table[c].components.size()));
        for (int n = 0; n < top->childCount(); ++n) {
            QCOMPARE(top->child(n)->text(0), QString::fromUtf8(table[c].components[n].caption));
            QCOMPARE(top->child(n)->data(0, Qt::UserRole).toInt(), table[c].components[n].id);
            QVERIFY(!(top->child(n)->flags() & Qt::ItemIsEditable));
        }
    }
    QCOMPARE(view.selectedId(), -1);
}

// Moving through the tree with the keyboard must report the node where the selection stops, not
// the ones passed on the way. From node 10, three Down presses end on 13, and that is the only id
// expected.
void RegionsTest::treeReportsOnlyWhereTheSelectionRests() {
    ComponentTreeView view;
    view.resize(230, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QSignalSpy selected(&view, &ComponentTreeView::nodeSelected);
    QVERIFY(view.selectNode(10));
    // With everything expanded, Down can step onto child nodes as well as top-level ones.
    view.tree()->expandAll();
    view.tree()->setFocus();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(view.tree(), Qt::Key_Down);
    }
    // Still zero here: neither selectNode() nor the key presses emit straight away, as the report
    // waits for the selection to settle.
    QCOMPARE(selected.count(), 0);
    QVERIFY(selected.wait(1000));
    // Waits well beyond the settling time after the first signal, so that a late second report
    // would be caught by the count.
    QTest::qWait(3 * ComponentTreeView::SettleTime);
    QCOMPARE(selected.count(), 1);
    QCOMPARE(selected.at(0).at(0).toInt(), 13);
    QCOMPARE(view.selectedCaption(), QStringLiteral("Гипер. двигатель"));
    QVERIFY(!view.selectNode(99));
}

// Checks the state before any component is chosen, then that the two enabling setters are
// selective: after both calls Button3 is still disabled.
void RegionsTest::infoPanelStartsEmptyAndDisabled() {
    InfoPanel panel;
    for (const char* name : {"Button3", "Button4", "UpDown1", "Button1", "Button2"}) {
        QVERIFY2(!child<QWidget>(&panel, name)->isEnabled(), name);
    }
    for (int row = InfoPanel::FirstStatRow; row <= InfoPanel::LastStatRow; ++row) {
        QVERIFY(!panel.isRowVisible(row));
    }
    QCOMPARE(panel.levelText(), QStringLiteral("0"));
    QCOMPARE(panel.levelEntryText(), QStringLiteral("0"));
    QCOMPARE(child<QLineEdit>(&panel, "Edit2")->maxLength(), 2);
    QCOMPARE(child<UpDown>(&panel, "UpDown1")->height(), 33);

    panel.setLevelControlsEnabled(true);
    panel.setAddEnabled(true);
    QVERIFY(child<QWidget>(&panel, "UpDown1")->isEnabled());
    QVERIFY(child<QWidget>(&panel, "Button2")->isEnabled());
    QVERIFY(child<QWidget>(&panel, "Button4")->isEnabled());
    QVERIFY(!child<QWidget>(&panel, "Button3")->isEnabled());
}

// Filling a row and showing it are separate steps: setRow() changes the labels of a hidden row
// without revealing it. The size hint must be the same with rows hidden or visible, so the
// surrounding layout does not jump.
void RegionsTest::infoRowsKeepTheirPlaceWhenHidden() {
    InfoPanel panel;
    panel.show();
    QVERIFY(QTest::qWaitForWindowExposed(&panel));
    auto* mass = child<QLabel>(&panel, "Label5");
    const QSize hiddenSize = panel.sizeHint();
    panel.setRow(2, QStringLiteral("Масса :"), QStringLiteral("15"));
    panel.setRow(3, QStringLiteral("Мощность :"), QStringLiteral("20"));
    QVERIFY(!panel.isRowVisible(2));
    QCOMPARE(mass->text(), QStringLiteral("15"));
    panel.setRowVisible(2, true);
    panel.setRowVisible(3, true);
    QVERIFY(panel.isRowVisible(2));
    QCOMPARE(child<QLabel>(&panel, "Label8")->text(), QStringLiteral("Мощность :"));
    QCOMPARE(panel.sizeHint(), hiddenSize);
    panel.hideStatRows();
    QVERIFY(!panel.isRowVisible(3));
}

// Covers good, corrupt and absent files. A failed load returns false and also clears the previous
// picture, so a stale image never remains beside new data.
void RegionsTest::picturesLoadByBareNameFromTheWorkingFolder() {
    QImage small(40, 30, QImage::Format_RGB32);
    small.fill(Qt::darkCyan);
    QVERIFY(small.save(QStringLiteral("RD.bmp"), "BMP"));
    QVERIFY(small.save(QStringLiteral("nk9_1.bmp"), "BMP"));
    QFile broken(QStringLiteral("broken.bmp"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // Starts with the two-byte BMP signature but has no valid header after it, so the file exists
    // and opens yet cannot be decoded.
    broken.write("BM not really a picture");
    broken.close();

    InfoPanel info;
    auto* image2 = child<QLabel>(&info, "Image2");
    QCOMPARE(image2->size(), QSize(105, 105));
    QVERIFY(info.loadPicture(QStringLiteral("RD.bmp")));
    QCOMPARE(image2->pixmap().size(), QSize(40, 30));
    // The info picture keeps its own 40 by 30 size inside the 105 by 105 label, unlike the hull
    // picture further down.
    QVERIFY(!image2->hasScaledContents());
    QVERIFY(!info.loadPicture(QStringLiteral("broken.bmp")));
    QVERIFY(image2->pixmap().isNull());
    // Loads a good picture again first; otherwise the label would already be empty and the missing
    // file would prove nothing about clearing.
    QVERIFY(info.loadPicture(QStringLiteral("RD.bmp")));
    QVERIFY(!info.loadPicture(QStringLiteral("missing.bmp")));
    QVERIFY(image2->pixmap().isNull());

    SelectionColumn column;
    auto* image1 = child<QLabel>(&column, "Image1");
    QCOMPARE(image1->size(), QSize(108, 103));
    QVERIFY(column.loadHullPicture(QStringLiteral("nk9_1.bmp")));
    // Stretched over the box.
    QCOMPARE(image1->pixmap().deviceIndependentSize().toSize(), QSize(108, 103));
    QVERIFY(!column.loadHullPicture(QStringLiteral("nk9_2.bmp")));
    QVERIFY(image1->pixmap().isNull());
}

// Sets the values from code first and expects silence, then repeats the change as a user would
// with the keyboard and mouse.
void RegionsTest::selectionReportsOnlyUserChoices() {
    SelectionColumn column;
    column.show();
    QVERIFY(QTest::qWaitForWindowExposed(&column));
    QSignalSpy race(&column, &SelectionColumn::raceChosen);
    QSignalSpy hull(&column, &SelectionColumn::hullClassChosen);
    QSignalSpy kb(&column, &SelectionColumn::kbStepped);
    QSignalSpy hullLevel(&column, &SelectionColumn::hullLevelStepped);
    column.setRace(2);
    column.setHullClass(5);
    QCOMPARE(race.count() + hull.count(), 0);

    auto* raceBox = child<QComboBox>(&column, "ComboBox1");
    QVERIFY(!raceBox->isEditable());
    raceBox->setFocus();
    // Starts from the index 2 set above, so one Down press gives 3, both in the signal and in
    // race().
    QTest::keyClick(raceBox, Qt::Key_Down);
    QCOMPARE(race.count(), 1);
    QCOMPARE(race.at(0).at(0).toInt(), 3);
    QCOMPARE(column.race(), 3);

    // The two clicks use opposite halves, y = 2 and y = 20, so a mix-up between the kb and hull
    // level signals would show as the wrong ArrowPress.
    QTest::mouseClick(child<UpDown>(&column, "UpDown2"), Qt::LeftButton, {}, QPoint(12, 2));
    QTest::mouseClick(child<UpDown>(&column, "UpDown3"), Qt::LeftButton, {}, QPoint(12, 20));
    QCOMPARE(kb.count(), 1);
    QCOMPARE(kb.at(0).at(0).value<ArrowPress>(), ArrowPress::Upper);
    QCOMPARE(hullLevel.at(0).at(0).value<ArrowPress>(), ArrowPress::Lower);
    column.setKbLevelText(QStringLiteral("8"));
    QCOMPARE(child<QLabel>(&column, "StaticText7")->text(), QStringLiteral("8"));
}

} // namespace kvz

// Supplies main() with an application object, which widgets need before they can be created. The
// moc file is included afterwards because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(kvz::RegionsTest)
#include "regions_test.moc"
