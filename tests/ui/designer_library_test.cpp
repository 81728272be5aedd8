// The library tab, the menu's file commands, the exit, the clipboard and the auto-fitter driven
// through the window, with the designer behind it. The rules themselves are tested on the flows;
// these tests show that every control reaches its flow and that the window shows what the flow
// left behind.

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
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "tests/ui/typing.h"
#include "tests/ui/window_fixture.h"

namespace kvz {

class DesignerLibraryTest : public QObject, protected WindowFixture {
    Q_OBJECT
private Q_SLOTS:
    // The window is not started here, because aSecondWindowMayContinueReadOnly() has to write a
    // library file, hold its lock and queue an answer before the start.
    void init() { enterFolder(); }
    void cleanup() { leaveFolder(); }

    void libraryAddsRenamesAndDeletes();
    void autofitFindsAppliesAndDrawsTheFront();
    void loadingMovesTheSlidersOnlyWithTheCommander();

    void menuFileCommandsKeepTheWorkingFolder();
    void aboutOpensFromTheMenu();
    void exitWritesTheLibrary();
    void exitWriteFailureCanKeepTheWindowOpen();
    void aSecondWindowMayContinueReadOnly();
    void projectsSurviveARestart();
    void designCodesGoThroughTheClipboard();

    void fileFilterAsTheDialogTakesIt_data();
    void fileFilterAsTheDialogTakesIt();
};

void DesignerLibraryTest::libraryAddsRenamesAndDeletes() {
    start();
    QVERIFY(fit(11, 1));
    showTab("PageControl2", 1);
    // Each click on this bar is worth 5 and each on the next is worth 3, so 5 clicks give + 25 and
    // 3 clicks give - 9, the figures in the commander's line below.
    clickArrow(control<QScrollBar>("ScrollBar2"), QStyle::SC_ScrollBarSubLine, 5);
    clickArrow(control<QScrollBar>("ScrollBar3"), QStyle::SC_ScrollBarSubLine, 3);

    addProject(QStringLiteral("Разведчик"), true);
    QCOMPARE(text("StaticText48"), QStringLiteral("Командир: Скорость (+ 25) / Расход (- 9)"));
    // The name is the same as the first project's. Names need not be unique, so both rows stay in
    // the list.
    addProject(QStringLiteral("Разведчик"), false);
    QCOMPARE(text("StaticText48"), QStringLiteral("Командир: не задан"));
    addProject(QStringLiteral("Третий"), false);
    QCOMPARE(rows("ListBox5"), QStringList({"Разведчик", "Разведчик", "Третий"}));
    // A project just added becomes the current row, and the fields beside the list describe it.
    QCOMPARE(control<QListWidget>("ListBox5")->currentRow(), 2);
    QCOMPARE(text("Edit23"), QStringLiteral("Третий"));
    QCOMPARE(text("StaticText46"), QStringLiteral("Корпус транспортного корабля (ур. 1)"));
    QCOMPARE(text("StaticText47"), QStringLiteral("КБ: Гуманойды (ур. 0)"));
    QCOMPARE(text("StaticText49"), QStringLiteral("3 / 50"));

    QVERIFY(clickRow("ListBox5", 0));
    QCOMPARE(text("StaticText48"), QStringLiteral("Командир: Скорость (+ 25) / Расход (- 9)"));
    typeInto("Edit23", QStringLiteral("Первый"));
    click("BitBtn1");
    QCOMPARE(rows("ListBox5"), QStringList({"Первый", "Разведчик", "Третий"}));
    // Renaming drops the selection but leaves the details of the renamed project on show.
    // Deleting, further down, clears both.
    QCOMPARE(control<QListWidget>("ListBox5")->selectedItems().size(), 0);
    QCOMPARE(text("StaticText48"), QStringLiteral("Командир: Скорость (+ 25) / Расход (- 9)"));

    QVERIFY(clickRow("ListBox5", 1));
    // An empty name is refused with a message, and the list stays as it was.
    typeInto("Edit23", QString());
    click("BitBtn1");
    QCOMPARE(takeBoxes(), QStringList{"Ошибка!: Введите название проекта"});
    QCOMPARE(rows("ListBox5"), QStringList({"Первый", "Разведчик", "Третий"}));

    // The refused rename left row 1 selected, so this deletes the second project without another
    // click on the list.
    click("BitBtn3");
    QCOMPARE(rows("ListBox5"), QStringList({"Первый", "Третий"}));
    QCOMPARE(control<QListWidget>("ListBox5")->selectedItems().size(), 0);
    QCOMPARE(text("StaticText46"), QStringLiteral("Корпус:"));
    QCOMPARE(text("StaticText47"), QStringLiteral("КБ:"));
    QCOMPARE(text("StaticText48"), QStringLiteral("Командир:"));
    QCOMPARE(text("Edit23"), QString());
    QCOMPARE(text("StaticText49"), QStringLiteral("2 / 50"));
    QVERIFY(clickRow("ListBox5", 1));
    QCOMPARE(text("Edit23"), QStringLiteral("Третий"));

    // Replacing stores the ship as it is now and keeps the name.
    answers << MessageBoxes::Answer::Ok;
    // The ship still has its engine, so the change asks first, and the queued Ok lets it through.
    // The edited ship now differs from the stored one.
    QVERIFY(choose("ComboBox1", 2));
    QCOMPARE(takeBoxes(), QStringList{"Внимание!: Это приведёт к очистке содержимого всех "
                                      "отсеков корабля.\n Продолжить?"});
    QVERIFY(clickRow("ListBox5", 1));
    typeInto("Edit23", QStringLiteral("Другое"));
    click("Button7");
    // The typed name is dropped in favour of the stored one, while the changed line below shows
    // that the ship itself was replaced.
    QCOMPARE(text("Edit23"), QStringLiteral("Третий"));
    QCOMPARE(text("StaticText47"), QStringLiteral("КБ: Силикойды (ур. 0)"));
}

// The dialog searches off the interface thread, shows what the model's search gives and applies
// it as the window's new design; the front is drawn point for point.
void DesignerLibraryTest::autofitFindsAppliesAndDrawsTheFront() {
    start();
    QVERIFY(fit(11, 1));
    form->findChild<QAction*>(QStringLiteral("autofitAction"))->trigger();
    auto* dialog = form->findChild<AutofitDialog*>();
    QVERIFY(dialog && dialog->isVisible());
    auto* find = dialog->findChild<QPushButton*>(QStringLiteral("findButton"));
    auto* apply = dialog->findChild<QPushButton*>(QStringLiteral("applyButton"));
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("addCondition")),
                      Qt::LeftButton);
    dialog->findChild<QDoubleSpinBox*>(QStringLiteral("conditionValue"))->setValue(5);
    dialog->findChild<QSpinBox*>(QStringLiteral("cargo"))->setValue(100);

    // This must describe the same search as the dialog: the value 5 and the cargo 100 entered
    // above, with the dialog's own defaults for the rest. A change to those defaults has to be
    // repeated here, or the two results part.
    FitProblem problem;
    problem.limits.push_back({Quantity::SpeedInt, true, 5});
    problem.cargo = 100;
    // Computed from the session's model before the dialog searches, so both start from the same
    // ship. Applying the result later changes that ship.
    const OptimizeResult expected =
        optimize(designer->session().model, {Quantity::Attack, true}, problem);
    QVERIFY(expected.found);

    QTest::mouseClick(find, Qt::LeftButton);
    // The search runs on another thread, so the result cannot be read right after the click. The
    // apply button becomes enabled once there is a design to apply, and the wait allows 60
    // seconds.
    QTRY_VERIFY_WITH_TIMEOUT(apply->isEnabled(), 60000);
    auto* values = dialog->findChild<QTableWidget*>(QStringLiteral("values"));
    QCOMPARE(values->item(0, 1)->text(),
             QString::number(static_cast<int>(expected.design.values[0])));
    // Decimal values as the main window writes them, the condition's entry too.
    const auto speed = static_cast<std::size_t>(Quantity::SpeedInt);
    const NumberText written = format_double(expected.design.values[speed], ',');
    QCOMPARE(
        values->item(static_cast<int>(speed), 1)->text(),
        QString::fromUtf8(written.view().data(), static_cast<qsizetype>(written.view().size())));
    QVERIFY(values->item(static_cast<int>(speed), 1)->text().contains(u','));
    auto* condition = dialog->findChild<QDoubleSpinBox*>(QStringLiteral("conditionValue"));
    QCOMPARE(condition->text(), QStringLiteral("5,000"));
    QTest::mouseClick(apply, Qt::LeftButton);
    // The fitted parts are spread over four lists, so only the sum of their rows can equal the
    // number of parts in the design.
    const int fitted = rows("ListBox1").size() + rows("ListBox2").size() + rows("ListBox3").size() +
                       rows("ListBox4").size();
    QCOMPARE(fitted, static_cast<int>(expected.design.parts.size()));
    // Applying is one undo step: the jet fitted before comes back.
    control<QAction>("undoAction")->trigger();
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.1)"});
    // Redo brings the applied design back, so the front below is computed for that ship, both here
    // and in the dialog.
    control<QAction>("redoAction")->trigger();

    const FrontResult front = pareto_front(designer->session().model, {Quantity::Attack, true},
                                           {Quantity::SpeedInt, true}, problem);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("frontButton")),
                      Qt::LeftButton);
    // The find button is enabled again when the search ends, which makes it the sign to wait for
    // before the chart is read.
    QTRY_VERIFY_WITH_TIMEOUT(find->isEnabled(), 60000);
    auto* chart = dialog->findChild<QChartView*>(QStringLiteral("frontChart"));
    QCOMPARE(chart->chart()->series().size(), 1);
    QCOMPARE(static_cast<QScatterSeries*>(chart->chart()->series().front())->count(),
             static_cast<int>(front.points.size()));
    // Both checks are needed: a chart uses its locale for the axis numbers only when
    // localizeNumbers is on.
    QVERIFY(chart->chart()->localizeNumbers());
    QCOMPARE(chart->chart()->locale().decimalPoint(), QStringLiteral(","));
}

