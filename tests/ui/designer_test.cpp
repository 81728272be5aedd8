// The whole window driven the way a user drives it: real clicks, key presses and drags on the
// controls found by their names, with the designer behind them. The rules themselves are tested
// on the flows; these tests show that every control of the ship, the selection column and the
// component browser reaches its flow and that the window shows what the flow left behind.

#include "flows/file_commands.h"
#include "model/cp1251.h"
#include "model/library_file.h"
#include "model/model.h"
#include "model/number_format.h"
#include "model/optimizer.h"
#include "ui/about_window.h"
#include "ui/autofit_dialog.h"
#include "ui/component_tree_view.h"
#include "ui/designer.h"
#include "ui/main_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/typing.h"
#include "tests/ui/window_fixture.h"

namespace kvz {

// QtTest calls init() and cleanup() around every test, and around every row of a data-driven one,
// so each enters its folder afresh. start() opens the window, so whatever the window must find at
// its start, such as a picture or a library file, has to be written before that call. QCOMPARE and
// QVERIFY leave the test at the first mismatch, so a later step can rely on the earlier checks.
class DesignerTest : public QObject, protected WindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { enterFolder(); }
    void cleanup() { leaveFolder(); }

    void startsWithTheDefaultShipAndAnEmptyLibrary();
    void startsWithTheProjectsOfTheLibraryFile();
    void jetEngineShowsOnThePanel();
    void speedAndEconomyBarsFeedTheDynamicValues();
    void cargoDragMovesOnlyItsLabelsUntilReleased();
    void cargoFollowsTheCapacityDown();
    void keysStepTheLevelsAndTheBars();
    void enterAddsAndDeleteRemoves();
    void searchLeavesTheBrowserWorking();
    void browserSaysWhatToDoWhileNoComponentIsShown();
    void installedPicturesServeAnEmptyFolder();

    void levelIsRememberedPerComponent();
    void maskingStepsThroughTheLevelsItHas();
    void levelTextThatIsNoNumberIsRefused();
    void ammunitionIsViewableButNotAddable();
    void categoryNodeDisablesTheBrowser();
    void treeActsWhereTheSelectionSettles();

    void reselectionQuestion_data();
    void reselectionQuestion();
    void selectionControlsStopAtTheirLimits();

    void previewShowsBesideTheValuesAndTheRefusalInline();
    void undoAndRedoFromTheKeyboardAndTheMenu();

    void decimalPointOfTheLocale_data();
    void decimalPointOfTheLocale();
};

