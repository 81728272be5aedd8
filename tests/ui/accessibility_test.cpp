// What a screen reader hears over the accessibility bus: every value with what it is, the arrow
// pairs' values, a way to remove a compartment's entry, and names for the auto-fitter's
// controls.

#include "model/model.h"
#include "model/panel_text.h"
#include "model/ship.h"
#include "ui/autofit_dialog.h"
#include "ui/compartment_lists.h"
#include "ui/info_panel.h"
#include "ui/library_tab.h"
#include "ui/main_window.h"
#include "ui/selection_column.h"
#include "ui/ship_panel.h"
#include "ui/up_down.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace kvz {

// The test slots set up real widgets and then question Qt's accessibility interfaces for them,
// which is where a screen reader gets its answers. QTest pairs a slot with the one of the same
// name ending in _data and runs it once for each row.
class AccessibilityTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the test slots and switches accessibility on, so that no screen reader has
    // to be connected.
    void initTestCase() { QAccessible::setActive(true); }
    void valuesAreHeardWithWhatTheyAre_data();
    void valuesAreHeardWithWhatTheyAre();
    void arrowPairsReportTheirValue();
    void aCompartmentEntryCanBeRemoved();
    void autofitControlsAreNamed();
};

// name is the label's object name, value the exact text to be heard, and meaning a piece of
// Russian text its description must contain. The test also picks the setter by name, so a row for
// another label needs an entry in its panel table or a branch of its own.
void AccessibilityTest::valuesAreHeardWithWhatTheyAre_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("meaning");
    // The double spaces around the slash belong to the value, which is compared character for
    // character.
    QTest::newRow("mass / capacity") << "StaticText18"
                                     << "60  /  1200"
                                     << "Масса / Грузоподъёмность";
    QTest::newRow("attack / survivability") << "StaticText19"
                                            << "0  /  660"
                                            << "Атака / Живучесть";
    QTest::newRow("power") << "StaticText20"
                           << "1  /  2  /  3"
                           << "Мощность";
    QTest::newRow("Helium-3") << "StaticText21"
                              << "4  /  5  /  6"
                              << "Расход Гелия-3";
    QTest::newRow("cabins") << "StaticText27"
                            << "5"
                            << "Жилые отсеки";
    // The two settings pass through an integer on their way to the label, so their value must be a
    // plain number that turns back into the same text.
    QTest::newRow("speed setting") << "StaticText42"
                                   << "25"
                                   << "Настройка скорости";
    QTest::newRow("economy setting") << "StaticText43"
                                     << "9"
                                     << "Настройка экономии";
    QTest::newRow("КБ level") << "StaticText7"
                              << "8"
                              << "Уровень КБ";
    QTest::newRow("hull level") << "StaticText11"
                                << "6"
                                << "Уровень корпуса";
    QTest::newRow("info level") << "Label3"
                                << "7"
                                << "Уровень в панели информации";
    // The caption given to the row is "Масса :", while only the word itself is looked for in the
    // description.
    QTest::newRow("info row") << "Label5"
                              << "120"
                              << "Масса";
    QTest::newRow("library counter") << "StaticText49"
                                     << "3 / 50"
                                     << "Проектов в библиотеке";
    QTest::newRow("free places") << "StaticText22"
                                 << "4"
                                 << "свободных мест";
}