void DesignerLibraryTest::loadingMovesTheSlidersOnlyWithTheCommander() {
    start();
    QVERIFY(fit(11, 1));
    QVERIFY(fit(51, 1));
    showTab("PageControl2", 1);
    auto* speed = control<QScrollBar>("ScrollBar2");
    auto* economy = control<QScrollBar>("ScrollBar3");
    clickArrow(speed, QStyle::SC_ScrollBarSubLine, 5);
    clickArrow(economy, QStyle::SC_ScrollBarSubLine, 3);
    // Kept to compare after loading, when the ship's own figures must return even though the
    // sliders do not.
    const QString stored = text("StaticText18");
    addProject(QStringLiteral("С командиром"), true);
    // The two projects hold the same ship with the same slider settings and differ only in the
    // name and in whether the commander is stored.
    addProject(QStringLiteral("Без командира"), false);

    // Another ship with other settings.
    answers << MessageBoxes::Answer::Ok;
    QVERIFY(choose("ComboBox2", 3));
    QCOMPARE(takeBoxes().size(), 1);
    // Five clicks back bring the speed bonus from 25 to 0, and two more clicks down make it 10.
    // The economy bonus goes back to 0, so neither slider stands where it did when the projects
    // were added.
    clickArrow(speed, QStyle::SC_ScrollBarAddLine, 5);
    clickArrow(speed, QStyle::SC_ScrollBarSubLine, 2);
    clickArrow(economy, QStyle::SC_ScrollBarAddLine, 3);
    QCOMPARE(text("StaticText42"), QStringLiteral("10"));
    QCOMPARE(text("StaticText43"), QStringLiteral("0"));

    // The project without a commander restores the ship and its parts but leaves the sliders at 10
    // and 0.
    QVERIFY(clickRow("ListBox5", 1));
    click("BitBtn4");
    QCOMPARE(text("StaticText42"), QStringLiteral("10"));
    QCOMPARE(speed->value(), 140);
    QCOMPARE(text("StaticText43"), QStringLiteral("0"));
    QCOMPARE(control<QComboBox>("ComboBox2")->currentIndex(), 0);
    QCOMPARE(text("StaticText18"), stored);
    // The loaded lists read as the catalogue names them.
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.1)"});
    QCOMPARE(rows("ListBox2"), QStringList{"ПРМ (ур.1)"});
    QCOMPARE(control<QListWidget>("ListBox5")->currentRow(), 1);
    QCOMPARE(text("StaticText48"), QStringLiteral("Командир: не задан"));
    // The same ship with a bonus of 10, kept to show below that the loaded commander's 25 really
    // reaches the calculation.
    const QString slowerSpeed = text("Edit16");

    QVERIFY(clickRow("ListBox5", 0));
    click("BitBtn4");
    QCOMPARE(text("StaticText42"), QStringLiteral("25"));
    QCOMPARE(text("StaticText43"), QStringLiteral("9"));
    // The bars run against the bonus: speed stands at 150 less the bonus, so 10 gives 140 and 25
    // gives 125. Economy stands at 90 less the bonus, so 9 gives 81.
    QCOMPARE(speed->value(), 125);
    QCOMPARE(economy->value(), 81);
    QVERIFY(text("Edit16") != slowerSpeed);

    // The loaded ship is edited like any other: its rows remove by double click.
    showTab("PageControl2", 0);
    QVERIFY(doubleClickRow("ListBox1", 0));
    QCOMPARE(rows("ListBox1"), QStringList());
    QCOMPARE(text("StaticText22"), QStringLiteral("4"));
}

