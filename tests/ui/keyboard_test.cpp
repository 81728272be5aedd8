// The windows by keyboard alone: Tab leaves every table (the arrows move within it), Enter
// searches in the auto-fitter, Esc closes the comparison, a message box comes up over the window
// the command came from, and the keys the desktop gives lists and upright tabs.

#include "flows/compare_view.h"
#include "model/model.h"
#include "model/ship.h"
#include "ui/autofit_dialog.h"
#include "ui/compare_window.h"
#include "ui/library_tab.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>

namespace kvz {

namespace {

// Presses Tab (or Shift+Tab) until the focus leaves the widget and everything inside it;
// false when it never does.
bool tabLeaves(QWidget* table, bool backwards = false) {
    // The limit of 40 presses turns a table that keeps Tab for its own cells into a plain false
    // instead of an endless loop.
    for (int press = 0; press < 40; ++press) {
        QWidget* focus = QApplication::focusWidget();
        // Looked at before the key is sent, so the focus rests on the first widget outside when
        // true comes back, and callers can check which one it is. With no focus widget the test
        // holds too, so the key below has a widget to go to.
        if (focus != table && !table->isAncestorOf(focus)) {
            return true;
        }
        QTest::keyClick(focus, Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
    }
    return false;
}

// The catalogue is filled before the hull is selected. The caller owns the model and hands it on
// to a dialog.
std::unique_ptr<Model> transport() {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, Race::Humanoids, 0, 0, 1);
    return model;
}

} // namespace

// Each test builds its windows on the stack, so no focus or selection carries over from one to the
// next.
class KeyboardTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void tabLeavesTheComparisonTable();
    void tabLeavesTheConditions();
    void enterSearches();
    void escClosesTheComparison();
    void aBoxComesUpOverTheWindowInUse();
    void shiftF10OpensTheProjectMenu();
    void upAndDownSwitchUprightTabs();
};

void KeyboardTest::tabLeavesTheComparisonTable() {
    CompareWindow window(',');
    CompareView view;
    view.choices = {"Текущий проект"};
    // Several rows, so that a Tab that stepped from cell to cell would have somewhere to go inside
    // the table.
    view.rows.resize(5, CompareRow{"Масса", "1", "2", "+1", Verdict::Worse});
    window.showView(view);
    window.show();
    // The application has a focus widget only while one of its windows is active, so the walk
    // cannot start earlier.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto* table = window.findChild<QTableWidget*>(QStringLiteral("CompareTable"));
    for (const bool backwards : {false, true}) {
        // Both directions start again from the first cell, since the walk before has left the
        // focus outside the table.
        table->setFocus(Qt::TabFocusReason);
        table->setCurrentCell(0, 0);
        QVERIFY(tabLeaves(table, backwards));
    }
    // Ctrl+Tab does not walk the cells either.
    table->setFocus(Qt::TabFocusReason);
    table->setCurrentCell(0, 0);
    QTest::keyClick(table, Qt::Key_Tab, Qt::ControlModifier);
    // A step to the next cell would have made this 1.
    QCOMPARE(table->currentColumn(), 0);
}

void KeyboardTest::tabLeavesTheConditions() {
    AutofitDialog dialog(',');
    dialog.setShip(transport());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* add = dialog.findChild<QPushButton*>(QStringLiteral("addCondition"));
    // Two rows, so that each walk below has another row to pass before it gets out.
    add->click();
    add->click();
    auto* conditions = dialog.findChild<QTableWidget*>(QStringLiteral("conditions"));
    // From the first condition's quantity through both rows and on to the buttons below.
    conditions->cellWidget(0, 0)->setFocus(Qt::TabFocusReason);
    QVERIFY(tabLeaves(conditions));
    // The first stop outside the table, which is where tabLeaves leaves the focus.
    QCOMPARE(QApplication::focusWidget(), add);
    conditions->cellWidget(1, 2)->setFocus(Qt::TabFocusReason);
    QVERIFY(tabLeaves(conditions, true));
    QCOMPARE(QApplication::focusWidget(), dialog.findChild<QSpinBox*>(QStringLiteral("cargo")));
}

