/*
 * Drives the main window as a user would and checks what its controls show, which signals they
 * send and how they are laid out. The tests reach controls by object name or through the panel
 * accessors of the form, which comes from the WindowFixture base. A slot ending in _data fills a
 * table, and the slot it is named after runs once for each row. Tests that depend on focus or
 * shortcuts first show the window and wait until it is active. The layout test gets its longest
 * texts from fillWidest and previewWidest, and the search tests read the tree through
 * visibleNodes.
 */
#include "ui/about_window.h"
#include "ui/colour_scheme.h"
#include "ui/compartment_lists.h"
#include "ui/component_tree_view.h"
#include "ui/info_panel.h"
#include "ui/library_tab.h"
#include "ui/main_window.h"
#include "ui/selection_column.h"
#include "ui/ship_panel.h"
#include "ui/up_down.h"
#include "ui/value_field.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <utility>

#include "tests/ui/jpeg_fixture.h"
#include "tests/ui/typing.h"
#include "tests/ui/window_fixture.h"

namespace kvz {

// QObject has to be the first base for moc. Protected inheritance keeps the fixture's members
// within reach of the tests without making them public.
class MainWindowTest : public QObject, protected WindowFixture {
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls slots named init and cleanup around each test function, and around each single
    // row of one that has a data table.
    void init() { enterFolderWithWindow(); }
    void cleanup() { leaveFolder(); }

    void namedControlCarriesItsCaption_data();
    void namedControlCarriesItsCaption();
    void captionsBesideTheValues();
    void choicesListTheRacesAndHulls();
    void tabsStandOnTheLeftWithTheFirstShown();
    void menuItemsReportTheirCommand();
    void everyMenuAndItemHasAnAccessLetterOfItsOwn();
    void quitShortcutClosesThroughTheExit();
    void searchNarrowsTheTree_data();
    void searchNarrowsTheTree();
    void searchClearedByEscRestoresTheTree();
    void findShortcutAndEnterInTheTree();
    void controlsHaveDistinctAccessibleNames();
    void arrowPairsAnswerKeysAndAccessibleActions();
    void deleteKeyAsksToRemoveTheSelectedRow();
    void tabWalksInReadingOrder();
    void darkSchemeReachesTheFaceColouredControls();
    void changeMarksReadWellOnEitherScheme();
    void windowGrowsFromItsDesignSize();
    void nothingIsClippedOrOutside_data();
    void nothingIsClippedOrOutside();
};

void MainWindowTest::namedControlCarriesItsCaption_data() {
    // QFETCH finds a column by this name and type, so both have to match the variables in the
    // test.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // Captions are compared exactly, spaces at either end included, as in " + командир" or
    // "Загрузить проект ".
    const char* rows[][2] = {
        {"StaticText7", "0"},
        {"Button6", "Макс"},
        {"StaticText11", "1"},
        {"Button5", "Макс"},
        {"StaticText18", "0  /  0"},
        {"StaticText19", "0  /  0"},
        {"StaticText20", "0  /  0  /  0"},
        {"StaticText21", "0  /  0  /  0"},
        {"StaticText22", "0"},
        {"StaticText23", "0"},
        {"StaticText24", "0"},
        {"StaticText25", "0"},
        {"StaticText27", "0"},
        {"Edit1", "0"},
        {"Edit15", "0"},
        {"Edit3", "0"},
        {"Edit14", "0"},
        {"Edit16", "0"},
        {"Edit21", "0"},
        {"Edit22", "0"},
        {"StaticText38", "0"},
        {"StaticText39", "0"},
        {"StaticText42", "0"},
        {"StaticText43", "0"},
        {"Label2", "Уровень :"},
        {"Label3", "0"},
        {"Label7", "Масса :"},
        {"Edit2", "0"},
        {"Button1", "Макс"},
        {"Button2", "Мин"},
        {"Button3", "Информация -->"},
        {"Button4", "Добавить в проект "},
        {"StaticText44", "Проекты:"},
        {"StaticText49", "0 / 50"},
        {"StaticText45", "Название:"},
        {"Edit23", ""},
        {"BitBtn1", "Изменить название"},
        {"BitBtn2", "Добавить текущий проект"},
        {"CheckBox1", " + командир"},
        {"Button7", "Заменить выбранный проект текущим"},
        {"StaticText46", "Корпус:"},
        {"StaticText47", "КБ:"},
        {"StaticText48", "Командир:"},
        {"BitBtn4", "Загрузить проект "},
        {"BitBtn3", "Удалить проект из списка "},
    };
    // The control's name doubles as the row's tag, so a failure says which control it was.
    for (const auto& row : rows) {
        QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }
    // An empty caption means two things: a label, button or line edit among these must show no
    // text, while for the other kinds the row only checks that there is one control of that name.
    for (const char* name :
         {"ComboBox1",  "ComboBox2", "UpDown2",  "UpDown3",  "UpDown1",  "Image1",     "Image2",
          "ListBox1",   "ListBox2",  "ListBox3", "ListBox4", "ListBox5", "ScrollBar1", "ScrollBar2",
          "ScrollBar3", "TreeView1", "Bevel12",  "Label1",   "Label4",   "Label5",     "Label6",
          "Label8",     "Label9",    "Label10",  "Label11",  "Label12"}) {
        QTest::newRow(name) << QString::fromUtf8(name) << QString();
    }
}

void MainWindowTest::namedControlCarriesItsCaption() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    const QList<QWidget*> found = form->findChildren<QWidget*>(name);
    // Catches a missing control and a name given twice alike. QCOMPARE leaves the function when it
    // fails, so front() is not reached on an empty list.
    QCOMPARE(found.size(), 1);
    QWidget* control = found.front();
    if (auto* label = qobject_cast<QLabel*>(control)) {
        QCOMPARE(label->text(), caption);
    } else if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        // QAbstractButton covers the check box as well as the push buttons.
        QCOMPARE(button->text(), caption);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        QCOMPARE(edit->text(), caption);
    } else {
        // A row that expects text from a kind of control not read above fails here, rather than
        // passing with its caption unchecked.
        QVERIFY2(caption.isEmpty(), "a control without a caption");
    }
}