void DesignerTest::startsWithTheDefaultShipAndAnEmptyLibrary() {
    // Painted before start(), because the check of Image1 below needs the default hull's picture
    // to be there when the window loads it.
    paintPicture("nk9_1.bmp", Qt::darkBlue);
    start();
    QCOMPARE(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Гуманойды"));
    QCOMPARE(control<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Транспортный"));
    QCOMPARE(text("StaticText7"), QStringLiteral("0"));
    QCOMPARE(text("StaticText11"), QStringLiteral("1"));
    QVERIFY(!control<QLabel>("Image1")->pixmap().isNull());
    QCOMPARE(text("StaticText18"), QStringLiteral("60  /  1200"));
    // Free places, one counter per compartment. Fitting one engine takes the first from 4 to 3, as
    // jetEngineShowsOnThePanel checks.
    const QStringList counters = {text("StaticText22"), text("StaticText23"), text("StaticText24"),
                                  text("StaticText25")};
    QCOMPARE(counters, QStringList({"4", "1", "2", "3"}));
    QCOMPARE(text("StaticText49"), QStringLiteral("0 / 50"));
    QCOMPARE(control<QListWidget>("ListBox5")->count(), 0);

    // The cargo bar spans the free capacity, the second number of "60  /  1200".
    QCOMPARE(control<QScrollBar>("ScrollBar1")->maximum(), 1200);
    QCOMPARE(control<QScrollBar>("ScrollBar1")->value(), 0);
    // These two bars hold their settings upside down: the value is the maximum minus the setting,
    // so a setting of 0 stands at 150 here and at 90 on the next bar.
    QCOMPARE(control<QScrollBar>("ScrollBar2")->value(), 150);
    QCOMPARE(control<QScrollBar>("ScrollBar3")->value(), 90);
    QCOMPARE(text("StaticText42"), QStringLiteral("0"));
    QCOMPARE(text("StaticText43"), QStringLiteral("0"));
    QCOMPARE(text("StaticText39"), QStringLiteral("1200"));

    QCOMPARE(text("Edit2"), QStringLiteral("0"));
    QCOMPARE(text("Label3"), QStringLiteral("0"));
    for (const char* name : {"Button3", "Button4", "UpDown1", "Button1", "Button2"}) {
        // The name doubles as the failure message; without it a failure in the loop would not tell
        // which control was wrong.
        QVERIFY2(!enabled(name), name);
    }
    QVERIFY(!control<QLabel>("Label5")->isVisible());
    QCOMPARE(control<QTabWidget>("PageControl2")->currentIndex(), 0);
    QCOMPARE(control<QTabWidget>("PageControl1")->currentIndex(), 0);
}

void DesignerTest::startsWithTheProjectsOfTheLibraryFile() {
    {
        // This model serves only to write the file and is gone before start(), so the window can
        // know the projects from the file alone.
        auto model = std::make_unique<Model>();
        init_catalogue(*model);
        // The last argument is the hull level: 5 comes back below as "(ур. 5)" beside the cruiser
        // hull, and the bureau comes back at level 3.
        select_hull(*model, Race::Plasmoids, 3, 3, 5);
        QVERIFY(add_project(*model, 0, "Крейсер", false));
        select_hull(*model, Race::Humanoids, 0, 0, 1);
        QVERIFY(add_project(*model, 1, "Грузовик", true));
        // The second project of the same name takes a row of its own, so projects are told apart
        // by their index and not by their name.
        QVERIFY(add_project(*model, 2, "Грузовик", false));
        QCOMPARE(write_library_file(*model, DefaultLibraryFile), FileStatus::Ok);
    }
    start();
    QCOMPARE(rows("ListBox5"), QStringList({"Крейсер", "Грузовик", "Грузовик"}));
    QCOMPARE(text("StaticText49"), QStringLiteral("3 / 50"));
    QCOMPARE(control<QListWidget>("ListBox5")->selectedItems().size(), 0);
    // Reading the library leaves the ship being edited alone.
    QCOMPARE(text("StaticText18"), QStringLiteral("60  /  1200"));

    showTab("PageControl2", 1);
    QVERIFY(clickRow("ListBox5", 0));
    QCOMPARE(text("Edit23"), QStringLiteral("Крейсер"));
    QCOMPARE(text("StaticText46"), QStringLiteral("Корпус крейсера (ур. 5)"));
    QCOMPARE(text("StaticText47"), QStringLiteral("КБ: Плазмойды (ур. 3)"));
    QCOMPARE(text("StaticText48"), QStringLiteral("Командир: не задан"));
}

// Fits one engine and follows it through every readout. The hull's 60 / 1200 becomes 75 / 1185, so
// the engine adds 15 to the mass and takes 15 from the capacity. Edit1 then shows 20 / 75 =
// 0,2666..., and Edit3 shows 40 times that, 10,666...
void DesignerTest::jetEngineShowsOnThePanel() {
    start();
    QVERIFY(pickNode(11));
    QCOMPARE(text("Edit2"), QStringLiteral("1"));
    QVERIFY(enabled("Button4"));
    click("Button4");
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.1)"});
    QCOMPARE(text("StaticText18"), QStringLiteral("75  /  1185"));
    QCOMPARE(text("StaticText20"), QStringLiteral("20  /  20  /  0"));
    QCOMPARE(text("StaticText22"), QStringLiteral("3"));
    QCOMPARE(text("Edit1"), QStringLiteral("0,266666666666667"));
    QCOMPARE(text("Edit3"), QStringLiteral("10,6666666666667"));
    // The bar's range has to shrink with the capacity, or cargo could be set beyond what the ship
    // holds.
    QCOMPARE(control<QScrollBar>("ScrollBar1")->maximum(), 1185);
    // The browser still shows the engine at the level just fitted.
    QCOMPARE(text("Label3"), QStringLiteral("1"));
    QVERIFY(enabled("UpDown1"));
}

void DesignerTest::speedAndEconomyBarsFeedTheDynamicValues() {
    start();
    QVERIFY(fit(11, 1));
    showTab("PageControl1", 1);
    auto* speed = control<QScrollBar>("ScrollBar2");
    auto* economy = control<QScrollBar>("ScrollBar3");
    // Edit3 keeps the static speed and Edit16 the dynamic one; with setting 0 and no cargo the two
    // agree, which gives the test its baseline.
    const QString staticSpeed = text("Edit3");
    QCOMPARE(text("Edit16"), staticSpeed);

    // The value falls as the setting rises, so the subtracting arrow raises the setting: 150 - 145
    // = 5.
    clickArrow(speed, QStyle::SC_ScrollBarSubLine);
    QCOMPARE(text("StaticText42"), QStringLiteral("5"));
    QCOMPARE(speed->value(), 145);
    QVERIFY(text("Edit16") != staticSpeed);
    // Forty more steps of 5 would add 200, so the setting runs into its limit of 150 and stays
    // there. The exact number of clicks does not matter as long as it overshoots.
    clickArrow(speed, QStyle::SC_ScrollBarSubLine, 40);
    QCOMPARE(text("StaticText42"), QStringLiteral("150"));
    // At the highest setting and no cargo a dynamic speed is 2.5 times the empty-hold one.
    QCOMPARE(text("Edit16"), QStringLiteral("26,6666666666667"));
    QCOMPARE(text("Edit3"), staticSpeed);
    // Back at setting 0 the dynamic speed must equal the static one again, so nothing of the
    // earlier setting is left in the result.
    clickArrow(speed, QStyle::SC_ScrollBarAddLine, 40);
    QCOMPARE(text("StaticText42"), QStringLiteral("0"));
    QCOMPARE(text("Edit16"), staticSpeed);

    const QString fuel = text("Edit19");
    // This bar steps by 3: three clicks make a setting of 9 and leave the value at 90 - 9 = 81.
    clickArrow(economy, QStyle::SC_ScrollBarSubLine, 3);
    QCOMPARE(text("StaticText43"), QStringLiteral("9"));
    QCOMPARE(economy->value(), 81);
    QVERIFY(text("Edit19") != fuel);
    clickArrow(economy, QStyle::SC_ScrollBarSubLine, 40);
    QCOMPARE(text("StaticText43"), QStringLiteral("90"));
    QCOMPARE(economy->value(), 0);
}

// While the thumb is held, the two cargo labels follow it but the dynamic speed keeps its old
// value; the recomputation comes with the release.
void DesignerTest::cargoDragMovesOnlyItsLabelsUntilReleased() {
    start();
    QVERIFY(fit(11, 1));
    showTab("PageControl1", 1);
    auto* cargo = control<QScrollBar>("ScrollBar1");
    const QString emptySpeed = text("Edit16");

    const QPoint thumb = partCentre(cargo, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(cargo, Qt::LeftButton, {}, thumb);
    moveWithButtonHeld(cargo, thumb + QPoint(60, 0));
    // How far 60 pixels carry the value depends on the bar's size and style, so the test reads the
    // value and derives the labels from it instead of fixing a number.
    const int dragged = cargo->value();
    QVERIFY(dragged > 0);
    QCOMPARE(text("StaticText38"), QString::number(dragged));
    QCOMPARE(text("StaticText39"), QString::number(1185 - dragged));
    QCOMPARE(text("Edit16"), emptySpeed);

    // Released at the point the drag ended, so the value stays put and the change of speed can
    // come only from the release itself.
    QTest::mouseRelease(cargo, Qt::LeftButton, {}, thumb + QPoint(60, 0));
    QCOMPARE(cargo->value(), dragged);
    QVERIFY(text("Edit16") != emptySpeed);
    const QString loadedSpeed = text("Edit16");

    // An arrow moves the cargo by one and recomputes at once.
    clickArrow(cargo, QStyle::SC_ScrollBarAddLine);
    QCOMPARE(text("StaticText38"), QString::number(dragged + 1));
    QVERIFY(text("Edit16") != loadedSpeed);
}

void DesignerTest::cargoFollowsTheCapacityDown() {
    start();
    QVERIFY(fit(51, 1));
    QCOMPARE(rows("ListBox2"), QStringList{"Погрузо-разгрузочный модуль (ур.1)"});
    showTab("PageControl1", 1);
    auto* cargo = control<QScrollBar>("ScrollBar1");
    const int capacity = cargo->maximum();
    // The module must raise the capacity above the bare hull's 1200, or removing it later would
    // not force the cargo down.
    QVERIFY(capacity > 1200);

    const QPoint thumb = partCentre(cargo, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(cargo, Qt::LeftButton, {}, thumb);
    // A drag by the bar's whole width overshoots the end from wherever the thumb starts, so the
    // value stops at the maximum.
    moveWithButtonHeld(cargo, thumb + QPoint(cargo->width(), 0));
    QTest::mouseRelease(cargo, Qt::LeftButton, {}, thumb + QPoint(cargo->width(), 0));
    QCOMPARE(cargo->value(), capacity);
    QCOMPARE(text("StaticText39"), QStringLiteral("0"));

    // Removing the loading module takes its capacity away; the cargo shrinks with it.
    showTab("PageControl2", 0);
    // A double click on a fitted row removes the component. Its tab has to be in front first,
    // since the click goes to a real place on the list.
    QVERIFY(doubleClickRow("ListBox2", 0));
    QCOMPARE(rows("ListBox2"), QStringList());
    QCOMPARE(cargo->maximum(), 1200);
    // The cargo was above 1200 and is cut to the new maximum, which leaves exactly 0 free rather
    // than a negative rest.
    QCOMPARE(cargo->value(), 1200);
    QCOMPARE(text("StaticText38"), QStringLiteral("1200"));
    QCOMPARE(text("StaticText39"), QStringLiteral("0"));
    QCOMPARE(text("StaticText25"), QStringLiteral("3"));
}

void DesignerTest::keysStepTheLevelsAndTheBars() {
    start();
    auto* kb = control<QWidget>("UpDown2");
    kb->setFocus();
    QTest::keyClick(kb, Qt::Key_Up);
    QCOMPARE(text("StaticText7"), QStringLiteral("1"));
    QTest::keyClick(kb, Qt::Key_End);
    QCOMPARE(text("StaticText7"), QStringLiteral("8"));
    // The page key moves the bureau level by one, just as an arrow does: 8 becomes 7.
    QTest::keyClick(kb, Qt::Key_PageDown);
    QCOMPARE(text("StaticText7"), QStringLiteral("7"));
    auto* hull = control<QWidget>("UpDown3");
    // keyClick delivers the key to the widget it is given, so this control is stepped without
    // taking the focus first.
    QTest::keyClick(hull, Qt::Key_Up);
    QCOMPARE(text("StaticText11"), QStringLiteral("2"));

    // The setting bars count up from their bottom: Up raises, Home and End go to 0 and the top.
    auto* speed = control<QScrollBar>("ScrollBar2");
    speed->setFocus();
    struct Step {
        Qt::Key key;
        const char* shown;
    };
    // The steps build on one another: 0, 5, 10, then the top at 150, 145 and back to 0. Arrow and
    // page keys both move the setting by 5, so changing the order changes the expected texts.
    for (const Step& step :
         {Step{Qt::Key_Up, "5"}, Step{Qt::Key_PageUp, "10"}, Step{Qt::Key_End, "150"},
          Step{Qt::Key_Down, "145"}, Step{Qt::Key_Home, "0"}}) {
        QTest::keyClick(speed, step.key);
        QCOMPARE(text("StaticText42"), QString::fromLatin1(step.shown));
    }
    QTest::keyClick(control<QScrollBar>("ScrollBar3"), Qt::Key_End);
    QCOMPARE(text("StaticText43"), QStringLiteral("90"));
    // Checks the session as well as the label, so a label that moved without the designer hearing
    // of it would be caught.
    QCOMPARE(designer->session().sliders.economy_setting, 90);

    showTab("PageControl1", 1);
    auto* cargo = control<QScrollBar>("ScrollBar1");
    cargo->setFocus();
    QTest::keyClick(cargo, Qt::Key_Right);
    QCOMPARE(text("StaticText38"), QStringLiteral("1"));
    // A page on the cargo bar is 50, so the cargo goes from 1 to 51.
    QTest::keyClick(cargo, Qt::Key_PageDown);
    QCOMPARE(text("StaticText38"), QStringLiteral("51"));
    QTest::keyClick(cargo, Qt::Key_End);
    QCOMPARE(text("StaticText38"), QString::number(cargo->maximum()));
    QCOMPARE(text("StaticText39"), QStringLiteral("0"));
}

void DesignerTest::enterAddsAndDeleteRemoves() {
    start();
    QVERIFY(pickNode(11));
    // Return in the tree does what Button4 does: it adds the component shown, at the level shown.
    QTest::keyClick(control<QTreeWidget>("TreeView1"), Qt::Key_Return);
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.1)"});
    auto* engines = control<QListWidget>("ListBox1");
    engines->setFocus();
    engines->setCurrentRow(0);
    QTest::keyClick(engines, Qt::Key_Delete);
    QVERIFY(rows("ListBox1").isEmpty());
    QCOMPARE(text("StaticText18"), QStringLiteral("60  /  1200"));
    // Node 11 is still the browser's component after the removal, so the typed level applies to
    // the same engine and Return in the entry adds it at level 2.
    typeInto("Edit2", QStringLiteral("2"));
    QTest::keyClick(control<QLineEdit>("Edit2"), Qt::Key_Return);
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.2)"});
    // A category node leaves "Добавить в проект " disabled, and Enter with it.
    QVERIFY(pickNode(10));
    QTest::keyClick(control<QTreeWidget>("TreeView1"), Qt::Key_Return);
    // Still the one engine from before: Return on the category added nothing.
    QCOMPARE(rows("ListBox1").size(), 1);
}

void DesignerTest::searchLeavesTheBrowserWorking() {
    start();
    // The typed letters begin the name of node 12, so that node stays reachable while the search
    // text is in the field, and picking and adding work as without it.
    test::typeText(form->componentTree()->searchField(), QStringLiteral("ионн"));
    QVERIFY(pickNode(12));
    QCOMPARE(text("Edit2"), QStringLiteral("1"));
    QVERIFY(control<QLabel>("Label5")->isVisible());
    QTest::keyClick(control<QTreeWidget>("TreeView1"), Qt::Key_Return);
    QCOMPARE(rows("ListBox1"), QStringList{"Ионный двигатель (ур.1)"});
}

void DesignerTest::browserSaysWhatToDoWhileNoComponentIsShown() {
    start();
    auto* hint = control<QLabel>("browserHint");
    QCOMPARE(hint->text(), QStringLiteral("Выберите комплектующее в списке слева"));
    QVERIFY(hint->isVisible());
    QVERIFY(pickNode(11));
    QVERIFY(!hint->isVisible());
    // Going from a component back to a category must bring the hint back, not merely show it once
    // at the start.
    QVERIFY(pickNode(10));
    QVERIFY(hint->isVisible());
}

// An installed program started outside its data folder: pictures the working folder lacks come
// from the system's data folders, and one in the working folder still comes first.
void DesignerTest::installedPicturesServeAnEmptyFolder() {
    QTemporaryDir data;
    QVERIFY(QDir().mkpath(data.filePath(QStringLiteral("kvarzon/pictures"))));
    const QByteArray previous = qgetenv("XDG_DATA_DIRS");
    // The variable names the parent folder, and the pictures are looked for in kvarzon/pictures
    // below it. It has to be set before start() and is put back right after, so later tests find
    // the old value.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.path()));
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    const char* hull = find_hull_picture(model->catalogue, 0, 0);
    const char* engine = find_kind_picture(model->catalogue, 11);
    // The current folder decides where paintPicture writes. The installed folder gets both
    // pictures, the working folder only the engine's, in another colour.
    QVERIFY(QDir::setCurrent(data.filePath(QStringLiteral("kvarzon/pictures"))));
    paintPicture(hull, Qt::darkBlue);
    paintPicture(engine, Qt::darkGreen);
    QVERIFY(QDir::setCurrent(folder->path()));
    paintPicture(engine, Qt::red);
    start();
    qputenv("XDG_DATA_DIRS", previous);
    // Blue can come only from the installed folder, as the working folder has no hull picture.
    // Below, red rather than green shows that the working folder wins when both have the file.
    QCOMPARE(control<QLabel>("Image1")->pixmap().toImage().pixelColor(4, 4), QColor(Qt::darkBlue));
    QVERIFY(pickNode(11));
    QCOMPARE(control<QLabel>("Image2")->pixmap().toImage().pixelColor(4, 4), QColor(Qt::red));
}

void DesignerTest::levelIsRememberedPerComponent() {
    start();
    QVERIFY(pickNode(11));
    typeInto("Edit2", QStringLiteral("5"));
    // Showing the information is what settles the typed level for this component; the visit to
    // node 22 in between then starts from its own level 1.
    click("Button3");
    QCOMPARE(text("Label3"), QStringLiteral("5"));
    QVERIFY(pickNode(22));
    QCOMPARE(text("Edit2"), QStringLiteral("1"));
    QVERIFY(pickNode(11));
    QCOMPARE(text("Edit2"), QStringLiteral("5"));
    QCOMPARE(text("Label3"), QStringLiteral("5"));
}

// Node 60 exists only at levels 8, 10, 12 and 15, so the arrows must jump over the gaps and the
// first level shown is 8, not 1.
void DesignerTest::maskingStepsThroughTheLevelsItHas() {
    start();
    QVERIFY(pickNode(60));
    QCOMPARE(text("Edit2"), QStringLiteral("8"));
    QCOMPARE(text("Label3"), QStringLiteral("8"));
    // Positions inside UpDown1 that hit its upper and its lower arrow; they depend on the size of
    // that control.
    const int upper = 4;
    const int lower = 29;
    pressUpDown("UpDown1", lower);
    QCOMPARE(text("Label3"), QStringLiteral("8"));
    QStringList seen;
    // Four presses for three higher levels: the last one finds nothing above 15 and leaves it
    // there.
    for (int i = 0; i < 4; ++i) {
        pressUpDown("UpDown1", upper);
        seen << text("Label3");
    }
    QCOMPARE(seen, QStringList({"10", "12", "15", "15"}));
    QCOMPARE(text("Edit2"), QStringLiteral("15"));
    // Button2 goes straight to the lowest level there is.
    click("Button2");
    QCOMPARE(text("Label3"), QStringLiteral("8"));

    // "Информация -->" moves a missing level up to the next one; adding insists on the level.
    typeInto("Edit2", QStringLiteral("9"));
    click("Button3");
    QCOMPARE(text("Edit2"), QStringLiteral("10"));
    QCOMPARE(text("Label3"), QStringLiteral("10"));
    // Level 2 lies below the lowest level, 8. Adding neither raises it nor falls back on the level
    // shown: it reports the error and fits nothing.
    typeInto("Edit2", QStringLiteral("2"));
    click("Button4");
    QCOMPARE(takeBoxes(), QStringList{"Ошибка!: такой уровень не предусмотрен"});
    QCOMPARE(rows("ListBox2"), QStringList());
}

// The information button's refusal of a level text that is no number, and the browser as it
// stands after it.
void DesignerTest::levelTextThatIsNoNumberIsRefused() {
    start();
    QVERIFY(pickNode(11));
    typeInto("Edit2", QStringLiteral("a"));
    click("Button3");
    QCOMPARE(takeBoxes(), QStringList{"Ошибка!: Введите цифрами"});
    // The entry falls back to 1, but the browser shows no component values: the shown level is 0,
    // its arrows are off and its value labels are hidden.
    QCOMPARE(text("Edit2"), QStringLiteral("1"));
    QCOMPARE(text("Label3"), QStringLiteral("0"));
    QVERIFY(!enabled("UpDown1"));
    QVERIFY(!control<QLabel>("Label5")->isVisible());
}

// Node 81 can be looked at and stepped through its levels, but Button4 stays off. Its four
// captions with their values are visible, and the fifth pair stays hidden.
void DesignerTest::ammunitionIsViewableButNotAddable() {
    start();
    QVERIFY(pickNode(81));
    QVERIFY(enabled("Button3"));
    QVERIFY(!enabled("Button4"));
    QVERIFY(enabled("UpDown1"));
    QCOMPARE(text("Label8"), QStringLiteral("Точность (%) :"));
    QCOMPARE(text("Label1"), QStringLiteral("Дальность :"));
    QCOMPARE(text("Label9"), QStringLiteral("Атака :"));
    for (const char* shown :
         {"Label7", "Label5", "Label8", "Label6", "Label1", "Label4", "Label9", "Label10"}) {
        QVERIFY2(control<QLabel>(shown)->isVisible(), shown);
    }
    QVERIFY(!control<QLabel>("Label11")->isVisible());
    QVERIFY(!control<QLabel>("Label12")->isVisible());
}

void DesignerTest::categoryNodeDisablesTheBrowser() {
    start();
    // A component is picked first, so the checks show that the category clears a filled browser
    // and not just that an untouched one is empty.
    QVERIFY(pickNode(11));
    QVERIFY(enabled("Button4"));
    QVERIFY(pickNode(10));
    QCOMPARE(text("Edit2"), QStringLiteral("0"));
    QCOMPARE(text("Label3"), QStringLiteral("0"));
    for (const char* name : {"Button3", "Button4", "UpDown1", "Button1", "Button2"}) {
        QVERIFY2(!enabled(name), name);
    }
    for (const char* hidden : {"Label7", "Label5", "Label8", "Label6"}) {
        QVERIFY2(!control<QLabel>(hidden)->isVisible(), hidden);
    }
}

void DesignerTest::treeActsWhereTheSelectionSettles() {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    // Only node 12 gets a picture, so a picture in Image2 shows that the selection came to rest on
    // that node.
    paintPicture(find_kind_picture(model->catalogue, 12), Qt::red);
    start();
    QVERIFY(pickNode(10));
    auto* tree = control<QTreeWidget>("TreeView1");
    tree->setFocus();
    // Three keys in quick succession, starting from the category, end on the ion engine; the
    // browser should act on that last stop and not on the rows passed.
    QTest::keyClick(tree, Qt::Key_Right);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    // Nothing has happened yet: the selection has not rested.
    QVERIFY(!enabled("Button3"));
    QCOMPARE(text("Edit2"), QStringLiteral("0"));
    // This check keeps the event loop running while it repeats, which the delayed reaction needs;
    // a plain QVERIFY would look too early. It gives up after a second.
    QTRY_VERIFY_WITH_TIMEOUT(enabled("Button3"), 1000);
    QVERIFY(!control<QLabel>("Image2")->pixmap().isNull());
    click("Button4");
    QCOMPARE(rows("ListBox1"), QStringList{"Ионный двигатель (ур.1)"});
}

void DesignerTest::reselectionQuestion_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<bool>("confirm");
    QTest::newRow("race, OK") << "ComboBox1" << true;
    QTest::newRow("race, Cancel") << "ComboBox1" << false;
    QTest::newRow("hull class, OK") << "ComboBox2" << true;
    QTest::newRow("hull class, Cancel") << "ComboBox2" << false;
}

