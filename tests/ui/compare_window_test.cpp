// The comparison window wired to the designer: opened from the library list's context menu and
// from the menu, built only then, its pickers, travel mode and save button reaching their flows,
// and the chart following the ship being edited. The comparison's rules are tested on the flows.

#include "flows/editing.h"
#include "flows/file_commands.h"
#include "flows/library_tab.h"
#include "model/model.h"
#include "ui/about_window.h"
#include "ui/cargo_chart.h"
#include "ui/colour_scheme.h"
#include "ui/compare_window.h"
#include "ui/designer.h"
#include "ui/library_tab.h"
#include "ui/main_window.h"
#include "ui/ship_panel.h"
#include "ui/window_settings.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLineSeries>
#include <QListWidget>
#include <QPushButton>
#include <QScatterSeries>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QValueAxis>

#include <cmath>
#include <limits>
#include <string>

#include "tests/ui/window_fixture.h"

namespace kvz {

// Drives the comparison window through the main window's actions and widgets, found by object
// name, and checks its table, pickers and chart series. Qt Test calls init() and cleanup() around
// each test, so each begins with a freshly started designer. prepareTwoDesigns() then leaves a
// bare hull in the library and the same ship with an engine in the editor. window() asks the
// designer for the comparison window and gives null until one has been opened, so the helpers that
// look inside it may be called only after compareWithRow() or a menu action. The last test feeds a
// chart directly and needs no comparison window.
class CompareWindowTest : public QObject, protected WindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void openedFromTheProjectListWithItsChart();
    void modeAndCargoRedrawTheChart();
    void theTravelModeComesBackNextRun();
    void pickersAndTheMenuChooseTheDesigns();
    void aDamagedProjectShowsItsMessage();
    void theChartSavesAsPng();
    void valuesANonsenseShipGivesStayOffTheChart();

private:
    // Stores the ship being edited as a project, then fits a jet engine to it.
    void prepareTwoDesigns();
    void compareWithRow(int row);
    CompareWindow* window() const { return designer->comparisonWindow(); }
    QLineSeries* speedSeries(int side) const;
    QString cell(int row, int column) const;
    int tableRow(const QString& caption) const;
};

// Also called by hand in theTravelModeComesBackNextRun(), after a manual cleanup(), to begin a
// second run within one test.
void CompareWindowTest::init() {
    enterFolder();
    start();
}

void CompareWindowTest::cleanup() {
    leaveFolder();
}

// The order matters: the hull is stored before the engine goes on, so the project keeps mass 60
// while the edited ship rises to 75. The flows are called on the session and not through widgets,
// so refresh() is needed to bring the window up to date.
void CompareWindowTest::prepareTwoDesigns() {
    Session& s = designer->session();
    s.library.name_field = "Голый";
    QVERIFY(BitBtn2Click(s));
    QCOMPARE(add_component(s, 11, 1).fit, FitCheck::FitOk);
    designer->refresh();
}

// The row is set before the action is triggered because the action is disabled while no project is
// selected.
void CompareWindowTest::compareWithRow(int row) {
    auto* list = form->libraryTab()->findChild<QListWidget*>(QStringLiteral("ListBox5"));
    list->setCurrentRow(row);
    auto* action = form->libraryTab()->findChild<QAction*>(QStringLiteral("CompareWithCurrent"));
    QVERIFY(action != nullptr);
    action->trigger();
}

QLineSeries* CompareWindowTest::speedSeries(int side) const {
    // Side 0 reads series 0 and side 1 reads series 4. Adding or reordering series in the chart
    // shifts these indices, and also the literal 1 that modeAndCargoRedrawTheChart() uses for a
    // marker.
    const auto series = qobject_cast<QChartView*>(window()->chart()->view())->chart()->series();
    // Per side: speed, its marker, Helium-3 use, its marker.
    return qobject_cast<QLineSeries*>(series.at(side * 4));
}

// Matches the caption in column 0 exactly, so a changed wording gives -1. That is not a row cell()
// can read, since the table has no item there.
int CompareWindowTest::tableRow(const QString& caption) const {
    auto* table = window()->findChild<QTableWidget*>(QStringLiteral("CompareTable"));
    for (int r = 0; r < table->rowCount(); ++r) {
        if (table->item(r, 0)->text() == caption) {
            return r;
        }
    }
    return -1;
}

// Column 1 is design A, 2 is design B and 3 the change between them. The cell must exist, because
// the item is used without a null check.
QString CompareWindowTest::cell(int row, int column) const {
    auto* table = window()->findChild<QTableWidget*>(QStringLiteral("CompareTable"));
    return table->item(row, column)->text();
}