void MainWindowTest::captionsBesideTheValues() {
    // These captions are looked for by their text alone, so the texts of the labels anywhere in
    // the window go into one list first. Neither their order nor their place matters.
    QStringList shown;
    for (const QLabel* label : form->findChildren<QLabel*>()) {
        shown << label->text();
    }
    for (const char* caption : {"Расса :",
                                "КБ :",
                                "Корпус :",
                                "Уровень корпуса :",
                                "Двигатель :",
                                "Оружие :",
                                "Броня :",
                                "Дополнительные узлы :",
                                "Масса / Грузоподъёмность :",
                                "Атака / Живучесть :",
                                "Мощность: системная/межзвёздная/гипер :",
                                "Расход Г-3: системная/межзвёздная/гипер :",
                                "В бою (макс/мин):",
                                "/ ",
                                "Жилые отсеки:",
                                "Макс. скорость (сл/ч): системная/межзвёздная/гипер :",
                                "Расход Г-3 (1пе/сл, при пустом трюме):",
                                "Мин. скорость (сл/ч): системная/межзвёздная/гипер   :",
                                "Расход Г-3 (1пе/сл, при полном трюме):",
                                "Скорость (сл/ч): системная/межзвёздная/гипер :",
                                "Расход Г-3 (1пе/сл):",
                                "Скорость в бою :",
                                "Загружено:        ",
                                "Места осталось:",
                                "Скорость:",
                                "Экономия:",
                                "Уровень :",
                                "Информация :"}) {
        // The list's contains() compares whole strings, so "Расса :" without its space, or a
        // longer caption that merely includes it, does not count.
        QVERIFY2(shown.contains(QString::fromUtf8(caption)), caption);
    }
}

void MainWindowTest::choicesListTheRacesAndHulls() {
    // Reads the entries in order, so the comparisons below fix each entry's index as well as its
    // wording.
    auto items = [this](const char* name) {
        QStringList texts;
        auto* box = form->findChild<QComboBox*>(QString::fromLatin1(name));
        for (int i = 0; i < box->count(); ++i) {
            texts << box->itemText(i);
        }
        return texts;
    };
    QCOMPARE(items("ComboBox1"),
             QStringList({"Гуманойды", "Плазмойды", "Силикойды", "Инсектойды"}));
    QCOMPARE(items("ComboBox2"), QStringList({"Транспортный", "Б. Транспортный", "Истребитель",
                                              "Крейсер", "Линкор", "Планетарник", "Авианосец"}));
    // Both choices start at their first entry: "Гуманойды" and "Транспортный".
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("ComboBox1"))->currentIndex(), 0);
    QCOMPARE(form->findChild<QComboBox*>(QStringLiteral("ComboBox2"))->currentIndex(), 0);
}

void MainWindowTest::tabsStandOnTheLeftWithTheFirstShown() {
    // One row for each tab widget; pages and captions share an index, so pages[1] is the page
    // behind captions[1].
    struct Tabs {
        const char* control;
        const char* pages[2];
        const char* captions[2];
    };
    const Tabs all[] = {
        {"PageControl2", {"TabSheet3", "TabSheet4"}, {"Текущ. проект  ", "Все  проекты"}},
        {"PageControl1", {"TabSheet1", "TabSheet2"}, {"Статика", "Динамика"}},
    };
    for (const Tabs& tabs : all) {
        auto* control = form->findChild<QTabWidget*>(QString::fromLatin1(tabs.control));
        // Checked before use, so a renamed control gives a failure with its name instead of a null
        // pointer.
        QVERIFY2(control, tabs.control);
        QCOMPARE(control->tabPosition(), QTabWidget::West);
        QCOMPARE(control->count(), 2);
        QCOMPARE(control->currentIndex(), 0);
        for (int i = 0; i < 2; ++i) {
            QCOMPARE(control->widget(i)->objectName(), QString::fromLatin1(tabs.pages[i]));
            QCOMPARE(control->tabText(i), QString::fromUtf8(tabs.captions[i]));
        }
    }
    // The search starts from the page and not from the form, so a hit proves that the control lies
    // on that page.
    auto* dynamicTab = form->findChild<QWidget*>(QStringLiteral("TabSheet2"));
    QVERIFY(dynamicTab->findChild<QWidget*>(QStringLiteral("ScrollBar1")));
    QVERIFY(dynamicTab->findChild<QWidget*>(QStringLiteral("Edit22")));
    auto* library = form->findChild<QWidget*>(QStringLiteral("TabSheet4"));
    QVERIFY(library->findChild<QWidget*>(QStringLiteral("ListBox5")));
}