void DesignerTest::reselectionQuestion() {
    QFETCH(QString, combo);
    QFETCH(bool, confirm);
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    // Each of the four race and hull pairs gets a colour of its own, for example (0, 0, 90) and
    // (120, 180, 90), so comparing images tells whether the ship picture changed.
    for (int hull_class : {0, 3}) {
        for (int race : {0, 1}) {
            paintPicture(find_hull_picture(model->catalogue, race, hull_class),
                         QColor(race * 120, hull_class * 60, 90));
        }
    }
    start();
    QVERIFY(fit(11, 1));
    const QImage before = control<QLabel>("Image1")->pixmap().toImage();
    const QByteArray comboName = combo.toLatin1();
    // Index 1 is another race and index 3 another hull class. Both are among the pictures painted
    // above; any other index would leave the ship without one.
    const int other = comboName == "ComboBox1" ? 1 : 3;

    // The answer is queued before the choice, because the question comes up while choose() is
    // still running.
    answers << (confirm ? MessageBoxes::Answer::Ok : MessageBoxes::Answer::Cancel);
    QVERIFY(choose(comboName.constData(), other));
    QCOMPARE(takeBoxes(), QStringList{"Внимание!: Это приведёт к очистке содержимого всех "
                                      "отсеков корабля.\n Продолжить?"});
    if (confirm) {
        QCOMPARE(control<QComboBox>(comboName.constData())->currentIndex(), other);
        QCOMPARE(rows("ListBox1"), QStringList());
        QVERIFY(text("StaticText18") != QStringLiteral("75  /  1185"));
        QVERIFY(control<QLabel>("Image1")->pixmap().toImage() != before);
    } else {
        // The combo box has already moved when the question appears, so Cancel must put it back to
        // 0 as well as keep the compartments, the totals and the picture.
        QCOMPARE(control<QComboBox>(comboName.constData())->currentIndex(), 0);
        QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.1)"});
        QCOMPARE(text("StaticText18"), QStringLiteral("75  /  1185"));
        QCOMPARE(text("StaticText22"), QStringLiteral("3"));
        QCOMPARE(control<QLabel>("Image1")->pixmap().toImage(), before);
    }
}

