// The whole window driven the way a user drives it: real clicks, key presses and drags on the
// controls found by their names, with the designer behind them. The rules themselves are tested
// on the flows; these tests show that every control reaches its flow and that the window shows
// what the flow left behind.
//
// Every test runs in its own temporary working folder (the window reads and writes
// "default.kvz" and loads its pictures there), answers every message box itself and fails on a
// box it did not expect.

#include "flows/file_commands.h"
#include "model/cp1251.h"
#include "model/library_file.h"
#include "model/model.h"
#include "model/number_format.h"
#include "model/optimizer.h"
#include "ui/about_photo.h"
#include "ui/about_window.h"
#include "ui/autofit_dialog.h"
#include "ui/component_tree_view.h"
#include "ui/designer.h"
#include "ui/main_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScatterSeries>
#include <QScrollBar>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/ui/scroll_bar_option.h"
#include "tests/ui/typing.h"

namespace kvz {

namespace {

// The file dialogs: every request is kept, and the answer is the path the test set (none: the
// user cancelled). A dialog may move the working directory, as a real one does.
class RecordingChooser final : public FileChooser {
public:
    std::optional<std::string> choose(const FileRequest& request) override {
        requests.push_back(request);
        if (!wanderTo.isEmpty()) {
            QDir::setCurrent(wanderTo);
        }
        return answer;
    }

    std::vector<FileRequest> requests;
    std::optional<std::string> answer;
    QString wanderTo;
};

// The centre of a part of a scroll bar: SC_ScrollBarSubLine is the upper (or left) arrow,
// SC_ScrollBarSlider the thumb.
QPoint partCentre(QScrollBar* bar, QStyle::SubControl part) {
    const QStyleOptionSlider option = scroll_bar_option(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

void clickArrow(QScrollBar* bar, QStyle::SubControl arrow, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, partCentre(bar, arrow));
    }
}

void moveWithButtonHeld(QWidget* widget, QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(widget->mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A small picture in the working folder under the name the catalogue gives.
void paintPicture(const char* fileName, QColor colour) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    image.save(QString::fromUtf8(fileName), "BMP");
}

} // namespace

class DesignerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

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
    void levelText_data();
    void levelText();
    void ammunitionIsViewableButNotAddable();
    void categoryNodeDisablesTheBrowser();
    void treeActsWhereTheSelectionSettles();

    void reselectionQuestion_data();
    void reselectionQuestion();
    void selectionControlsStopAtTheirLimits();
    void addRefusal_data();
    void addRefusal();
    void doubleClickWithNothingSelected_data();
    void doubleClickWithNothingSelected();

    void libraryActionWithNothingSelected_data();
    void libraryActionWithNothingSelected();
    void libraryAddsRenamesAndDeletes();
    void autofitFindsAppliesAndDrawsTheFront();
    void loadingMovesTheSlidersOnlyWithTheCommander();

    void previewShowsBesideTheValuesAndTheRefusalInline();
    void undoAndRedoFromTheKeyboardAndTheMenu();

    void menuFileCommandsKeepTheWorkingFolder();
    void aboutOpensFromTheMenu();
    void exitWritesTheLibrary();
    void exitWriteFailureCanKeepTheWindowOpen();
    void aSecondWindowMayContinueReadOnly();
    void projectsSurviveARestart();
    void designCodesGoThroughTheClipboard();

    void decimalPointOfTheLocale_data();
    void decimalPointOfTheLocale();
    void fileFilterAsTheDialogTakesIt_data();
    void fileFilterAsTheDialogTakesIt();

private:
    void start();
    void stop();
    // A "default.kvz" holding a bare default ship under each name.
    void writeLibraryFile(const QStringList& names);

    template <typename T> T* control(const char* name) const;
    QString text(const char* name) const;
    bool enabled(const char* name) const;
    QStringList rows(const char* listName) const;

    // What the user does.
    bool choose(const char* comboName, int index);
    void pressUpDown(const char* name, int y);
    void click(const char* buttonName);
    void showTab(const char* tabsName, int index);
    bool pickNode(int id);
    void typeInto(const char* editName, const QString& typed);
    bool fit(int id, int level);
    bool clickRow(const char* listName, int row);
    // The two clicks of a double click on a row: the first selects it.
    bool doubleClickRow(const char* listName, int row);
    void addProject(const QString& name, bool withCommander);

    // The boxes shown since the last call, as "caption: text".
    QStringList takeBoxes();