void MainWindowTest::menuItemsReportTheirCommand() {
    auto* file = form->findChild<QMenu*>(QStringLiteral("N6"));
    QVERIFY(file);
    QCOMPARE(file->title(), QStringLiteral("&Файл"));
    // The access key is taken from the letter after the ampersand, Cyrillic included: "&Файл"
    // gives Alt+Ф.
    QCOMPARE(QKeySequence::mnemonic(file->title()).toString(), QStringLiteral("Alt+Ф"));
    QStringList menus;
    for (const QAction* menu : form->menuBar()->actions()) {
        menus << menu->text();
    }
    // The ampersands are part of the comparison. "&Сравнение" has the letter С, so "С&ервис" takes
    // its second letter.
    QCOMPARE(menus, (QStringList{QStringLiteral("&Файл"), QStringLiteral("&Правка"),
                                 QStringLiteral("&Сравнение"), QStringLiteral("С&ервис"),
                                 QStringLiteral("&Вид")}));

    auto* autofit = form->findChild<QAction*>(QStringLiteral("autofitAction"));
    QVERIFY(autofit);
    QCOMPARE(autofit->text(), QStringLiteral("&Автоподбор"));
    QCOMPARE(autofit->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F5));
    // A spy counts only what is sent after it is made, so it has to stand before the trigger.
    QSignalSpy autofitSpy(form.get(), &TForm1::autofitRequested);
    autofit->trigger();
    QCOMPARE(autofitSpy.count(), 1);
    QSignalSpy save(form.get(), &TForm1::saveProjectsRequested);
    QSignalSpy load(form.get(), &TForm1::loadProjectsRequested);
    QSignalSpy exportReport(form.get(), &TForm1::exportRequested);
    QSignalSpy copyCode(form.get(), &TForm1::copyCodeRequested);
    QSignalSpy pasteCode(form.get(), &TForm1::pasteCodeRequested);
    QSignalSpy author(form.get(), &TForm1::authorRequested);
    struct Item {
        const char* name;
        const char* caption;
        QSignalSpy* spy;
        const char* keys;
    };
    // The rows stand in the order of the menu, because the loop below pairs them with the actions
    // by index.
    const Item items[] = {{"N4", "&Сохранить проекты", &save, "Ctrl+S"},
                          {"N5", "&Загрузить проекты", &load, "Ctrl+O"},
                          {"N2", "&Выгрузить текущий", &exportReport, "Ctrl+E"},
                          {"N7", "&Копировать код проекта", &copyCode, "Ctrl+Shift+C"},
                          {"N8", "Вс&тавить код проекта", &pasteCode, "Ctrl+Shift+V"},
                          {"N1", "&Автор", &author, "F1"}};
    constexpr int count = static_cast<int>(std::size(items));
    const QList<QAction*> actions = file->actions();
    // The commands of the table plus two more entries, the separator and the exit: 6 + 2 = 8.
    QCOMPARE(actions.size(), count + 2);
    form->show();
    // Shortcuts act only in an active window.
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    for (int i = 0; i < count; ++i) {
        const QKeySequence keys(QString::fromLatin1(items[i].keys));
        QCOMPARE(actions[i]->objectName(), QString::fromLatin1(items[i].name));
        QCOMPARE(actions[i]->text(), QString::fromUtf8(items[i].caption));
        QCOMPARE(actions[i]->shortcut(), keys);
        // The shortcut reaches the command from anywhere in the window.
        QTest::keySequence(form.get(), keys);
        for (int j = 0; j < count; ++j) {
            // Each command has fired once when its turn is over and the later ones not yet. After
            // i = 2 the counts are 1, 1, 1, 0, 0, 0, so a key that sets off a second command, or
            // one from before again, is caught.
            QCOMPARE(items[j].spy->count(), j <= i ? 1 : 0);
        }
    }
    QVERIFY(actions[count]->isSeparator());
    QCOMPARE(actions[count + 1]->text(), QStringLiteral("Вы&ход"));
}

// Alt and a letter opens each menu of the bar, and within an open menu each item's letter picks
// that item alone.
void MainWindowTest::everyMenuAndItemHasAnAccessLetterOfItsOwn() {
    // Faults are gathered and shown together at the end. A QVERIFY inside the lambda would only
    // return from the lambda, and the test would go on.
    QStringList faults;
    const auto check = [&faults](const QString& where, const QList<QAction*>& actions) {
        // Made anew on each call, so letters have to differ only within one menu: С may serve
        // "&Сравнение" in the bar and "&Сохранить проекты" in the file menu.
        QSet<QString> taken;
        for (const QAction* action : actions) {
            if (action->isSeparator()) {
                continue;
            }
            const QString letter = QKeySequence::mnemonic(action->text()).toString();
            // The letter is empty when the caption has no ampersand. Of two items sharing a
            // letter, the later one is reported.
            if (letter.isEmpty() || taken.contains(letter)) {
                faults << where + QStringLiteral(": ") + action->text();
            }
            taken.insert(letter);
        }
    };
    const QList<QAction*> menus = form->menuBar()->actions();
    check(QStringLiteral("menu bar"), menus);
    for (const QAction* menu : menus) {
        check(menu->text(), menu->menu()->actions());
    }
    // The lists' context menus as well.
    for (const QListWidget* list : form->compartmentLists()->findChildren<QListWidget*>()) {
        // With the ActionsContextMenu policy a widget's own actions are its context menu, so they
        // can be checked without opening it.
        check(list->accessibleName(), list->actions());
    }
    bool projectMenuSeen = false;
    // The project list's menu has to be open to be read. The check is queued before the request,
    // since a menu that runs its own event loop would hold the test until it is closed.
    QTimer::singleShot(0, this, [&] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            projectMenuSeen = true;
            check(menu->objectName(), menu->actions());
            menu->close();
        }
    });
    // The request is sent by hand in place of a right click. The position plays no part in the
    // check.
    Q_EMIT form->libraryTab()
        ->findChild<QListWidget*>(QStringLiteral("ListBox5"))
        ->customContextMenuRequested(QPoint(1, 1));
    // Without this, a menu that never came up would leave nothing to check and the test would
    // pass.
    QVERIFY(projectMenuSeen);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void MainWindowTest::quitShortcutClosesThroughTheExit() {
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    int asked = 0;
    // Answers true, that is, lets the window close, and counts the calls: a shortcut that hid the
    // window without asking would leave 0, one that asked twice would give 2.
    form->setCloseHandler([&] {
        ++asked;
        return true;
    });
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    QCOMPARE(asked, 1);
    QVERIFY(!form->isVisible());
}