void DesignerLibraryTest::menuFileCommandsKeepTheWorkingFolder() {
    start();
    const QString home = QDir::currentPath();
    QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
    // Makes the chooser leave the process in another folder, as a file dialog may. The commands
    // must put the working folder back, because default.kvz is opened by a relative name.
    chooser.wanderTo = home + QStringLiteral("/elsewhere");
    auto trigger = [this](const char* item) { control<QAction>(item)->trigger(); };

    // With no projects there is nothing to save and no dialog opens.
    trigger("N4");
    QCOMPARE(chooser.requests.size(), std::size_t{0});

    QVERIFY(fit(11, 1));
    showTab("PageControl2", 1);
    addProject(QStringLiteral("Сохранённый"), false);
    const std::string saved = (home + QStringLiteral("/elsewhere/copy.kvz")).toStdString();
    chooser.answer = saved;
    trigger("N4");
    QCOMPARE(chooser.requests.size(), std::size_t{1});
    const FileRequest& save = chooser.requests.back();
    QVERIFY(save.save);
    QCOMPARE(QString::fromUtf8(save.title), QStringLiteral("Сохранить проекты"));
    QCOMPARE(QString::fromUtf8(save.filter), QStringLiteral("проекты|*.kvz"));
    QCOMPARE(QString::fromUtf8(save.extension), QStringLiteral("kvz"));
    // The dialog is asked to open in the working folder, not in the one the chooser wandered to.
    QCOMPARE(QString::fromStdString(save.directory), home);
    QCOMPARE(QDir::currentPath(), home);
    QVERIFY(QFile::exists(QString::fromStdString(saved)));

    // Empties the library, so that the row seen after loading can have come only from the saved
    // copy.
    click("BitBtn3");
    QCOMPARE(text("StaticText49"), QStringLiteral("0 / 50"));
    // No answer stands for a cancelled dialog: nothing is loaded, and the working folder still has
    // to be restored.
    chooser.answer = std::nullopt;
    trigger("N5");
    QCOMPARE(QDir::currentPath(), home);
    QCOMPARE(rows("ListBox5"), QStringList());
    chooser.answer = saved;
    trigger("N5");
    const FileRequest& open = chooser.requests.back();
    QVERIFY(!open.save);
    QCOMPARE(QString::fromUtf8(open.title), QStringLiteral("Загрузить проекты"));
    QCOMPARE(QString::fromUtf8(open.filter), QStringLiteral("проекты|*.kvz"));
    QCOMPARE(QDir::currentPath(), home);
    QCOMPARE(rows("ListBox5"), QStringList{"Сохранённый"});
    QCOMPARE(text("StaticText49"), QStringLiteral("1 / 50"));
    // Loading a file leaves no project selected, even with a single row in the list.
    QCOMPARE(control<QListWidget>("ListBox5")->selectedItems().size(), 0);

    chooser.answer = (home + QStringLiteral("/elsewhere/missing.kvz")).toStdString();
    trigger("N5");
    QCOMPARE(takeBoxes(), QStringList{QStringLiteral("Ошибка.: Файл \"%1\" не найден.")
                                          .arg(QString::fromStdString(*chooser.answer))});
    // A load that fails must not touch the projects already in the list.
    QCOMPARE(rows("ListBox5"), QStringList{"Сохранённый"});

    const QString report = home + QStringLiteral("/elsewhere/ship.txt");
    chooser.answer = report.toStdString();
    trigger("N2");
    const FileRequest& exported = chooser.requests.back();
    QVERIFY(exported.save);
    QCOMPARE(QString::fromUtf8(exported.title), QStringLiteral("Выгрузить проект"));
    QCOMPARE(QString::fromUtf8(exported.filter), QStringLiteral("текстовый|*.txt"));
    QCOMPARE(QString::fromUtf8(exported.extension), QStringLiteral("txt"));
    QCOMPARE(QDir::currentPath(), home);
    // The report is written in code page 1251, so its bytes are converted to UTF-8 before they are
    // compared with the literals.
    const QString lines = QString::fromStdString(from_cp1251(fileBytes(report).toStdString()));
    QVERIFY2(lines.startsWith(QStringLiteral("Корпус транспортного корабля (ур. 1);")),
             qPrintable(lines));
    QVERIFY(lines.contains(QStringLiteral("Двигатель 1: Реактивный двигатель (ур. 1);")));
}