    std::unique_ptr<QTemporaryDir> folder;
    QString previousFolder;
    std::unique_ptr<TForm1> form;
    std::unique_ptr<TForm3> about;
    std::unique_ptr<Designer> designer;
    RecordingChooser chooser;
    QStringList boxes;
    QList<MessageBoxes::Answer> answers;
    QList<MessageBoxes::Answer> questionDefaults; // what Enter would have answered
    QStringList unanswered;
    bool boxesOwnedByTheWindow = true;
};

void DesignerTest::init() {
    previousFolder = QDir::currentPath();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    QVERIFY(QDir::setCurrent(folder->path()));
    chooser = RecordingChooser{};
    boxes.clear();
    answers.clear();
    questionDefaults.clear();
    unanswered.clear();
    boxesOwnedByTheWindow = true;
}

void DesignerTest::cleanup() {
    stop();
    QDir::setCurrent(previousFolder);
    folder.reset();
    QVERIFY2(boxes.isEmpty(), qPrintable(QStringLiteral("unexpected box: ") + boxes.value(0)));
    QVERIFY2(unanswered.isEmpty(),
             qPrintable(QStringLiteral("unexpected question: ") + unanswered.value(0)));
    QVERIFY2(answers.isEmpty(), "a question the test answered was never asked");
    QVERIFY(boxesOwnedByTheWindow);
}

void DesignerTest::start() {
    form = std::make_unique<TForm1>();
    about = std::make_unique<TForm3>(about_photo_jpeg());
    form->messages().setShower([this](QWidget* owner, const MessageBoxes::Request& request) {
        boxesOwnedByTheWindow = boxesOwnedByTheWindow && owner == form.get();
        const QString box = request.caption + QStringLiteral(": ") + request.text;
        if (request.buttons == MessageBoxes::Buttons::Ok) {
            boxes << box;
            return MessageBoxes::Answer::Ok;
        }
        if (answers.isEmpty()) {
            unanswered << box;
            return MessageBoxes::Answer::Cancel;
        }
        boxes << box;
        questionDefaults << request.defaultAnswer;
        return answers.takeFirst();
    });
    designer = std::make_unique<Designer>(*form, *about, ',');
    designer->setFileChooser(&chooser);
    designer->start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void DesignerTest::writeLibraryFile(const QStringList& names) {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, Race::Humanoids, 0, 0, 1);
    for (int row = 0; row < names.size(); ++row) {
        QVERIFY(add_project(*model, row, names[row].toStdString(), false));
    }
    QCOMPARE(write_library_file(*model, DefaultLibraryFile), FileStatus::Ok);
}

void DesignerTest::stop() {
    designer.reset();
    form.reset();
    about.reset();
}

template <typename T> T* DesignerTest::control(const char* name) const {
    T* found = form->findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("the window has no control %s of the expected kind", name);
    }
    return found;
}

QString DesignerTest::text(const char* name) const {
    QWidget* widget = control<QWidget>(name);
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return label->text();
    }
    if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        return edit->text();
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return button->text();
    }
    return {};
}

bool DesignerTest::enabled(const char* name) const {
    return control<QWidget>(name)->isEnabled();
}

QStringList DesignerTest::rows(const char* listName) const {
    QStringList texts;
    auto* list = control<QListWidget>(listName);
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
    }
    return texts;
}

bool DesignerTest::choose(const char* comboName, int index) {
    auto* box = control<QComboBox>(comboName);
    box->showPopup();
    QAbstractItemView* view = box->view();
    if (!QTest::qWaitForWindowExposed(view->window())) {
        return false;
    }
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    return !view->window()->isVisible();
}

void DesignerTest::pressUpDown(const char* name, int y) {
    auto* upDown = control<QWidget>(name);
    QTest::mousePress(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, y));
    QTest::mouseRelease(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, y));
}

void DesignerTest::click(const char* buttonName) {
    QTest::mouseClick(control<QAbstractButton>(buttonName), Qt::LeftButton);
}

void DesignerTest::showTab(const char* tabsName, int index) {
    QTabBar* bar = control<QTabWidget>(tabsName)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Opens the node's category, clicks the node and waits until the browser has taken it.
bool DesignerTest::pickNode(int id) {
    auto* tree = control<QTreeWidget>("TreeView1");
    QTreeWidgetItem* node = nullptr;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toInt() == id) {
            node = *it;
        }
    }
    if (!node) {
        return false;
    }
    if (tree->currentItem() == node) {
        return true;
    }
    if (node->parent()) {
        node->parent()->setExpanded(true);
    }
    tree->scrollToItem(node);
    QSignalSpy settled(form->componentTree(), &ComponentTreeView::nodeSelected);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    return settled.wait(1000) && settled.last().at(0).toInt() == id;
}

void DesignerTest::typeInto(const char* editName, const QString& typed) {
    auto* edit = control<QLineEdit>(editName);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    test::typeText(edit, typed);
}

bool DesignerTest::fit(int id, int level) {
    if (!pickNode(id)) {
        return false;
    }
    typeInto("Edit2", QString::number(level));
    click("Button4");
    return true;
}

bool DesignerTest::clickRow(const char* listName, int row) {
    auto* list = control<QListWidget>(listName);
    QListWidgetItem* item = list->item(row);
    if (!item) {
        return false;
    }
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    return list->currentRow() == row;
}

bool DesignerTest::doubleClickRow(const char* listName, int row) {
    if (!clickRow(listName, row)) {
        return false;
    }
    auto* list = control<QListWidget>(listName);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualItemRect(list->item(row)).center());
    return true;
}

void DesignerTest::addProject(const QString& name, bool withCommander) {
    typeInto("Edit23", name);
    auto* commander = control<QCheckBox>("CheckBox1");
    if (commander->isChecked() != withCommander) {
        QTest::mouseClick(commander, Qt::LeftButton);
    }
    click("BitBtn2");
}

QStringList DesignerTest::takeBoxes() {
    QStringList shown;
    shown.swap(boxes);
    return shown;
}