void MainWindowTest::windowGrowsFromItsDesignSize() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QCOMPARE(form->windowTitle(), QStringLiteral("Кварзон"));
    // The window opens at its smallest allowed size, so from here it can only grow.
    QCOMPARE(form->size(), form->minimumSize());
    const Qt::WindowFlags flags = form->windowFlags();
    QVERIFY(flags & Qt::WindowMaximizeButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    // Rows that show and hide inside the window never change its size.
    const QSize before = form->size();
    // Shown by hand; the event loop then has to run for the layout to take them in before the size
    // is compared.
    form->findChild<QWidget*>(QStringLiteral("Label5"))->show();
    form->findChild<QWidget*>(QStringLiteral("Label7"))->show();
    QApplication::processEvents();
    QCOMPARE(form->size(), before);

    // Room added to the window goes to the lists, the tree and the info panel.
    const char* growing[] = {"ListBox1", "ListBox3", "TreeView1", "infoFrame"};
    // Kept in the order of the names above, because the loop after the resize pairs the two by
    // index.
    QList<QSize> sizes;
    for (const char* name : growing) {
        sizes << form->findChild<QWidget*>(QString::fromLatin1(name))->size();
    }
    form->resize(before + QSize(300, 240));
    QApplication::processEvents();
    for (int i = 0; i < sizes.size(); ++i) {
        const QSize now = form->findChild<QWidget*>(QString::fromLatin1(growing[i]))->size();
        // Each of the four has to gain in both directions. One that only became wider would fail,
        // with its sizes before and after in the message.
        QVERIFY2(now.width() > sizes[i].width() && now.height() > sizes[i].height(),
                 qPrintable(QStringLiteral("%1: %2x%3 -> %4x%5")
                                .arg(QString::fromLatin1(growing[i]))
                                .arg(sizes[i].width())
                                .arg(sizes[i].height())
                                .arg(now.width())
                                .arg(now.height())));
    }
}

// Every caption gets at least the room its text asks for, and every control lies inside the
// window.
// The widest texts the window is given: the largest hull's figures, the longest captions of the
// info rows and of the library summary.
void fillWidest(TForm1& window) {
    // The texts go straight to the panels' setters and not through a model, so the figures need
    // not agree with one another; only their length matters.
    ShipPanel* ship = window.shipPanel();
    ship->setText(PanelControl::StaticText18, QStringLiteral("123456  /  123456"));
    ship->setText(PanelControl::StaticText19, QStringLiteral("-12345  /  123456"));
    ship->setText(PanelControl::StaticText20, QStringLiteral("123456  /  123456  /  123456"));
    ship->setText(PanelControl::StaticText21, QStringLiteral("123456  /  123456  /  123456"));
    ship->setText(PanelControl::StaticText27, QStringLiteral("140"));
    ship->setText(PanelControl::StaticText38, QStringLiteral("60000"));
    ship->setText(PanelControl::StaticText39, QStringLiteral("-60000"));
    ship->setSpeedSetting(150);
    ship->setEconomySetting(90);
    for (int i = 0; i < PanelControlCount; ++i) {
        const auto control = static_cast<PanelControl>(i);
        // Relies on the order of PanelControl: the controls from Edit1 to the end get the long
        // fraction, and whatever stands before Edit1 is left as it is.
        if (control >= PanelControl::Edit1) {
            ship->setText(control, QStringLiteral("0,266666666666667"));
        }
    }
    // Compartments are counted from 1 up to and including CompartmentCount, unlike the panel
    // controls above, which start at 0.
    for (CompartmentKind kind = 1; kind <= CompartmentCount; ++kind) {
        window.compartmentLists()->setCounterText(kind, QStringLiteral("20"));
        window.compartmentLists()->appendRow(
            kind, QStringLiteral("Гипер Галактический двигатель (ур.20)"));
    }
    window.selectionColumn()->setKbLevelText(QStringLiteral("8"));
    window.selectionColumn()->setHullLevelText(QStringLiteral("16"));
    window.selectionColumn()->setHullClass(1);
    window.libraryTab()->setCounterText(QStringLiteral("50 / 50"));
    window.libraryTab()->appendProject(QStringLiteral("ПланетарникZ-15"));
    window.libraryTab()->setSummary(QStringLiteral("Корпус планетарного разрушителя (ур. 3)"),
                                    QStringLiteral("КБ: Инсектойды (ур. 8)"),
                                    QStringLiteral("Командир: Скорость (+ 150) / Расход (- 90)"));
    InfoPanel* info = window.infoPanel();
    info->setLevelText(QStringLiteral("20"));
    info->setLevelEntryText(QStringLiteral("20"));
    const char* captions[] = {
        "Масса :", "Точность (%) :", "Расход Гелия-3 :", "Атака :", "Гелий-3"};
    // Stat rows have numbers of their own, so FirstStatRow is taken off to find the caption: the
    // first row reads captions[0]. The range must not be longer than the five captions.
    for (int row = InfoPanel::FirstStatRow; row <= InfoPanel::LastStatRow; ++row) {
        info->setRow(row, QString::fromUtf8(captions[row - InfoPanel::FirstStatRow]),
                     QStringLiteral("123456"));
        // A hidden row is passed over by the layout check, so its long texts would go untested.
        info->setRowVisible(row, true);
    }
}