void DesignerLibraryTest::aboutOpensFromTheMenu() {
    start();
    auto* author = control<QAction>("N1");
    QVERIFY(!about->isVisible());
    author->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    // The main window stays usable while it is open.
    QVERIFY(fit(11, 1));
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.1)"});
}

void DesignerLibraryTest::exitWritesTheLibrary() {
    start();
    QVERIFY(!QFile::exists(QStringLiteral("default.kvz")));
    QVERIFY(form->close());
    QVERIFY(QFile::exists(QStringLiteral("default.kvz")));
    // A library without projects is still written, as a file of 0 bytes. Each stored project adds
    // 1280, which projectsSurviveARestart() relies on.
    QCOMPARE(QFileInfo(QStringLiteral("default.kvz")).size(), 0);
}

void DesignerLibraryTest::exitWriteFailureCanKeepTheWindowOpen() {
    start();
    // A folder where the library file should be: the file cannot be written.
    QVERIFY(QDir().mkdir(QStringLiteral("default.kvz")));
    // Only one answer is queued although two boxes appear: the error merely informs, and the
    // question after it takes the answer. Cancel there has to stop the close.
    answers << MessageBoxes::Answer::Cancel;
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    const QStringList shown = takeBoxes();
    QCOMPARE(shown.size(), 2);
    QVERIFY2(shown[0].startsWith(QStringLiteral("Ошибка.: ")) &&
                 shown[0].contains(QStringLiteral("\"default.kvz\"")),
             qPrintable(shown[0]));
    QCOMPARE(shown[1], QStringLiteral("Внимание!: Проекты не записаны в файл \"default.kvz\".\n"
                                      "Закрыть программу без записи?"));
    QCOMPARE(questionDefaults, QList{MessageBoxes::Answer::Cancel}); // Enter keeps the projects
    // The second attempt fails to write again and shows both boxes anew, but this time Ok lets the
    // window close without a file.
    answers << MessageBoxes::Answer::Ok;
    QVERIFY(form->close());
    QCOMPARE(takeBoxes().size(), 2);
}