void DesignerTest::startsWithTheDefaultShipAndAnEmptyLibrary() {
    paintPicture("nk9_1.bmp", Qt::darkBlue);
    start();
    QCOMPARE(control<QComboBox>("ComboBox1")->currentText(), QStringLiteral("Гуманойды"));
    QCOMPARE(control<QComboBox>("ComboBox2")->currentText(), QStringLiteral("Транспортный"));
    QCOMPARE(text("StaticText7"), QStringLiteral("0"));
    QCOMPARE(text("StaticText11"), QStringLiteral("1"));
    QVERIFY(!control<QLabel>("Image1")->pixmap().isNull());
    QCOMPARE(text("StaticText18"), QStringLiteral("60  /  1200"));
    const QStringList counters = {text("StaticText22"), text("StaticText23"), text("StaticText24"),
                                  text("StaticText25")};
    QCOMPARE(counters, QStringList({"4", "1", "2", "3"}));
    QCOMPARE(text("StaticText49"), QStringLiteral("0 / 50"));
    QCOMPARE(control<QListWidget>("ListBox5")->count(), 0);

    QCOMPARE(control<QScrollBar>("ScrollBar1")->maximum(), 1200);
    QCOMPARE(control<QScrollBar>("ScrollBar1")->value(), 0);
    QCOMPARE(control<QScrollBar>("ScrollBar2")->value(), 150);
    QCOMPARE(control<QScrollBar>("ScrollBar3")->value(), 90);
    QCOMPARE(text("StaticText42"), QStringLiteral("0"));
    QCOMPARE(text("StaticText43"), QStringLiteral("0"));
    QCOMPARE(text("StaticText39"), QStringLiteral("1200"));

    QCOMPARE(text("Edit2"), QStringLiteral("0"));
    QCOMPARE(text("Label3"), QStringLiteral("0"));
    for (const char* name : {"Button3", "Button4", "UpDown1", "Button1", "Button2"}) {
        QVERIFY2(!enabled(name), name);
    }
    QVERIFY(!control<QLabel>("Label5")->isVisible());
    QCOMPARE(control<QTabWidget>("PageControl2")->currentIndex(), 0);
    QCOMPARE(control<QTabWidget>("PageControl1")->currentIndex(), 0);
}