void CompareWindowTest::openedFromTheProjectListWithItsChart() {
    prepareTwoDesigns();
    // Nothing of the chart exists before the comparison is first opened.
    QVERIFY(form->findChild<QChartView*>() == nullptr);
    QVERIFY(window() == nullptr);

    compareWithRow(0);
    QVERIFY(window() != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    QVERIFY(window()->findChild<QChartView*>(QStringLiteral("ChartView")) != nullptr);
    // Entry 0 of each picker is the design being edited and the library's projects follow it, so
    // project row 0 is found in B by its name.
    QCOMPARE(window()->findChild<QComboBox*>(QStringLiteral("DesignA"))->currentIndex(), 0);
    QCOMPARE(window()->findChild<QComboBox*>(QStringLiteral("DesignB"))->currentText(),
             QStringLiteral("Голый"));

    // A (with the engine) is heavier and faster than the bare hull B.
    const int mass = tableRow(QStringLiteral("Масса"));
    QVERIFY(mass >= 0);
    QCOMPARE(cell(mass, 1), QStringLiteral("75"));
    QCOMPARE(cell(mass, 2), QStringLiteral("60"));
    // The change is B minus A: 60 - 75 = -15.
    QCOMPARE(cell(mass, 3), QStringLiteral("-15"));
    auto* table = window()->findChild<QTableWidget*>(QStringLiteral("CompareTable"));
    const QColor base = table->palette().color(QPalette::Base);
    // The colour follows the meaning and not the sign: a lighter ship is better although the
    // number is negative, while the lower speed below counts as worse.
    QCOMPARE(table->item(mass, 3)->foreground().color(), changeColour(ChangeTone::Better, base));
    const int speed = tableRow(QStringLiteral("Макс. скорость (сл/ч), системная"));
    QCOMPARE(table->item(speed, 3)->foreground().color(), changeColour(ChangeTone::Worse, base));

    auto* parts = window()->findChild<QListWidget*>(QStringLiteral("PartsA"));
    QVERIFY(!parts->findItems(QStringLiteral("● Реактивный двигатель (ур.1)"), Qt::MatchExactly)
                 .isEmpty());
    auto* swap = window()->findChild<QListWidget*>(QStringLiteral("SwapList"));
    // Only A has the engine, so getting from A to B means taking a part off, and the list must
    // have that heading.
    QVERIFY(!swap->findItems(QStringLiteral("Снять:"), Qt::MatchExactly).isEmpty());

    // ChartSteps intervals need one point more, since both ends of the cargo range are drawn.
    QCOMPARE(speedSeries(0)->count(), ChartSteps + 1);
    QCOMPARE(speedSeries(1)->count(), ChartSteps + 1);
    QVERIFY(speedSeries(0)->isVisible() && speedSeries(1)->isVisible());
    QVERIFY(window()->chart()->hoverText(0, 0).contains(QStringLiteral("Груз: 0")));
    QCOMPARE(takeBoxes(), QStringList());
}

void CompareWindowTest::modeAndCargoRedrawTheChart() {
    prepareTwoDesigns();
    compareWithRow(0);
    // A speed above zero in the first mode gives the zero checked below its meaning: it can come
    // only from a redraw.
    QVERIFY(speedSeries(0)->at(0).y() > 0);

    // A jet engine gives no hyper speed.
    auto* mode = window()->findChild<QComboBox*>(QStringLiteral("ChartMode"));
    // The End key picks the last entry as a player would, so the box's own signal has to reach the
    // chart.
    mode->setFocus();
    QTest::keyClick(mode, Qt::Key_End);
    QCOMPARE(mode->currentIndex(), 2);
    QCOMPARE(speedSeries(0)->at(0).y(), 0.0);

    // The ship panel's signal is emitted directly, in place of a drag. Series 1 is the speed
    // marker of side 0, the edited ship, and must move to cargo 500.
    Q_EMIT form->shipPanel()->cargoMoved(500);
    const auto marker = qobject_cast<QScatterSeries*>(
        qobject_cast<QChartView*>(window()->chart()->view())->chart()->series().at(1));
    QCOMPARE(marker->at(0).x(), 500.0);
}

void CompareWindowTest::theTravelModeComesBackNextRun() {
    // The folder belongs to the test itself, so the settings file outlives the cleanup() between
    // the two runs.
    QTemporaryDir store;
    const QString file = store.filePath(QStringLiteral("settings.ini"));
    // The box is looked up anew on each call, because each run has its own designer and comparison
    // window.
    const auto chartMode = [this] {
        form->findChild<QAction*>(QStringLiteral("chartAction"))->trigger();
        return window()->findChild<QComboBox*>(QStringLiteral("ChartMode"));
    };
    {
        WindowSettings settings(file);
        designer->setSettings(&settings);
        QComboBox* mode = chartMode();
        QCOMPARE(mode->currentIndex(), 0);
        mode->setFocus();
        QTest::keyClick(mode, Qt::Key_End);
        // The first run ends inside the block, while its settings object still exists. That object
        // is gone before the second run opens the same file.
        cleanup();
    }
    init();
    WindowSettings next(file);
    // The settings are handed over before the window is first opened, so the saved mode is there
    // when the window is built.
    designer->setSettings(&next);
    QCOMPARE(chartMode()->currentIndex(), 2);
}

void CompareWindowTest::pickersAndTheMenuChooseTheDesigns() {
    prepareTwoDesigns();
    auto* open = form->findChild<QAction*>(QStringLiteral("compareAction"));
    QVERIFY(open != nullptr);
    form->libraryTab()->selectRow(-1);
    QVERIFY(!form->libraryTab()
                 ->findChild<QAction*>(QStringLiteral("CompareWithCurrent"))
                 ->isEnabled());
    open->trigger(); // nothing selected in the library: the design being edited against itself
    QVERIFY(window() != nullptr);
    QCOMPARE(window()->findChild<QComboBox*>(QStringLiteral("DesignB"))->currentIndex(), 0);
    // When B is the same design as A, its curve is hidden.
    QVERIFY(!speedSeries(1)->isVisible());

    auto* pickB = window()->findChild<QComboBox*>(QStringLiteral("DesignB"));
    pickB->setFocus();
    QTest::keyClick(pickB, Qt::Key_Down);
    QCOMPARE(pickB->currentIndex(), 1);
    QVERIFY(speedSeries(1)->isVisible());
    QCOMPARE(cell(tableRow(QStringLiteral("Масса")), 2), QStringLiteral("60"));

    // The chart alone is the design being edited against itself, whatever is selected.
    form->libraryTab()->selectRow(0);
    form->findChild<QAction*>(QStringLiteral("chartAction"))->trigger();
    // pickB was found before this action, so the check also relies on the open window being reused
    // and not built again.
    QCOMPARE(pickB->currentIndex(), 0);
    QVERIFY(!speedSeries(1)->isVisible());
}

void CompareWindowTest::aDamagedProjectShowsItsMessage() {
    prepareTwoDesigns();
    // The value 7 is put straight into the stored slot, which makes the project one that loading
    // refuses. The comparison must then show its message and create no window.
    designer->session().model.library.slots[0].ship.race = static_cast<Race>(7);
    compareWithRow(0);
    QCOMPARE(takeBoxes(),
             QStringList{QStringLiteral("Ошибка!: Проект повреждён и не может быть загружен")});
    QVERIFY(window() == nullptr);
}

void CompareWindowTest::theChartSavesAsPng() {
    prepareTwoDesigns();
    compareWithRow(0);
    QVERIFY(QTest::qWaitForWindowExposed(window()));
    // The chooser's answer takes the place of the file dialog, so it has to be set before the
    // button is clicked.
    chooser.answer = QDir(folder->path()).filePath(QStringLiteral("chart.png")).toStdString();
    QTest::mouseClick(window()->findChild<QPushButton*>(QStringLiteral("SaveChart")),
                      Qt::LeftButton);
    const QImage saved(QString::fromStdString(*chooser.answer), "PNG");
    QVERIFY(!saved.isNull());
    QVERIFY(saved.width() >= 480);

    // The folders in this path do not exist, so the write fails and exactly one message must
    // appear.
    chooser.answer =
        QDir(folder->path()).filePath(QStringLiteral("no/such/chart.png")).toStdString();
    QTest::mouseClick(window()->findChild<QPushButton*>(QStringLiteral("SaveChart")),
                      Qt::LeftButton);
    const QStringList shown = takeBoxes();
    QCOMPARE(shown.size(), 1);
    QVERIFY(shown.front().startsWith(QStringLiteral("Ошибка.: Не удалось записать файл")));
}

void CompareWindowTest::valuesANonsenseShipGivesStayOffTheChart() {
    // A project stored with a mass of 0 loads as it was stored: its empty hold has an infinite
    // speed, and 0 / 0 is no number at all.
    const double infinity = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CargoCurve curve{{0, 50, 100}, {infinity, 2, 1}, {nan, 0.5, 1}, {0, 0, 0}};
    CargoChart chart(',');
    // The marker's values are cargo, speed and Helium-3 use. Its speed is infinite here, so the
    // marker series must stay empty.
    chart.setCurve(0, QStringLiteral("A"), curve, {0, infinity, nan});
    const auto series = qobject_cast<QChartView*>(chart.view())->chart()->series();
    // Of the speeds infinity, 2 and 1 only the last two can be drawn, hence two points.
    QCOMPARE(qobject_cast<QLineSeries*>(series.at(0))->count(), 2);
    QCOMPARE(qobject_cast<QXYSeries*>(series.at(1))->count(), 0);
    // A single infinite value taken into a range would leave the axis without a finite end, so
    // each axis is checked, and the chart is then really painted.
    for (QAbstractAxis* axis : qobject_cast<QChartView*>(chart.view())->chart()->axes()) {
        QVERIFY(std::isfinite(qobject_cast<QValueAxis*>(axis)->max()));
    }
    QVERIFY(!chart.view()->grab().isNull());
}

} // namespace kvz

QTEST_MAIN(kvz::CompareWindowTest)
#include "compare_window_test.moc"