void DesignerTest::selectionControlsStopAtTheirLimits() {
    start();
    const int upper = 3;
    const int middle = 12;
    const int lower = 22;
    pressUpDown("UpDown2", lower);
    QCOMPARE(text("StaticText7"), QStringLiteral("0"));
    // A press between the two arrows must not step the level up; the level is still 0, so an
    // upward step would show.
    pressUpDown("UpDown2", middle);
    QCOMPARE(text("StaticText7"), QStringLiteral("0"));
    pressUpDown("UpDown2", upper);
    QCOMPARE(text("StaticText7"), QStringLiteral("1"));
    click("Button6");
    QCOMPARE(text("StaticText7"), QStringLiteral("8"));
    pressUpDown("UpDown2", upper);
    QCOMPARE(text("StaticText7"), QStringLiteral("8"));

    pressUpDown("UpDown3", lower);
    QCOMPARE(text("StaticText11"), QStringLiteral("1"));
    pressUpDown("UpDown3", upper);
    QCOMPARE(text("StaticText11"), QStringLiteral("2"));
    // A new hull class starts again at hull level 1, and each class has its own highest level: 3
    // for class 5, 16 for class 0.
    QVERIFY(choose("ComboBox2", 5));
    QCOMPARE(text("StaticText11"), QStringLiteral("1"));
    click("Button5");
    QCOMPARE(text("StaticText11"), QStringLiteral("3"));
    pressUpDown("UpDown3", upper);
    QCOMPARE(text("StaticText11"), QStringLiteral("3"));
    QVERIFY(choose("ComboBox2", 0));
    click("Button5");
    QCOMPARE(text("StaticText11"), QStringLiteral("16"));
    // The design-bureau level survives every change of the hull.
    QCOMPARE(text("StaticText7"), QStringLiteral("8"));
}