void DesignerTest::startsWithTheProjectsOfTheLibraryFile() {
    {
        auto model = std::make_unique<Model>();
        init_catalogue(*model);
        select_hull(*model, Race::Plasmoids, 3, 3, 5);
        QVERIFY(add_project(*model, 0, "Крейсер", false));
        select_hull(*model, Race::Humanoids, 0, 0, 1);
        QVERIFY(add_project(*model, 1, "Грузовик", true));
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
    const QString staticSpeed = text("Edit3");
    QCOMPARE(text("Edit16"), staticSpeed);

    clickArrow(speed, QStyle::SC_ScrollBarSubLine);
    QCOMPARE(text("StaticText42"), QStringLiteral("5"));
    QCOMPARE(speed->value(), 145);
    QVERIFY(text("Edit16") != staticSpeed);
    clickArrow(speed, QStyle::SC_ScrollBarSubLine, 40);
    QCOMPARE(text("StaticText42"), QStringLiteral("150"));
    // At the highest setting and no cargo a dynamic speed is 2.5 times the empty-hold one.
    QCOMPARE(text("Edit16"), QStringLiteral("26,6666666666667"));
    QCOMPARE(text("Edit3"), staticSpeed);
    clickArrow(speed, QStyle::SC_ScrollBarAddLine, 40);
    QCOMPARE(text("StaticText42"), QStringLiteral("0"));
    QCOMPARE(text("Edit16"), staticSpeed);

    const QString fuel = text("Edit19");
    clickArrow(economy, QStyle::SC_ScrollBarSubLine, 3);
    QCOMPARE(text("StaticText43"), QStringLiteral("9"));
    QCOMPARE(economy->value(), 81);
    QVERIFY(text("Edit19") != fuel);
    clickArrow(economy, QStyle::SC_ScrollBarSubLine, 40);
    QCOMPARE(text("StaticText43"), QStringLiteral("90"));
    QCOMPARE(economy->value(), 0);
}

void DesignerTest::cargoDragMovesOnlyItsLabelsUntilReleased() {
    start();
    QVERIFY(fit(11, 1));
    showTab("PageControl1", 1);
    auto* cargo = control<QScrollBar>("ScrollBar1");
    const QString emptySpeed = text("Edit16");

    const QPoint thumb = partCentre(cargo, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(cargo, Qt::LeftButton, {}, thumb);
    moveWithButtonHeld(cargo, thumb + QPoint(60, 0));
    const int dragged = cargo->value();
    QVERIFY(dragged > 0);
    QCOMPARE(text("StaticText38"), QString::number(dragged));
    QCOMPARE(text("StaticText39"), QString::number(1185 - dragged));
    QCOMPARE(text("Edit16"), emptySpeed);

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
    QVERIFY(capacity > 1200);

    const QPoint thumb = partCentre(cargo, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(cargo, Qt::LeftButton, {}, thumb);
    moveWithButtonHeld(cargo, thumb + QPoint(cargo->width(), 0));
    QTest::mouseRelease(cargo, Qt::LeftButton, {}, thumb + QPoint(cargo->width(), 0));
    QCOMPARE(cargo->value(), capacity);
    QCOMPARE(text("StaticText39"), QStringLiteral("0"));

    // Removing the loading module takes its capacity away; the cargo shrinks with it.
    showTab("PageControl2", 0);
    QVERIFY(doubleClickRow("ListBox2", 0));
    QCOMPARE(rows("ListBox2"), QStringList());
    QCOMPARE(cargo->maximum(), 1200);
    QCOMPARE(cargo->value(), 1200);
    QCOMPARE(text("StaticText38"), QStringLiteral("1200"));
    QCOMPARE(text("StaticText39"), QStringLiteral("0"));
    QCOMPARE(text("StaticText25"), QStringLiteral("3"));
}

void DesignerTest::levelIsRememberedPerComponent() {
    start();
    QVERIFY(pickNode(11));
    typeInto("Edit2", QStringLiteral("5"));
    click("Button3");
    QCOMPARE(text("Label3"), QStringLiteral("5"));
    QVERIFY(pickNode(22));
    QCOMPARE(text("Edit2"), QStringLiteral("1"));
    QVERIFY(pickNode(11));
    QCOMPARE(text("Edit2"), QStringLiteral("5"));
    QCOMPARE(text("Label3"), QStringLiteral("5"));
}

void DesignerTest::maskingStepsThroughTheLevelsItHas() {
    start();
    QVERIFY(pickNode(60));
    QCOMPARE(text("Edit2"), QStringLiteral("8"));
    QCOMPARE(text("Label3"), QStringLiteral("8"));
    const int upper = 4;
    const int lower = 29;
    pressUpDown("UpDown1", lower);
    QCOMPARE(text("Label3"), QStringLiteral("8"));
    QStringList seen;
    for (int i = 0; i < 4; ++i) {
        pressUpDown("UpDown1", upper);
        seen << text("Label3");
    }
    QCOMPARE(seen, QStringList({"10", "12", "15", "15"}));
    QCOMPARE(text("Edit2"), QStringLiteral("15"));
    click("Button2");
    QCOMPARE(text("Label3"), QStringLiteral("8"));

    // "Информация -->" moves a missing level up to the next one; adding insists on the level.
    typeInto("Edit2", QStringLiteral("9"));
    click("Button3");
    QCOMPARE(text("Edit2"), QStringLiteral("10"));
    QCOMPARE(text("Label3"), QStringLiteral("10"));
    typeInto("Edit2", QStringLiteral("2"));
    click("Button4");
    QCOMPARE(takeBoxes(), QStringList{"Ошибка!: такой уровень не предусмотрен"});
    QCOMPARE(rows("ListBox2"), QStringList());
}

void DesignerTest::levelText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("level");
    struct Row {
        const char* name;
        const char* typed;
        const char* box;
        const char* edit;
        const char* level;
    };
    const Row table[] = {
        {"blank then digit", " 5", "", "5", "5"},
        {"letter", "a", "Ошибка!: Введите цифрами", "1", "0"},
        {"three digits keep two", "123", "", "12", "12"},
    };
    for (const Row& row : table) {
        QTest::newRow(row.name) << QString::fromUtf8(row.typed) << QString::fromUtf8(row.box)
                                << QString::fromUtf8(row.edit) << QString::fromUtf8(row.level);
    }
}

void DesignerTest::levelText() {
    QFETCH(QString, typed);
    QFETCH(QString, box);
    QFETCH(QString, edit);
    QFETCH(QString, level);
    start();
    QVERIFY(pickNode(11));
    typeInto("Edit2", typed);
    click("Button3");
    QCOMPARE(takeBoxes(), box.isEmpty() ? QStringList() : QStringList{box});
    QCOMPARE(text("Edit2"), edit);
    QCOMPARE(text("Label3"), level);
    QCOMPARE(enabled("UpDown1"), box.isEmpty());
    QCOMPARE(control<QLabel>("Label5")->isVisible(), box.isEmpty());
}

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
    paintPicture(find_kind_picture(model->catalogue, 12), Qt::red);
    start();
    QVERIFY(pickNode(10));
    auto* tree = control<QTreeWidget>("TreeView1");
    tree->setFocus();
    QTest::keyClick(tree, Qt::Key_Right);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    // Nothing has happened yet: the selection has not rested.
    QVERIFY(!enabled("Button3"));
    QCOMPARE(text("Edit2"), QStringLiteral("0"));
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
    const int other = comboName == "ComboBox1" ? 1 : 3;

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

void DesignerTest::addRefusal_data() {
    QTest::addColumn<int>("hullLevel");
    QTest::addColumn<QList<int>>("fitted"); // id, level, id, level ...
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("box");
    const QString cannot = QStringLiteral("Добавить невозможно.: Причина:\n- ");
    QTest::newRow("level gap")
        << 1 << QList<int>{} << 12 << "8"
        << cannot + "разница уровней, между корпусом и комплектующими \n не должна превышать 6 ";
    QTest::newRow("sail mounted") << 8 << QList<int>{15, 5} << 15 << "5"
                                  << cannot + "парус уже монтирован ";
}

void DesignerTest::addRefusal() {
    QFETCH(int, hullLevel);
    QFETCH(QList<int>, fitted);
    QFETCH(int, id);
    QFETCH(QString, level);
    QFETCH(QString, box);
    start();
    for (int i = 1; i < hullLevel; ++i) {
        pressUpDown("UpDown3", 3);
    }
    QCOMPARE(text("StaticText11"), QString::number(hullLevel));
    for (int i = 0; i + 1 < fitted.size(); i += 2) {
        QVERIFY(fit(fitted[i], fitted[i + 1]));
    }
    QCOMPARE(takeBoxes(), QStringList());
    const QStringList lists[] = {rows("ListBox1"), rows("ListBox2"), rows("ListBox3"),
                                 rows("ListBox4")};
    const QString mass = text("StaticText18");

    QVERIFY(pickNode(id));
    typeInto("Edit2", level);
    click("Button4");
    QCOMPARE(takeBoxes(), QStringList{box});
    const QStringList after[] = {rows("ListBox1"), rows("ListBox2"), rows("ListBox3"),
                                 rows("ListBox4")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(after[i], lists[i]);
    }
    QCOMPARE(text("StaticText18"), mass);
}

void DesignerTest::previewShowsBesideTheValuesAndTheRefusalInline() {
    start();
    QVERIFY(fit(22, 1)); // the default hull's only weapon place
    const QString mass = text("StaticText18");
    auto* change = control<QLabel>("StaticText18Change");
    QVERIFY(change->isHidden());

    // Every weapon is greyed with the reason; the engines are not.
    QTreeWidgetItem* heavyLaser = nullptr;
    QTreeWidgetItem* jet = nullptr;
    for (QTreeWidgetItemIterator it(control<QTreeWidget>("TreeView1")); *it; ++it) {
        const int id = (*it)->data(0, Qt::UserRole).toInt();
        heavyLaser = id == 21 ? *it : heavyLaser;
        jet = id == 11 ? *it : jet;
    }
    QCOMPARE(heavyLaser->toolTip(0), QStringLiteral("Причина:\n- нет свободных мест в проекте"));
    QVERIFY(jet->toolTip(0).isEmpty());

    QVERIFY(pickNode(11)); // level 1 is shown
    QCOMPARE(text("StaticText18"), mass);
    QCOMPARE(change->text(), QStringLiteral("+15  /  -15"));
    QVERIFY(!change->isHidden());
    QVERIFY(text("Edit3").startsWith(QStringLiteral("→ ")));
    QVERIFY(control<QLabel>("refusal")->isHidden());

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
    QVERIFY(!undoItem->isEnabled());
    QCOMPARE(redoItem->text(), QStringLiteral("&Повторить: добавление «Легкий лазер (ур.1)»"));
    QTest::keyClick(tree, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(rows("ListBox3"), QStringList{"Легкий лазер (ур.1)"});
    undoItem->trigger();
    QCOMPARE(rows("ListBox3"), QStringList());
    QTest::keyClick(tree, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(rows("ListBox3"), QStringList{"Легкий лазер (ур.1)"});
    // A project's name is shown as typed, its "&" no access letter.
    addProject(QStringLiteral("Щит & меч"), false);
    QCOMPARE(undoItem->text(), QStringLiteral("&Отменить: сохранение проекта «Щит && меч»"));
    QCOMPARE(takeBoxes(), QStringList());
}

void DesignerTest::doubleClickWithNothingSelected_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("box");
    const QString plain = QStringLiteral("Ошибка.: Не удалось удалить!");
    QTest::newRow("engines") << "ListBox1" << plain;
    QTest::newRow("weapons") << "ListBox3" << plain;
    QTest::newRow("armour") << "ListBox4" << plain;
    QTest::newRow("extra nodes") << "ListBox2"
                                 << "Ошибка.: Не удалось удалить модуль, возможно это связано с "
                                    "удалением ПРМ1.\nНеобходимо высвободить 3000 "
                                    "грузоподъёмности";
}

void DesignerTest::doubleClickWithNothingSelected() {
    QFETCH(QString, list);
    QFETCH(QString, box);
    start();
    QVERIFY(fit(11, 1));
    QVERIFY(fit(51, 1));
    auto* target = control<QListWidget>(list.toLatin1().constData());
    const QString mass = text("StaticText18");
    // Below the last entry: nothing is selected.
    QTest::mouseDClick(target->viewport(), Qt::LeftButton, {},
                       QPoint(10, target->viewport()->height() - 3));
    QCOMPARE(takeBoxes(), QStringList{box});
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.1)"});
    QCOMPARE(rows("ListBox2"), QStringList{"Погрузо-разгрузочный модуль (ур.1)"});
    QCOMPARE(text("StaticText18"), mass);
}

void DesignerTest::libraryActionWithNothingSelected_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("box");
    QTest::newRow("replace") << "Button7"
                             << "Имя"
                             << "Ошибка!: Выберите проект для замены";
    QTest::newRow("rename") << "BitBtn1"
                            << "Имя"
                            << "Ошибка!: Выберите проект";
    QTest::newRow("delete") << "BitBtn3"
                            << "Имя"
                            << "Ошибка!: Выберите удаляемый проект";
    QTest::newRow("load") << "BitBtn4"
                          << "Имя"
                          << "Ошибка!: Выберите загружаемый проект";
    QTest::newRow("add without a name") << "BitBtn2"
                                        << ""
                                        << "Ошибка!: Введите название сохраняемого проекта";
}

void DesignerTest::libraryActionWithNothingSelected() {
    QFETCH(QString, button);
    QFETCH(QString, name);
    QFETCH(QString, box);
    writeLibraryFile({QStringLiteral("Первый")});
    start();
    showTab("PageControl2", 1);
    typeInto("Edit23", name);
    click(button.toLatin1().constData());
    QCOMPARE(takeBoxes(), QStringList{box});
    QCOMPARE(rows("ListBox5"), QStringList{"Первый"});
    QCOMPARE(text("StaticText49"), QStringLiteral("1 / 50"));
    QCOMPARE(rows("ListBox1"), QStringList());
}

void DesignerTest::libraryAddsRenamesAndDeletes() {
    start();
    QVERIFY(fit(11, 1));
    showTab("PageControl2", 1);
    clickArrow(control<QScrollBar>("ScrollBar2"), QStyle::SC_ScrollBarSubLine, 5);
    clickArrow(control<QScrollBar>("ScrollBar3"), QStyle::SC_ScrollBarSubLine, 3);

    addProject(QStringLiteral("Разведчик"), true);
    QCOMPARE(text("StaticText48"), QStringLiteral("Командир: Скорость (+ 25) / Расход (- 9)"));
    addProject(QStringLiteral("Разведчик"), false);
    QCOMPARE(text("StaticText48"), QStringLiteral("Командир: не задан"));
    addProject(QStringLiteral("Третий"), false);
    QCOMPARE(rows("ListBox5"), QStringList({"Разведчик", "Разведчик", "Третий"}));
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
    QCOMPARE(control<QListWidget>("ListBox5")->selectedItems().size(), 0);
    QCOMPARE(text("StaticText48"), QStringLiteral("Командир: Скорость (+ 25) / Расход (- 9)"));

    QVERIFY(clickRow("ListBox5", 1));
    typeInto("Edit23", QString());
    click("BitBtn1");
    QCOMPARE(takeBoxes(), QStringList{"Ошибка!: Введите название проекта"});
    QCOMPARE(rows("ListBox5"), QStringList({"Первый", "Разведчик", "Третий"}));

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
    QVERIFY(choose("ComboBox1", 2));
    QCOMPARE(takeBoxes(), QStringList{"Внимание!: Это приведёт к очистке содержимого всех "
                                      "отсеков корабля.\n Продолжить?"});
    QVERIFY(clickRow("ListBox5", 1));
    typeInto("Edit23", QStringLiteral("Другое"));
    click("Button7");
    QCOMPARE(text("Edit23"), QStringLiteral("Третий"));
    QCOMPARE(text("StaticText47"), QStringLiteral("КБ: Силикойды (ур. 0)"));
}

void DesignerTest::loadingMovesTheSlidersOnlyWithTheCommander() {
    start();
    QVERIFY(fit(11, 1));
    QVERIFY(fit(51, 1));
    showTab("PageControl2", 1);
    auto* speed = control<QScrollBar>("ScrollBar2");
    auto* economy = control<QScrollBar>("ScrollBar3");
    clickArrow(speed, QStyle::SC_ScrollBarSubLine, 5);
    clickArrow(economy, QStyle::SC_ScrollBarSubLine, 3);
    const QString stored = text("StaticText18");
    addProject(QStringLiteral("С командиром"), true);
    addProject(QStringLiteral("Без командира"), false);

    // Another ship with other settings.
    answers << MessageBoxes::Answer::Ok;
    QVERIFY(choose("ComboBox2", 3));
    QCOMPARE(takeBoxes().size(), 1);
    clickArrow(speed, QStyle::SC_ScrollBarAddLine, 5);
    clickArrow(speed, QStyle::SC_ScrollBarSubLine, 2);
    clickArrow(economy, QStyle::SC_ScrollBarAddLine, 3);
    QCOMPARE(text("StaticText42"), QStringLiteral("10"));
    QCOMPARE(text("StaticText43"), QStringLiteral("0"));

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
    const QString slowerSpeed = text("Edit16");

    QVERIFY(clickRow("ListBox5", 0));
    click("BitBtn4");
    QCOMPARE(text("StaticText42"), QStringLiteral("25"));
    QCOMPARE(text("StaticText43"), QStringLiteral("9"));
    QCOMPARE(speed->value(), 125);
    QCOMPARE(economy->value(), 81);
    QVERIFY(text("Edit16") != slowerSpeed);

    // The loaded ship is edited like any other: its rows remove by double click.
    showTab("PageControl2", 0);
    QVERIFY(doubleClickRow("ListBox1", 0));
    QCOMPARE(rows("ListBox1"), QStringList());
    QCOMPARE(text("StaticText22"), QStringLiteral("4"));
}

void DesignerTest::menuFileCommandsKeepTheWorkingFolder() {
    start();
    const QString home = QDir::currentPath();
    QVERIFY(QDir().mkdir(QStringLiteral("elsewhere")));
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
    QCOMPARE(QString::fromStdString(save.directory), home);
    QCOMPARE(QDir::currentPath(), home);
    QVERIFY(QFile::exists(QString::fromStdString(saved)));

    click("BitBtn3");
    QCOMPARE(text("StaticText49"), QStringLiteral("0 / 50"));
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
    QCOMPARE(control<QListWidget>("ListBox5")->selectedItems().size(), 0);

    chooser.answer = (home + QStringLiteral("/elsewhere/missing.kvz")).toStdString();
    trigger("N5");
    QCOMPARE(takeBoxes(), QStringList{QStringLiteral("Ошибка.: Файл \"%1\" не найден.")
                                          .arg(QString::fromStdString(*chooser.answer))});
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
    const QString lines = QString::fromStdString(from_cp1251(fileBytes(report).toStdString()));
    QVERIFY2(lines.startsWith(QStringLiteral("Корпус транспортного корабля (ур. 1);")),
             qPrintable(lines));
    QVERIFY(lines.contains(QStringLiteral("Двигатель 1: Реактивный двигатель (ур. 1);")));
}

void DesignerTest::aboutOpensFromTheMenu() {
    start();
    auto* author = control<QAction>("N1");
    QVERIFY(!about->isVisible());
    author->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(about.get()));
    // The main window stays usable while it is open.
    QVERIFY(fit(11, 1));
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.1)"});
}