void DesignerLibraryTest::aSecondWindowMayContinueReadOnly() {
    writeLibraryFile({QStringLiteral("Первый")});
    const QByteArray written = fileBytes(QStringLiteral("default.kvz"));
    // Plays the part of another running window. The lock must be taken before start() and is held
    // until the end of the test, so the close at the end also meets it.
    FileLock firstWindow;
    QCOMPARE(firstWindow.take(LibraryLockFile), FileLock::Result::Taken);
    answers << MessageBoxes::Answer::Ok;
    start();
    const QStringList shown = takeBoxes();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(QStringLiteral("уже открыты в другом окне")), qPrintable(shown[0]));
    // Even without the lock the file is read, and its projects are listed.
    QCOMPARE(rows("ListBox5"), QStringList{"Первый"});

    showTab("PageControl2", 1);
    addProject(QStringLiteral("Второй"), false);
    answers << MessageBoxes::Answer::Ok; // close without writing
    QVERIFY(form->close());
    QCOMPARE(takeBoxes().size(), 1);
    // The project added in this window lived only in memory: the file must still match the bytes
    // read before the start, one by one.
    QCOMPARE(fileBytes(QStringLiteral("default.kvz")), written);
}

void DesignerLibraryTest::projectsSurviveARestart() {
    start();
    QVERIFY(fit(11, 2));
    QVERIFY(fit(51, 1));
    QVERIFY(fit(22, 1));
    showTab("PageControl2", 1);
    clickArrow(control<QScrollBar>("ScrollBar2"), QStyle::SC_ScrollBarSubLine, 5);
    clickArrow(control<QScrollBar>("ScrollBar3"), QStyle::SC_ScrollBarSubLine, 3);
    addProject(QStringLiteral("Разведчик"), true);
    // The ship has parts, so the next change asks before it clears them. The Ok makes the second
    // project an empty ship, in contrast to the first with its three parts.
    answers << MessageBoxes::Answer::Ok;
    pressUpDown("UpDown3", 3);
    QCOMPARE(takeBoxes().size(), 1);
    addProject(QStringLiteral("Пустой"), false);
    QVERIFY(form->close());
    const QByteArray written = fileBytes(QStringLiteral("default.kvz"));
    // Two records of 1280 bytes, 2560 in all: an empty ship takes as much room as a fitted one.
    QCOMPARE(written.size(), 2 * 1280);
    // Ends the run but stays in the folder, so the next start() finds the file just written.
    stop();

    start();
    QCOMPARE(rows("ListBox5"), QStringList({"Разведчик", "Пустой"}));
    QCOMPARE(text("StaticText49"), QStringLiteral("2 / 50"));
    showTab("PageControl2", 1);
    QVERIFY(clickRow("ListBox5", 0));
    QCOMPARE(text("StaticText48"), QStringLiteral("Командир: Скорость (+ 25) / Расход (- 9)"));
    click("BitBtn4");
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.2)"});
    QCOMPARE(rows("ListBox2"), QStringList{"ПРМ (ур.1)"});
    QCOMPARE(rows("ListBox3"), QStringList{"Легкий лазер (ур.1)"});
    QCOMPARE(text("StaticText42"), QStringLiteral("25"));
    QVERIFY(form->close());
    // Reading the library and writing it back must give the same bytes, and loading a project into
    // the editor must not alter the stored one.
    QCOMPARE(fileBytes(QStringLiteral("default.kvz")), written);
}