void DesignerTest::previewShowsBesideTheValuesAndTheRefusalInline() {
    start();
    QVERIFY(fit(22, 1)); // the default hull's only weapon place
    const QString mass = text("StaticText18");
    auto* change = control<QLabel>("StaticText18Change");
    // isHidden() asks for the label's own state, while isVisible() would also be false when only a
    // parent, such as a tab page, is not shown.
    QVERIFY(change->isHidden());

    // Every weapon is greyed with the reason; the engines are not.
    QTreeWidgetItem* heavyLaser = nullptr;
    QTreeWidgetItem* jet = nullptr;
    // Finds the items by the component id kept in their user data, so the test does not depend on
    // their place in the tree or on their captions.
    for (QTreeWidgetItemIterator it(control<QTreeWidget>("TreeView1")); *it; ++it) {
        const int id = (*it)->data(0, Qt::UserRole).toInt();
        heavyLaser = id == 21 ? *it : heavyLaser;
        jet = id == 11 ? *it : jet;
    }
    QCOMPARE(heavyLaser->toolTip(0), QStringLiteral("Причина:\n- нет свободных мест в проекте"));
    QVERIFY(jet->toolTip(0).isEmpty());

    QVERIFY(pickNode(11)); // level 1 is shown
    // The total itself must not move: a preview only adds the change beside it, +15 in mass and
    // -15 in capacity, the same amounts that really adding the engine gives.
    QCOMPARE(text("StaticText18"), mass);
    QCOMPARE(change->text(), QStringLiteral("+15  /  -15"));
    QVERIFY(!change->isHidden());
    QVERIFY(text("Edit3").startsWith(QStringLiteral("→ ")));
    QVERIFY(control<QLabel>("refusal")->isHidden());

    // The hull is at level 1, so level 9 is a difference of 8, over the allowed 6. The reason
    // takes the place of the preview, and no message box appears.
    typeInto("Edit2", QStringLiteral("9"));
    QCOMPARE(text("refusal"), QStringLiteral("Причина:\n- разница уровней, между корпусом и "
                                             "комплектующими \n не должна превышать 6"));
    QVERIFY(change->isHidden());
    // A level the kind does not have previews nothing; the add itself tells why.
    typeInto("Edit2", QStringLiteral("99"));
    QVERIFY(change->isHidden());
    QVERIFY(control<QLabel>("refusal")->isHidden());

    // A selected row previews its removal; the removal itself ends the preview.
    QVERIFY(clickRow("ListBox3", 0));
    QCOMPARE(change->text(), QStringLiteral("-15  /  +15"));
    QVERIFY(doubleClickRow("ListBox3", 0));
    QCOMPARE(rows("ListBox3"), QStringList());
    QVERIFY(change->isHidden());
    // This is the same item pointer as before the removal, so the tree has to refresh its items in
    // place; rebuilding them would leave the pointer dangling.
    QVERIFY(heavyLaser->toolTip(0).isEmpty());
    QCOMPARE(takeBoxes(), QStringList());
}