void DesignerTest::exitWritesTheLibrary() {
    start();
    QVERIFY(!QFile::exists(QStringLiteral("default.kvz")));
    QVERIFY(form->close());
    QVERIFY(QFile::exists(QStringLiteral("default.kvz")));
    QCOMPARE(QFileInfo(QStringLiteral("default.kvz")).size(), 0);
}

void DesignerTest::exitWriteFailureCanKeepTheWindowOpen() {
    start();
    // A folder where the library file should be: the file cannot be written.
    QVERIFY(QDir().mkdir(QStringLiteral("default.kvz")));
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
    answers << MessageBoxes::Answer::Ok;
    QVERIFY(form->close());
    QCOMPARE(takeBoxes().size(), 2);
}

void DesignerTest::aSecondWindowMayContinueReadOnly() {
    writeLibraryFile({QStringLiteral("Первый")});
    const QByteArray written = fileBytes(QStringLiteral("default.kvz"));
    FileLock firstWindow;
    QCOMPARE(firstWindow.take(LibraryLockFile), FileLock::Result::Taken);
    answers << MessageBoxes::Answer::Ok;
    start();
    const QStringList shown = takeBoxes();
    QCOMPARE(shown.size(), 1);
    QVERIFY2(shown[0].contains(QStringLiteral("уже открыты в другом окне")), qPrintable(shown[0]));
    QCOMPARE(rows("ListBox5"), QStringList{"Первый"});

    showTab("PageControl2", 1);
    addProject(QStringLiteral("Второй"), false);
    answers << MessageBoxes::Answer::Ok; // close without writing
    QVERIFY(form->close());
    QCOMPARE(takeBoxes().size(), 1);
    QCOMPARE(fileBytes(QStringLiteral("default.kvz")), written);
}