// A preview's widest changes beside the widest values: every value moves as far as it can.
void previewWidest(ShipPanel& ship) {
    // Signs on every figure make the changes longer than the plain values that fillWidest puts
    // beside them.
    const QString pair = QStringLiteral("+123456  /  -123456");
    const QString triple = QStringLiteral("+123456  /  -123456  /  -123456");
    ship.setChange(PanelControl::StaticText18, pair, ShipPanel::Tint::Worse);
    ship.setChange(PanelControl::StaticText19, pair, ShipPanel::Tint::Better);
    ship.setChange(PanelControl::StaticText20, triple, ShipPanel::Tint::Better);
    ship.setChange(PanelControl::StaticText21, triple, ShipPanel::Tint::Worse);
    ship.setChange(PanelControl::StaticText27, QStringLiteral("+140"), ShipPanel::Tint::Better);
    // The same reliance on the order of PanelControl as in fillWidest: Edit1 and what follows it
    // take a single long number with an arrow in front.
    for (int i = static_cast<int>(PanelControl::Edit1); i < PanelControlCount; ++i) {
        ship.setChange(static_cast<PanelControl>(i), QStringLiteral("→ 0,0582549634273772"),
                       ShipPanel::Tint::Worse);
    }
}

void MainWindowTest::nothingIsClippedOrOutside_data() {
    QTest::addColumn<bool>("widest");
    QTest::addColumn<bool>("preview");
    // The preview is tried only on top of the widest values, where the two texts together need the
    // most room.
    QTest::newRow("design state") << false << false;
    QTest::newRow("widest values") << true << false;
    QTest::newRow("widest values with a preview") << true << true;
}

void MainWindowTest::nothingIsClippedOrOutside() {
    QFETCH(bool, widest);
    QFETCH(bool, preview);
    if (widest) {
        // Filled before the window is shown, so its first layout already has to cope with the long
        // texts.
        fillWidest(*form);
    }
    if (preview) {
        previewWidest(*form->shipPanel());
    }
    // Taken once the texts are in and before the window is shown; neither showing it nor turning
    // the pages may change it by the end.
    const QSize fixed = form->size();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* library = form->findChild<QTabWidget*>(QStringLiteral("PageControl2"));
    auto* speeds = form->findChild<QTabWidget*>(QStringLiteral("PageControl1"));
    for (int page = 0; page < 2; ++page) {
        // Both tab widgets turn together, so two rounds bring each of their four pages to the
        // front.
        library->setCurrentIndex(page);
        speeds->setCurrentIndex(page);
        QApplication::processEvents();
        const QRect window = form->rect();
        for (QWidget* widget : form->findChildren<QWidget*>()) {
            // Controls on a page at the back are skipped now and looked at in the other round.
            // Widgets that are windows themselves, such as menus, have a place of their own
            // outside the form.
            if (!widget->isVisibleTo(form.get()) || widget->isWindow()) {
                continue;
            }
            const QString what = widget->objectName() + " " + widget->metaObject()->className();
            // A widget's position is relative to its parent, so it is mapped to the form before
            // the two rectangles are compared.
            const QRect place(widget->mapTo(form.get(), QPoint(0, 0)), widget->size());
            QVERIFY2(window.contains(place), qPrintable(what));
            if (auto* field = qobject_cast<ValueField*>(widget)) {
                // The text itself is measured against the room inside the field. With a width of
                // 120 and text margins of 2 on either side, 120 - 2 - 2 - 4 leaves 112 for the
                // text.
                QVERIFY2(field->fontMetrics().horizontalAdvance(field->text()) <=
                             field->width() - field->textMargins().left() -
                                 field->textMargins().right() - 4,
                         qPrintable(what));
                continue;
            }
            // The kinds whose size hints follow their text. Any other widget only has to lie
            // inside the window, which was checked above.
            const bool text = qobject_cast<QLabel*>(widget) ||
                              qobject_cast<QAbstractButton*>(widget) ||
                              qobject_cast<QComboBox*>(widget);
            if (!text) {
                continue;
            }
            // An empty label has nothing to clip, so it may be smaller than its hint.
            if (auto* label = qobject_cast<QLabel*>(widget); label && label->text().isEmpty()) {
                continue;
            }
            // A label has to meet both hints, since its minimum alone can be less than the text
            // asks for. expandedTo takes the larger of each side: 40x16 and 55x13 give 55x16. For
            // the other kinds the empty QSize is -1x-1 and leaves the minimum as it is.
            const QSize needed = widget->minimumSizeHint().expandedTo(
                qobject_cast<QLabel*>(widget) ? widget->sizeHint() : QSize());
            QVERIFY2(widget->width() >= needed.width() && widget->height() >= needed.height(),
                     qPrintable(QStringLiteral("%1: %2x%3 of %4x%5")
                                    .arg(what)
                                    .arg(widget->width())
                                    .arg(widget->height())
                                    .arg(needed.width())
                                    .arg(needed.height())));
        }
    }
    QCOMPARE(form->size(), fixed);
}

namespace {

// The captions of the tree's visible nodes, categories with their visible components indented.
QStringList visibleNodes(QTreeWidget* tree) {
    QStringList shown;
    // The iterator also visits hidden items and the children of closed categories, so what can be
    // seen has to be worked out for each item.
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        bool visible = !item->isHidden();
        // isHidden() tells only of the item's own flag. A component is in view when its category
        // is neither hidden nor closed; looking one parent up is enough for a tree of categories
        // and components.
        if (item->parent()) {
            visible = visible && !item->parent()->isHidden() && item->parent()->isExpanded();
        }
        if (visible) {
            // Two spaces mark a component, which lets a flat list of strings show the level as
            // well as the caption.
            shown << (item->parent() ? QStringLiteral("  ") : QString()) + item->text(0);
        }
    }
    return shown;
}

} // namespace

