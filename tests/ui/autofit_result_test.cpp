// What the auto-fitter's dialog shows as its result: nothing left over from another request or
// another hull.

#include "model/model.h"
#include "model/ship.h"
#include "ui/autofit_dialog.h"

#include <QDoubleSpinBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace kvz {

namespace {

// Builds a model with a filled catalogue and the chosen hull, and hands its ownership to the
// caller. The race and the argument after it are fixed, so two ships differ only in hull class and
// level.
std::unique_ptr<Model> ship(std::int32_t hullClass, std::int32_t hullLevel) {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, Race::Humanoids, 0, hullClass, hullLevel);
    return model;
}

// Starts a search and keeps events running until the button is enabled again and the dialog no
// longer searches. Returns false after 60 seconds, so callers must check the result.
bool search(AutofitDialog& dialog) {
    auto* find = dialog.findChild<QPushButton*>(QStringLiteral("findButton"));
    find->click();
    return QTest::qWaitFor([&] { return find->isEnabled() && !dialog.searching(); }, 60000);
}

// The values column of the result table, row by row.
QStringList shownValues(const AutofitDialog& dialog) {
    auto* values = dialog.findChild<QTableWidget*>(QStringLiteral("values"));
    QStringList shown;
    for (int row = 0; row < values->rowCount(); ++row) {
        // A cell without an item counts as empty text, so the joined list is empty exactly when no
        // row shows a value.
        shown << (values->item(row, 1) ? values->item(row, 1)->text() : QString());
    }
    return shown;
}

} // namespace

class AutofitResultTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aFailedSearchLeavesNoOldNumbers();
    void anotherHullTakesTheResultAway();
};

// The first search has to succeed, or there would be no old numbers for the second to leave
// behind.
void AutofitResultTest::aFailedSearchLeavesNoOldNumbers() {
    AutofitDialog dialog(',');
    dialog.setShip(ship(0, 1));
    QVERIFY(search(dialog));
    QVERIFY(!shownValues(dialog).join(QString()).isEmpty());
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("applyButton"))->isEnabled());
    // An attack no transport reaches.
    dialog.findChild<QPushButton*>(QStringLiteral("addCondition"))->click();
    auto* conditions = dialog.findChild<QTableWidget*>(QStringLiteral("conditions"));
    // Row 0 is the condition just added, and column 2 holds the spin box with its required value.
    auto* value = qobject_cast<QDoubleSpinBox*>(conditions->cellWidget(0, 2));
    value->setValue(1e9);
    QVERIFY(search(dialog));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("status"))->text(),
             QStringLiteral("Нет проекта, что выполнит все условия"));
    QVERIFY(shownValues(dialog).join(QString()).isEmpty());
    QCOMPARE(dialog.findChild<QListWidget*>(QStringLiteral("parts"))->count(), 0);
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("applyButton"))->isEnabled());
}

// The result depends on the hull it was found for: setting an equal ship keeps it, while hull
// class 3 in place of 0 clears the values and disables "applyButton" without a new search.
void AutofitResultTest::anotherHullTakesTheResultAway() {
    AutofitDialog dialog(',');
    dialog.setShip(ship(0, 1));
    QVERIFY(search(dialog));
    // The same hull again (as after "Применить") keeps what was found.
    dialog.setShip(ship(0, 1));
    QVERIFY(!shownValues(dialog).join(QString()).isEmpty());
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("applyButton"))->isEnabled());
    dialog.setShip(ship(3, 1));
    QVERIFY(shownValues(dialog).join(QString()).isEmpty());
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("applyButton"))->isEnabled());
    // Only the start of the message, that the hull has changed, is compared.
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("status"))
                ->text()
                .startsWith(QStringLiteral("Корпус сменился")));
}

} // namespace kvz

QTEST_MAIN(kvz::AutofitResultTest)
#include "autofit_result_test.moc"