void DesignerTest::projectsSurviveARestart() {
    start();
    QVERIFY(fit(11, 2));
    QVERIFY(fit(51, 1));
    QVERIFY(fit(22, 1));
    showTab("PageControl2", 1);
    clickArrow(control<QScrollBar>("ScrollBar2"), QStyle::SC_ScrollBarSubLine, 5);
    clickArrow(control<QScrollBar>("ScrollBar3"), QStyle::SC_ScrollBarSubLine, 3);
    addProject(QStringLiteral("Разведчик"), true);
    answers << MessageBoxes::Answer::Ok;
    pressUpDown("UpDown3", 3);
    QCOMPARE(takeBoxes().size(), 1);
    addProject(QStringLiteral("Пустой"), false);
    QVERIFY(form->close());
    const QByteArray written = fileBytes(QStringLiteral("default.kvz"));
    QCOMPARE(written.size(), 2 * 1280);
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
    QCOMPARE(fileBytes(QStringLiteral("default.kvz")), written);
}

void DesignerTest::decimalPointOfTheLocale_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<char>("point");
    QTest::newRow("Russian") << QLocale(QLocale::Russian, QLocale::Russia) << ',';
    QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates) << '.';
    QTest::newRow("Arabic: not ASCII") << QLocale(QLocale::Arabic, QLocale::Egypt) << ',';
}