void MainWindowTest::searchNarrowsTheTree_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("shown");
    // The text may stand anywhere in a caption and in either case: "ЛАЗЕР" finds "Легкий лазер"
    // and also "Антилазерное покрытие". Categories stay as headings over their matches.
    QTest::newRow("upper case Cyrillic")
        << QStringLiteral("ЛАЗЕР")
        << QStringList{"Оружие", "  Легкий лазер", "  Тяжелый лазер", "Прочее",
                       "  Антилазерное покрытие"};
    // Typed with ё, while the caption is spelt with е.
    QTest::newRow("ё as е") << QStringLiteral("лёгк") << QStringList{"Оружие", "  Легкий лазер"};
    QTest::newRow("two branches") << QStringLiteral("гравитацион")
                                  << QStringList{"Двигатели", "  Гравитационный двигатель", "Броня",
                                                 "  Гравитационный Щит"};
    // The categories go too when nothing under them matches, so the list is quite empty.
    QTest::newRow("no match") << QStringLiteral("пушкарь") << QStringList{};
}

void MainWindowTest::searchNarrowsTheTree() {
    QFETCH(QString, typed);
    QFETCH(QStringList, shown);
    ComponentTreeView* view = form->componentTree();
    test::typeText(view->searchField(), typed);
    // visibleNodes counts a component only under an open category, and the test opens none, so the
    // search itself has to open the branches with matches. The order is that of the tree.
    QCOMPARE(visibleNodes(view->tree()), shown);
}

void MainWindowTest::searchClearedByEscRestoresTheTree() {
    ComponentTreeView* view = form->componentTree();
    QTreeWidget* tree = view->tree();
    // One category is opened first, so that clearing the search has to bring back which branches
    // were open and not merely all the nodes.
    tree->topLevelItem(2)->setExpanded(true);
    const QStringList whole = visibleNodes(tree);
    QVERIFY(view->selectNode(44));
    test::typeText(view->searchField(), QStringLiteral("двигател"));
    QCOMPARE(visibleNodes(tree).size(), 7);
    // The selection must outlast the narrowing as well as the clearing; it is checked again after
    // Esc.
    QCOMPARE(view->selectedId(), 44);
    QTest::keyClick(view->searchField(), Qt::Key_Escape);
    QVERIFY(view->searchField()->text().isEmpty());
    // Compared with the list taken before the search, so a branch the search opened and left open
    // would show up here as extra components.
    QCOMPARE(visibleNodes(tree), whole);
    QCOMPARE(view->selectedId(), 44);
}

void MainWindowTest::findShortcutAndEnterInTheTree() {
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    ComponentTreeView* view = form->componentTree();
    test::typeText(view->searchField(), QStringLiteral("старое"));
    // The focus starts elsewhere, so finding it in the search field afterwards is the shortcut's
    // doing.
    form->findChild<QWidget*>(QStringLiteral("ListBox1"))->setFocus();
    QTest::keySequence(form.get(), QKeySequence(Qt::CTRL | Qt::Key_F));
    QVERIFY(view->searchField()->hasFocus());
    // The text left from the last search has to be selected whole, so that typing replaces it.
    QCOMPARE(view->searchField()->selectedText(), QStringLiteral("старое"));

    // Enter in the tree reports the node first, however fast it came after the move.
    test::typeText(view->searchField(), QStringLiteral("фибро"));
    // Down takes the focus from the search field to the tree, where Enter has its own meaning.
    QTest::keyClick(view->searchField(), Qt::Key_Down);
    QVERIFY(view->tree()->hasFocus());
    // Made after the focus has moved, so anything reported on the way into the tree is not
    // counted.
    QSignalSpy selected(view, &ComponentTreeView::nodeSelected);
    QSignalSpy entered(view, &ComponentTreeView::enterPressed);
    view->tree()->setCurrentItem(view->tree()->topLevelItem(2)->child(4));
    QTest::keyClick(view->tree(), Qt::Key_Return);
    // One report and not two: the move to the item and the Enter right after it must announce node
    // 45 a single time between them.
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.front().front().toInt(), 45);
    QCOMPARE(entered.size(), 1);
}