// Puts the value in through the setter that belongs to the label, then finds the label by object
// name and asks its accessible interface for the name and the description. A value that went to
// some other label would therefore fail the comparison.
void AccessibilityTest::valuesAreHeardWithWhatTheyAre() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(QString, meaning);
    TForm1 form;
    ShipPanel* ship = form.shipPanel();
    // These five labels share one setter that takes an id, so the table ties each object name to
    // its id. For the other names the loop changes nothing and the chain below does the work.
    const std::pair<const char*, PanelControl> panel[] = {
        {"StaticText18", PanelControl::StaticText18},
        {"StaticText19", PanelControl::StaticText19},
        {"StaticText20", PanelControl::StaticText20},
        {"StaticText21", PanelControl::StaticText21},
        {"StaticText27", PanelControl::StaticText27}};
    for (const auto& [control, id] : panel) {
        if (name == QLatin1String(control)) {
            ship->setText(id, value);
        }
    }
    if (name == QLatin1String("StaticText42")) {
        ship->setSpeedSetting(value.toInt());
    } else if (name == QLatin1String("StaticText43")) {
        ship->setEconomySetting(value.toInt());
    } else if (name == QLatin1String("StaticText7")) {
        form.selectionColumn()->setKbLevelText(value);
    } else if (name == QLatin1String("StaticText11")) {
        form.selectionColumn()->setHullLevelText(value);
    } else if (name == QLatin1String("Label3")) {
        form.infoPanel()->setLevelText(value);
    } else if (name == QLatin1String("Label5")) {
        form.infoPanel()->setRow(InfoPanel::FirstStatRow, QStringLiteral("Масса :"), value);
    } else if (name == QLatin1String("StaticText49")) {
        form.libraryTab()->setCounterText(value);
    } else if (name == QLatin1String("StaticText22")) {
        // Index 1 has to be the counter whose label is StaticText22, since that is the label
        // examined afterwards.
        form.compartmentLists()->setCounterText(1, value);
    }
    // findChild returns null when no label has that name; the check ends the row before the
    // pointer is used.
    auto* label = form.findChild<QLabel*>(name);
    QVERIFY(label);
    QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(label);
    QVERIFY(heard);
    // The value itself is heard, not replaced by its caption; what it is comes with it.
    QCOMPARE(heard->text(QAccessible::Name), value);
    QVERIFY2(heard->text(QAccessible::Description).contains(meaning),
             qPrintable(heard->text(QAccessible::Description)));
}

// The arrows are never set directly: only the level texts are, and each pair must report the
// number from its own text. The three numbers differ, so arrows tied to the wrong level are
// noticed.
void AccessibilityTest::arrowPairsReportTheirValue() {
    TForm1 form;
    form.selectionColumn()->setKbLevelText(QStringLiteral("3"));
    form.selectionColumn()->setHullLevelText(QStringLiteral("6"));
    form.infoPanel()->setLevelText(QStringLiteral("12"));
    const std::pair<const char*, int> pairs[] = {{"UpDown2", 3}, {"UpDown3", 6}, {"UpDown1", 12}};
    for (const auto& [name, value] : pairs) {
        auto* arrows = form.findChild<UpDown*>(QString::fromLatin1(name));
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(arrows);
        // A missing widget gives a null interface, so heard is tested before valueInterface() is
        // called on it. The name is passed as the message to show which pair failed.
        QVERIFY2(heard && heard->valueInterface(), name);
        // The number can be had in two ways, through the value interface and as the Value text,
        // and both must agree.
        QCOMPARE(heard->valueInterface()->currentValue().toInt(), value);
        QCOMPARE(heard->text(QAccessible::Value), QString::number(value));
    }
}