void DesignerTest::decimalPointOfTheLocale() {
    QFETCH(QLocale, locale);
    QFETCH(char, point);
    QCOMPARE(decimal_point_of(locale), point);
}

void DesignerTest::fileFilterAsTheDialogTakesIt_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("shown");
    QTest::newRow("caption and pattern") << "проекты|*.kvz"
                                         << "проекты (*.kvz)";
    QTest::newRow("pattern only") << "*.txt"
                                  << "*.txt";
}

void DesignerTest::fileFilterAsTheDialogTakesIt() {
    QFETCH(QString, filter);
    QFETCH(QString, shown);
    QCOMPARE(qt_filter(filter.toUtf8().constData()), shown);
}

// The dialog searches off the interface thread, shows what the model's search gives and applies
// it as the window's new design; the front is drawn point for point.
void DesignerTest::autofitFindsAppliesAndDrawsTheFront() {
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

    FitProblem problem;
    problem.limits.push_back({Quantity::SpeedInt, true, 5});
    problem.cargo = 100;
    const OptimizeResult expected =
        optimize(designer->session().model, {Quantity::Attack, true}, problem);
    QVERIFY(expected.found);

    QTest::mouseClick(find, Qt::LeftButton);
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
    const int fitted = rows("ListBox1").size() + rows("ListBox2").size() + rows("ListBox3").size() +
                       rows("ListBox4").size();
    QCOMPARE(fitted, static_cast<int>(expected.design.parts.size()));
    // Applying is one undo step: the jet fitted before comes back.
    control<QAction>("undoAction")->trigger();
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.1)"});
    control<QAction>("redoAction")->trigger();

    const FrontResult front = pareto_front(designer->session().model, {Quantity::Attack, true},
                                           {Quantity::SpeedInt, true}, problem);
    QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("frontButton")),
                      Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(find->isEnabled(), 60000);
    auto* chart = dialog->findChild<QChartView*>(QStringLiteral("frontChart"));
    QCOMPARE(chart->chart()->series().size(), 1);
    QCOMPARE(static_cast<QScatterSeries*>(chart->chart()->series().front())->count(),
             static_cast<int>(front.points.size()));
    QVERIFY(chart->chart()->localizeNumbers());
    QCOMPARE(chart->chart()->locale().decimalPoint(), QStringLiteral(","));
}

void DesignerTest::designCodesGoThroughTheClipboard() {
    start();
    QClipboard* clipboard = QGuiApplication::clipboard();
    QVERIFY(fit(11, 2));
    showTab("PageControl2", 1);
    addProject(QStringLiteral("Разведчик"), false);

    // On the project list the keys copy the selected project, its name with it.
    auto* list = control<QListWidget>("ListBox5");
    list->setFocus();
    QTest::keyClick(list, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    const QString project = clipboard->text();
    QVERIFY2(project.startsWith(QStringLiteral("KVZ1")), qPrintable(project));
    control<QAction>("N7")->trigger();
    const QString design = clipboard->text();
    QVERIFY2(design.startsWith(QStringLiteral("KVZ1")) && design != project, qPrintable(design));

    // The list's context menu does what its keys do.
    clipboard->clear();
    QTimer::singleShot(0, this, [] {
        if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            menu->findChild<QAction*>(QStringLiteral("CopyCode"))->trigger();
            menu->close();
        }
    });
    Q_EMIT list->customContextMenuRequested(list->visualItemRect(list->item(0)).center());
    QCOMPARE(clipboard->text(), project);

    // Pasting asks before it replaces a design with parts, and fills the name field.
    QVERIFY(fit(11, 3));
    typeInto("Edit23", QStringLiteral("Другое"));
    clipboard->setText(QStringLiteral("держи:\n") + project);
    answers << MessageBoxes::Answer::Ok;
    control<QAction>("N8")->trigger();
    QCOMPARE(takeBoxes(), QStringList{"Внимание!: Текущий проект будет заменён проектом из "
                                      "кода.\n Продолжить?"});
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.2)"});
    QCOMPARE(text("Edit23"), QStringLiteral("Разведчик"));

    clipboard->setText(QStringLiteral("ничего"));
    control<QAction>("N8")->trigger();
    QCOMPARE(takeBoxes(), QStringList{"Ошибка!: В тексте нет кода проекта"});
}