void DesignerTest::undoAndRedoFromTheKeyboardAndTheMenu() {
    start();
    QAction* undoItem = form->undoAction();
    QAction* redoItem = form->redoAction();
    QVERIFY(!undoItem->isEnabled());
    QVERIFY(!redoItem->isEnabled());
    QVERIFY(fit(22, 1));
    // The action text names the step it would take back, built from the component and its level.
    QCOMPARE(undoItem->text(), QStringLiteral("&Отменить: добавление «Легкий лазер (ур.1)»"));

    // In the level entry the keys belong to the entry's own undo.
    auto* entry = control<QLineEdit>("Edit2");
    entry->setFocus();
    typeInto("Edit2", QStringLiteral("5"));
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rows("ListBox3"), QStringList{"Легкий лазер (ур.1)"});

    QWidget* tree = control<QWidget>("TreeView1");
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rows("ListBox3"), QStringList());
    // One undo empties the history, so picking the node and typing a level were not recorded as
    // steps of their own.
    QVERIFY(!undoItem->isEnabled());
    QCOMPARE(redoItem->text(), QStringLiteral("&Повторить: добавление «Легкий лазер (ур.1)»"));
    QTest::keyClick(tree, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(rows("ListBox3"), QStringList{"Легкий лазер (ур.1)"});
    undoItem->trigger();
    QCOMPARE(rows("ListBox3"), QStringList());
    // Ctrl+Shift+Z is a second key for redo, beside Ctrl+Y.
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(rows("ListBox3"), QStringList{"Легкий лазер (ур.1)"});
    // A project's name is shown as typed, its "&" no access letter.
    addProject(QStringLiteral("Щит & меч"), false);
    // A single "&" in an action's text marks the next letter as its access key, so a literal one
    // has to be doubled.
    QCOMPARE(undoItem->text(), QStringLiteral("&Отменить: сохранение проекта «Щит && меч»"));
    QCOMPARE(takeBoxes(), QStringList());
}

void DesignerTest::decimalPointOfTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<char>("point");
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << ',';
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << '.';
    // The decimal sign of this locale does not fit in one ASCII character, so the comma stands in
    // for it.
    QTest::newRow("Arabic: not ASCII") << QLocale(QLocale::Arabic, QLocale::Egypt) << ',';
}

void DesignerTest::decimalPointOfTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(char, point);
    QCOMPARE(decimal_point_of(locale), point);
}

} // namespace kvz

// The tests need widgets, so this main creates a QApplication. The moc file is included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_MAIN(kvz::DesignerTest)
#include "designer_test.moc"