// Removes an entry the way an assistive tool would: through the list's accessible child and its
// named action, without mouse or keyboard.
void AccessibilityTest::aCompartmentEntryCanBeRemoved() {
    CompartmentLists lists;
    lists.appendRow(WeaponCompartment, QStringLiteral("Легкий лазер (ур.1)"));
    lists.appendRow(WeaponCompartment, QStringLiteral("Тяжелый лазер (ур.2)"));
    lists.show();
    QVERIFY(QTest::qWaitForWindowExposed(&lists));
    // The request to remove an entry leaves the widget as its doubleClicked signal, so the spy
    // catches what the action causes. Nothing here answers the signal, and the entry stays in the
    // list.
    QSignalSpy removed(&lists, &CompartmentLists::doubleClicked);
    QAccessibleInterface* list =
        QAccessible::queryAccessibleInterface(lists.list(WeaponCompartment));
    QCOMPARE(list->childCount(), 2);
    // The second entry is used so that code which always took the first row would fail the checks
    // of the name and of the selected row.
    QAccessibleInterface* entry = list->child(1);
    QCOMPARE(entry->role(), QAccessible::ListItem);
    QCOMPARE(entry->text(QAccessible::Name), QStringLiteral("Тяжелый лазер (ур.2)"));
    // Looking the entry up again must give the index it was fetched by.
    QCOMPARE(list->indexOfChild(entry), 1);
    QVERIFY(entry->actionInterface());
    // The action is found by its name, so this text must match the one handed to doAction below.
    QVERIFY(entry->actionInterface()->actionNames().contains(QStringLiteral("Удалить")));
    // The entry is selected and removed as Delete removes it.
    entry->actionInterface()->doAction(QStringLiteral("Удалить"));
    QCOMPARE(removed.size(), 1);
    // The signal's first argument says which compartment the entry is in; the row is not taken
    // from the signal but from the list's selection.
    QCOMPARE(removed.front().front().value<CompartmentKind>(), WeaponCompartment);
    QCOMPARE(lists.selectedRow(WeaponCompartment), 1);
    QVERIFY(entry->state().selected);
}

// Gathers the dialog's combo boxes, item views and progress bar, and requires each to be heard
// under a name that is not empty and not shared with another.
void AccessibilityTest::autofitControlsAreNamed() {
    AutofitDialog dialog(',');
    auto model = std::make_unique<Model>();
    // The catalogue must be filled before a hull is chosen from it.
    init_catalogue(*model);
    select_hull(*model, Race::Humanoids, 0, 0, 1);
    // The dialog takes the model over; the local pointer is null from here on.
    dialog.setShip(std::move(model));
    // Adds a condition, so that the controls of its row are among those checked.
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("addCondition")),
                      Qt::LeftButton);
    QStringList names;
    QList<QWidget*> controls;
    for (QComboBox* box : dialog.findChildren<QComboBox*>()) {
        controls << box;
    }
    // Views whose parent is a combo box are left out, as the box itself is already listed.
    // isVisibleTo asks whether a view would show if the dialog did, which works although this test
    // never shows the dialog.
    for (QAbstractItemView* view : dialog.findChildren<QAbstractItemView*>()) {
        // A table's headers are heard as its own.
        if (!qobject_cast<QComboBox*>(view->parentWidget()) && !qobject_cast<QHeaderView*>(view) &&
            view->isVisibleTo(&dialog)) {
            controls << view;
        }
    }
    controls << dialog.findChild<QProgressBar*>();
    for (QWidget* control : controls) {
        QAccessibleInterface* heard = QAccessible::queryAccessibleInterface(control);
        // A combo box is heard by its current item, so what it is comes in its description.
        const QString name = qobject_cast<QComboBox*>(control)
                                 ? heard->text(QAccessible::Description)
                                 : heard->text(QAccessible::Name);
        QVERIFY2(!name.isEmpty(), qPrintable(control->objectName()));
        names << name;
    }
    // The set drops repeated names, so its size falls short of the list's as soon as two controls
    // sound alike.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
    // The goals' captions label them.
    QAccessibleInterface* goal = QAccessible::queryAccessibleInterface(
        dialog.findChild<QComboBox*>(QStringLiteral("goalQuantity")));
    // Each relation is a pair of an interface and its kind; the first one found must be the
    // caption's.
    const auto labels = goal->relations(QAccessible::Label);
    QVERIFY(!labels.isEmpty());
    QCOMPARE(labels.front().first->text(QAccessible::Name), QStringLiteral("Цель:"));
    // The hull searched is named above the request.
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("hull"))
                ->text()
                .endsWith(QStringLiteral("уровень 1 (Гуманойды, КБ 0)")));
}

} // namespace kvz

// Supplies main with a QApplication. The class with Q_OBJECT is defined in this source file, so
// its moc output has to be included after it.
QTEST_MAIN(kvz::AccessibilityTest)
#include "accessibility_test.moc"