void KeyboardTest::enterSearches() {
    AutofitDialog dialog(',');
    dialog.setShip(transport());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    auto* find = dialog.findChild<QPushButton*>(QStringLiteral("findButton"));
    QVERIFY(find->isDefault());
    // Push buttons in a QDialog are autoDefault unless told otherwise, and such a button takes
    // Enter over from the default one while it has the focus.
    for (QPushButton* other : dialog.findChildren<QPushButton*>()) {
        QVERIFY2(other == find || !other->autoDefault(), qPrintable(other->objectName()));
    }
    auto* conditions = dialog.findChild<QTableWidget*>(QStringLiteral("conditions"));
    dialog.findChild<QPushButton*>(QStringLiteral("addCondition"))->click();
    auto* value = qobject_cast<QDoubleSpinBox*>(conditions->cellWidget(0, 2));
    value->setFocus();
    QTest::keyClick(value, Qt::Key_Return);
    // The search ran; no condition was added.
    QTRY_VERIFY(find->isEnabled() && !dialog.searching());
    // One row from the click above; an Enter that reached the add button would have made it two.
    QCOMPARE(conditions->rowCount(), 1);
    QVERIFY(dialog.findChild<QListWidget*>(QStringLiteral("parts"))->count() > 0);
}

void KeyboardTest::escClosesTheComparison() {
    CompareWindow window(',');
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    QVERIFY(!window.isVisible());
}

void KeyboardTest::aBoxComesUpOverTheWindowInUse() {
    TForm1 form;
    QWidget* owner = nullptr;
    // Answers at once in place of a real box, which would wait for a user, and notes the window it
    // was to come up over.
    form.messages().setShower([&](QWidget* from, const MessageBoxes::Request&) {
        owner = from;
        return MessageBoxes::Answer::Ok;
    });
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    // Declared after its parent, so it is destroyed first and the form does not delete an object
    // on the stack.
    CompareWindow comparison(',', &form);
    comparison.show();
    QApplication::setActiveWindow(&comparison);
    QVERIFY(QTest::qWaitForWindowActive(&comparison));
    // Sent through the form's own messages, yet the owner has to be the comparison, the active
    // window.
    form.messages().inform(QStringLiteral("Файл не записан"), QStringLiteral("Сохранение"));
    QCOMPARE(owner, &comparison);
}

void KeyboardTest::shiftF10OpensTheProjectMenu() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    form.findChild<QTabWidget*>(QStringLiteral("PageControl2"))->setCurrentIndex(1);
    form.libraryTab()->appendProject(QStringLiteral("Разведчик"));
    auto* projects = form.findChild<QListWidget*>(QStringLiteral("ListBox5"));
    projects->setFocus();
    projects->setCurrentRow(0);
    QString opened;
    // Queued before the key, because a menu that runs its own event loop holds keyClick until it
    // is closed. If no menu comes up, the name stays empty and the comparison fails.
    QTimer::singleShot(0, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            opened = menu->objectName();
            menu->close();
        }
    });
    QTest::keyClick(projects, Qt::Key_F10, Qt::ShiftModifier);
    QCOMPARE(opened, QStringLiteral("ListBox5Menu"));
}

void KeyboardTest::upAndDownSwitchUprightTabs() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    for (const char* name : {"PageControl2", "PageControl1"}) {
        auto* tabs = form.findChild<QTabWidget*>(QString::fromLatin1(name));
        tabs->setCurrentIndex(0);
        QTabBar* bar = tabs->tabBar();
        // The keys are handled by the bar, not by the tab widget around it.
        bar->setFocus();
        QTest::keyClick(bar, Qt::Key_Down);
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::keyClick(bar, Qt::Key_Down); // the last tab stays
        QCOMPARE(tabs->currentIndex(), 1);
        QTest::keyClick(bar, Qt::Key_Up);
        QCOMPARE(tabs->currentIndex(), 0);
    }
}

} // namespace kvz

// Makes the QApplication that widgets need and runs the private slots in turn. The moc output is
// included below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(kvz::KeyboardTest)
#include "keyboard_test.moc"