void MainWindowTest::controlsHaveDistinctAccessibleNames() {
    // Names taken from captions would not do here: Button6, Button5 and Button1 all read "Макс"
    // and still have to differ for a screen reader.
    const char* named[] = {
        "ComboBox1",    "ComboBox2",    "UpDown2",    "UpDown3",   "Button6",    "Button5",
        "StaticText7",  "StaticText11", "ListBox1",   "ListBox2",  "ListBox3",   "ListBox4",
        "ListBox5",     "Edit23",       "Edit2",      "UpDown1",   "Button1",    "Button2",
        "ScrollBar1",   "ScrollBar2",   "ScrollBar3", "TreeView1", "treeSearch", "StaticText18",
        "StaticText42", "StaticText43"};
    QStringList names;
    for (const char* name : named) {
        auto* control = form->findChild<QWidget*>(QString::fromLatin1(name));
        QVERIFY2(control, name);
        QVERIFY2(!control->accessibleName().isEmpty(), name);
        names << control->accessibleName();
    }
    for (int edit = 1; edit <= 22; ++edit) {
        // Edit2 is already in the list above. Added a second time, it would clash with itself in
        // the final count.
        if (edit == 2) {
            continue;
        }
        auto* field = form->findChild<ValueField*>(QStringLiteral("Edit%1").arg(edit));
        QVERIFY(field);
        QVERIFY2(!field->accessibleName().isEmpty(), qPrintable(field->objectName()));
        names << field->accessibleName();
    }
    // A set drops repeats, so two controls with one name make it smaller than the list: 46 against
    // 47.
    QCOMPARE(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

void MainWindowTest::arrowPairsAnswerKeysAndAccessibleActions() {
    auto* upDown = form->findChild<UpDown*>(QStringLiteral("UpDown2"));
    // The pair has to be a Tab stop, or none of the keys below could be used without the mouse.
    QVERIFY(upDown->focusPolicy() & Qt::TabFocus);
    QSignalSpy pressed(upDown, &UpDown::pressed);
    QSignalSpy limit(upDown, &UpDown::limitRequested);
    const std::pair<int, ArrowPress> keys[] = {{Qt::Key_Up, ArrowPress::Upper},
                                               {Qt::Key_PageUp, ArrowPress::Upper},
                                               {Qt::Key_Down, ArrowPress::Lower},
                                               {Qt::Key_PageDown, ArrowPress::Lower}};
    for (const auto& [key, half] : keys) {
        QTest::keyClick(upDown, static_cast<Qt::Key>(key));
        // takeLast removes the signal just read, so each round sees its own. The first argument
        // tells which half of the pair was pressed.
        QCOMPARE(pressed.takeLast().front().value<ArrowPress>(), half);
    }
    // End and Home go out through limitRequested instead of pressed. End is sent first, so
    // limit[0] must be Upper and limit[1] Lower.
    QTest::keyClick(upDown, Qt::Key_End);
    QTest::keyClick(upDown, Qt::Key_Home);
    QCOMPARE(limit.size(), 2);
    QCOMPARE(limit[0].front().value<ArrowPress>(), ArrowPress::Upper);
    QCOMPARE(limit[1].front().value<ArrowPress>(), ArrowPress::Lower);

    // Qt keeps and deletes this interface itself, so the test must not.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(upDown);
    QVERIFY(accessible && accessible->actionInterface());
    QCOMPARE(accessible->text(QAccessible::Name), upDown->accessibleName());
    // The accessible actions have to end in the same pressed signal as the keys, with increase as
    // the upper half and decrease as the lower.
    accessible->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(pressed.takeLast().front().value<ArrowPress>(), ArrowPress::Upper);
    accessible->actionInterface()->doAction(QAccessibleActionInterface::decreaseAction());
    QCOMPARE(pressed.takeLast().front().value<ArrowPress>(), ArrowPress::Lower);

    // End on the info panel's arrows is its "Макс", Home its "Мин".
    InfoPanel* info = form->infoPanel();
    // A disabled widget gets no key events, so the level controls are switched on before the keys
    // are sent.
    info->setLevelControlsEnabled(true);
    // The buttons' own signals are watched, not the arrows' limitRequested, because the panel has
    // to turn the one into the other.
    QSignalSpy max(info, &InfoPanel::maxClicked);
    QSignalSpy min(info, &InfoPanel::minClicked);
    auto* levelArrows = form->findChild<UpDown*>(QStringLiteral("UpDown1"));
    QTest::keyClick(levelArrows, Qt::Key_End);
    QTest::keyClick(levelArrows, Qt::Key_Home);
    QCOMPARE(max.size(), 1);
    QCOMPARE(min.size(), 1);
}

void MainWindowTest::deleteKeyAsksToRemoveTheSelectedRow() {
    CompartmentLists* lists = form->compartmentLists();
    // Delete has no signal of its own: it asks for removal through the one a double click sends,
    // and that signal carries the compartment.
    QSignalSpy removal(lists, &CompartmentLists::doubleClicked);
    QListWidget* weapons = lists->list(WeaponCompartment);
    lists->appendRow(WeaponCompartment, QStringLiteral("Легкий лазер (ур.1)"));
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    weapons->setFocus();
    // Cleared after the focus is set, so that a row picked on taking the focus cannot count as
    // selected. With nothing selected, Delete must ask for nothing.
    weapons->clearSelection();
    QTest::keyClick(weapons, Qt::Key_Delete);
    QCOMPARE(removal.size(), 0);
    // In a list widget this selects the row as well as making it current.
    weapons->setCurrentRow(0);
    QTest::keyClick(weapons, Qt::Key_Delete);
    QCOMPARE(removal.size(), 1);
    QCOMPARE(removal.front().front().value<CompartmentKind>(), WeaponCompartment);
    QCOMPARE(weapons->contextMenuPolicy(), Qt::ActionsContextMenu);
}

void MainWindowTest::tabWalksInReadingOrder() {
    form->show();
    QVERIFY(QTest::qWaitForWindowActive(form.get()));
    // Only controls on the front pages are here. ScrollBar1 and ListBox5 lie on pages at the back,
    // and hidden widgets are no Tab stops.
    const QStringList expected = {
        "ComboBox1",    "UpDown2",      "Button6",    "ComboBox2", "UpDown3",  "Button5",
        "PageControl2", "ListBox1",     "ListBox2",   "ListBox3",  "ListBox4", "ScrollBar2",
        "ScrollBar3",   "PageControl1", "treeSearch", "TreeView1", "Edit2"};
    form->findChild<QWidget*>(QStringLiteral("ComboBox1"))->setFocus(Qt::TabFocusReason);
    QStringList walked;
    // The name is noted before Tab is pressed, so the walk begins with ComboBox1 itself.
    for (int i = 0; i < expected.size(); ++i) {
        QWidget* focus = QApplication::focusWidget();
        // A tab widget's focus goes to its tab bar.
        if (qobject_cast<QTabBar*>(focus)) {
            focus = focus->parentWidget();
        }
        walked << (focus ? focus->objectName() : QString());
        // Asks for the focus widget afresh, because the pointer above may have been turned from
        // the tab bar to its parent just for the name.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(walked, expected);
}

void MainWindowTest::darkSchemeReachesTheFaceColouredControls() {
    auto* view = form->findChild<QMenu*>(QStringLiteral("viewMenu"));
    QVERIFY(view);
    QCOMPARE(view->title(), QStringLiteral("&Вид"));
    QSignalSpy chosen(form.get(), &TForm1::colourSchemeChosen);
    form->findChild<QAction*>(QStringLiteral("schemeDark"))->trigger();
    QCOMPARE(chosen.size(), 1);
    // The menu item only reports the choice in this test; the scheme itself is applied by hand
    // below.
    QCOMPARE(chosen.front().front().value<ColourScheme>(), ColourScheme::Dark);

    auto* engines = form->findChild<QWidget*>(QStringLiteral("ListBox1"));
    auto* tree = form->findChild<QWidget*>(QStringLiteral("TreeView1"));
    // Taken before any change, to be compared once the desktop's scheme is back.
    const QColor lightBase = engines->palette().color(QPalette::Base);
    applyColourScheme(ColourScheme::Dark);
    // A new palette reaches the widgets through the event loop.
    QApplication::processEvents();
    for (QWidget* faced : {engines, tree}) {
        const QPalette dark = faced->palette();
        // The lists and the tree take the window's face colour for their background, so the two
        // have to stay equal in the dark scheme. Lightness runs from 0 to 255: under 80 is a dark
        // ground, over 180 a light text.
        QCOMPARE(dark.color(QPalette::Base), form->palette().color(QPalette::Window));
        QVERIFY(dark.color(QPalette::Base).lightness() < 80);
        QVERIFY(dark.color(QPalette::Text).lightness() > 180);
    }
    auto* hint = form->findChild<QLabel*>(QStringLiteral("browserHint"));
    // The hint may draw its text in a role other than WindowText, so its own role is asked for.
    // The two have to lie more than 60 apart: 110 on 45 passes, 100 on 45 does not.
    QVERIFY(qAbs(hint->palette().color(hint->foregroundRole()).lightness() -
                 hint->palette().color(QPalette::Window).lightness()) > 60);
    applyColourScheme(ColourScheme::Desktop);
    QApplication::processEvents();
    QCOMPARE(engines->palette().color(QPalette::Base), lightBase);
    form->showColourScheme(ColourScheme::Light);
    QVERIFY(form->findChild<QAction*>(QStringLiteral("schemeLight"))->isChecked());
    // Still the one choice from the menu: showing a scheme ticks its item but must not report it
    // as chosen by the user.
    QCOMPARE(chosen.size(), 1);
}

// The contrast ratio of two colours as accessibility guidelines reckon it: 4.5 reads well.
double contrast(const QColor& a, const QColor& b) {
    // How bright the eye finds a colour, from 0 for black to 1 for white. Green weighs most and
    // blue least, and each channel is first turned from its stored value into linear light.
    const auto luminance = [](const QColor& c) {
        const auto linear = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
    };
    const double x = luminance(a);
    const double y = luminance(b);
    // The lighter colour always goes on top, so the order of the arguments does not matter, and
    // 0.05 keeps the divisor above zero. White on black gives 1.05 / 0.05 = 21; two equal colours
    // give 1.
    return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// The preview's green, red and blue marks, on the summary's face and in the speed fields, read
// well in the light scheme, in the dark one, and again after switching between them.
void MainWindowTest::changeMarksReadWellOnEitherScheme() {
    ShipPanel& ship = *form->shipPanel();
    // Takes in both places a mark can appear, the summary and the speed fields, and all three
    // tints used here.
    const std::pair<PanelControl, ShipPanel::Tint> marks[] = {
        {PanelControl::StaticText18, ShipPanel::Tint::Worse},
        {PanelControl::StaticText19, ShipPanel::Tint::Better},
        {PanelControl::Edit1, ShipPanel::Tint::Worse},
        {PanelControl::Edit4, ShipPanel::Tint::Better},
        {PanelControl::Edit3, ShipPanel::Tint::Neutral},
    };
    for (const auto& [control, tint] : marks) {
        // Set once, before any scheme is applied, so the marks have to change colour by themselves
        // when the scheme does.
        QVERIFY(ship.setChange(control, QStringLiteral("+1"), tint));
    }
    const auto readable = [&] {
        for (const auto& [control, tint] : marks) {
            // A speed field shows the change in itself, as text on its base colour. A summary
            // value has a separate label for it, named after the value, such as
            // StaticText18Change, which is drawn on the window colour. The two therefore need
            // different palette roles.
            const QString name = QString::fromUtf8(panel_control_name(control));
            if (auto* field = form->findChild<ValueField*>(name)) {
                const QPalette colours = field->palette();
                if (contrast(colours.color(QPalette::Text), colours.color(QPalette::Base)) < 4.5) {
                    return false;
                }
            } else {
                auto* mark = form->findChild<QLabel*>(name + QStringLiteral("Change"));
                const QPalette colours = mark->palette();
                if (contrast(colours.color(QPalette::WindowText), colours.color(QPalette::Window)) <
                    4.5) {
                    return false;
                }
            }
        }
        return true;
    };
    // Light comes round again at the end, to catch a mark that keeps the colour it was given for
    // the dark scheme.
    for (ColourScheme scheme : {ColourScheme::Light, ColourScheme::Dark, ColourScheme::Light}) {
        applyColourScheme(scheme);
        // The palettes arrive through the event loop; read any sooner, they could still be those
        // of the scheme before.
        QApplication::processEvents();
        QVERIFY2(readable(), qPrintable(schemeKey(scheme)));
    }
    // The scheme is not tied to this form, so it is put back for the tests that run after this
    // one.
    applyColourScheme(ColourScheme::Desktop);
    QApplication::processEvents();
}

} // namespace kvz

// The tests share one QApplication, so what is set on the application and not on the form stays
// from one test to the next.
QTEST_MAIN(kvz::MainWindowTest)
#include "main_window_test.moc"