void DesignerLibraryTest::designCodesGoThroughTheClipboard() {
    start();
    QClipboard* clipboard = QGuiApplication::clipboard();
    QVERIFY(fit(11, 2));
    showTab("PageControl2", 1);
    addProject(QStringLiteral("Разведчик"), false);

    // On the project list the keys copy the selected project, its name with it.
    auto* list = control<QListWidget>("ListBox5");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    // Kept to compare with the context menu's result and to paste later.
    const QString project = clipboard->text();
    QVERIFY2(project.startsWith(QStringLiteral("KVZ1")), qPrintable(project));
    // This copies the design being edited, whose code differs from the project's because the
    // project carries its name.
    control<QAction>("N7")->trigger();
    const QString design = clipboard->text();
    QVERIFY2(design.startsWith(QStringLiteral("KVZ1")) && design != project, qPrintable(design));

    // The list's context menu does what its keys do.
    clipboard->clear();
    // The timer is set before the menu is asked for, because the menu holds up the emit below
    // until it is closed. The timer then fires inside the menu's own event loop, triggers the
    // entry and closes the menu, so that the test can go on.
    QTimer::singleShot(0, this, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menu->findChild<QAction*>(QStringLiteral("CopyCode"))->trigger();
            menu->close();
        }
    });
    Q_EMIT list->customContextMenuRequested(list->visualItemRect(list->item(0)).center());
    // The clipboard was cleared first, so an equal text can only come from the menu.
    QCOMPARE(clipboard->text(), project);

    // Pasting asks before it replaces a design with parts, and fills the name field.
    QVERIFY(fit(11, 3));
    typeInto("Edit23", QStringLiteral("Другое"));
    // The code is found even with other text in front of it, as when a whole chat message is
    // copied.
    clipboard->setText(QStringLiteral("держи:\n") + project);
    answers << MessageBoxes::Answer::Ok;
    control<QAction>("N8")->trigger();
    QCOMPARE(takeBoxes(), QStringList{"Внимание!: Текущий проект будет заменён проектом из "
                                      "кода.\n Продолжить?"});
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.2)"});
    QCOMPARE(text("Edit23"), QStringLiteral("Разведчик"));

    clipboard->setText(QStringLiteral("ничего"));
    // Without a code there is nothing to replace, so the error comes alone, with no question
    // before it and no answer queued.
    control<QAction>("N8")->trigger();
    QCOMPARE(takeBoxes(), QStringList{"Ошибка!: В тексте нет кода проекта"});
}

// Each row gives a filter in the caption|pattern form and the text expected from it. The first has
// a caption, so the pattern goes into brackets behind it. The second has no bar and must come
// through unchanged.
void DesignerLibraryTest::fileFilterAsTheDialogTakesIt_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("shown");
    QTest::newRow("caption and pattern") << "проекты|*.kvz"
                                         << "проекты (*.kvz)";
    QTest::newRow("pattern only") << "*.txt"
                                  << "*.txt";
}

void DesignerLibraryTest::fileFilterAsTheDialogTakesIt() {
    QFETCH(QString, filter);
    QFETCH(QString, shown);
    // The filter goes in as UTF-8 bytes, the same encoding in which the recorded requests are
    // decoded above, so the Cyrillic caption is tested as well.
    QCOMPARE(qt_filter(filter.toUtf8().constData()), shown);
}

} // namespace kvz

QTEST_MAIN(kvz::DesignerLibraryTest)
#include "designer_library_test.moc"