void DesignerTest::keysStepTheLevelsAndTheBars() {
    start();
    auto* kb = control<QWidget>("UpDown2");
    kb->setFocus();
    QTest::keyClick(kb, Qt::Key_Up);
    QCOMPARE(text("StaticText7"), QStringLiteral("1"));
    QTest::keyClick(kb, Qt::Key_End);
    QCOMPARE(text("StaticText7"), QStringLiteral("8"));
    QTest::keyClick(kb, Qt::Key_PageDown);
    QCOMPARE(text("StaticText7"), QStringLiteral("7"));
    auto* hull = control<QWidget>("UpDown3");
    QTest::keyClick(hull, Qt::Key_Up);
    QCOMPARE(text("StaticText11"), QStringLiteral("2"));

    // The setting bars count up from their bottom: Up raises, Home and End go to 0 and the top.
    auto* speed = control<QScrollBar>("ScrollBar2");
    speed->setFocus();
    struct Step {
        Qt::Key key;
        const char* shown;
    };
    for (const Step& step :
         {Step{Qt::Key_Up, "5"}, Step{Qt::Key_PageUp, "10"}, Step{Qt::Key_End, "150"},
          Step{Qt::Key_Down, "145"}, Step{Qt::Key_Home, "0"}}) {
        QTest::keyClick(speed, step.key);
        QCOMPARE(text("StaticText42"), QString::fromLatin1(step.shown));
    }
    QTest::keyClick(control<QScrollBar>("ScrollBar3"), Qt::Key_End);
    QCOMPARE(text("StaticText43"), QStringLiteral("90"));
    QCOMPARE(designer->session().sliders.economy_setting, 90);

    showTab("PageControl1", 1);
    auto* cargo = control<QScrollBar>("ScrollBar1");
    cargo->setFocus();
    QTest::keyClick(cargo, Qt::Key_Right);
    QCOMPARE(text("StaticText38"), QStringLiteral("1"));
    QTest::keyClick(cargo, Qt::Key_PageDown);
    QCOMPARE(text("StaticText38"), QStringLiteral("51"));
    QTest::keyClick(cargo, Qt::Key_End);
    QCOMPARE(text("StaticText38"), QString::number(cargo->maximum()));
    QCOMPARE(text("StaticText39"), QStringLiteral("0"));
}

void DesignerTest::enterAddsAndDeleteRemoves() {
    start();
    QVERIFY(pickNode(11));
    QTest::keyClick(control<QTreeWidget>("TreeView1"), Qt::Key_Return);
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.1)"});
    auto* engines = control<QListWidget>("ListBox1");
    engines->setFocus();
    engines->setCurrentRow(0);
    QTest::keyClick(engines, Qt::Key_Delete);
    QVERIFY(rows("ListBox1").isEmpty());
    QCOMPARE(text("StaticText18"), QStringLiteral("60  /  1200"));
    typeInto("Edit2", QStringLiteral("2"));
    QTest::keyClick(control<QLineEdit>("Edit2"), Qt::Key_Return);
    QCOMPARE(rows("ListBox1"), QStringList{"Реактивный двигатель (ур.2)"});
    // A category node leaves "Добавить в проект " disabled, and Enter with it.
    QVERIFY(pickNode(10));
    QTest::keyClick(control<QTreeWidget>("TreeView1"), Qt::Key_Return);
    QCOMPARE(rows("ListBox1").size(), 1);
}

void DesignerTest::searchLeavesTheBrowserWorking() {
    start();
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
    QVERIFY(pickNode(10));
    QVERIFY(hint->isVisible());
}

// An installed program started outside its data folder: pictures the working folder lacks come
// from the system's data folders, and one in the working folder still comes first.
void DesignerTest::installedPicturesServeAnEmptyFolder() {
    QTemporaryDir data;
    QVERIFY(QDir().mkpath(data.filePath(QStringLiteral("kvarzon/pictures"))));
    const QByteArray previous = qgetenv("XDG_DATA_DIRS");
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.path()));
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    const char* hull = find_hull_picture(model->catalogue, 0, 0);
    const char* engine = find_kind_picture(model->catalogue, 11);
    QVERIFY(QDir::setCurrent(data.filePath(QStringLiteral("kvarzon/pictures"))));
    paintPicture(hull, Qt::darkBlue);
    paintPicture(engine, Qt::darkGreen);
    QVERIFY(QDir::setCurrent(folder->path()));
    paintPicture(engine, Qt::red);
    start();
    qputenv("XDG_DATA_DIRS", previous);
    QCOMPARE(control<QLabel>("Image1")->pixmap().toImage().pixelColor(4, 4), QColor(Qt::darkBlue));
    QVERIFY(pickNode(11));
    QCOMPARE(control<QLabel>("Image2")->pixmap().toImage().pixelColor(4, 4), QColor(Qt::red));
}

} // namespace kvz

QTEST_MAIN(kvz::DesignerTest)
#include "designer_test.moc"
