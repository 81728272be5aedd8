/*
 * Runs the program's windows for a test by sending mouse and key events to points worked out from
 * the live geometry of the controls. enterFolder() clears the records and moves into a temporary
 * folder, start() or makeWindow() builds the windows, and leaveFolder() tears them down before it
 * judges what was recorded. The shower installed by makeWindow() links the two sides: it takes
 * replies from answers and fills boxes and unanswered. A test has to empty boxes with takeBoxes()
 * before it ends, even when it expected them.
 */
#include "tests/ui/window_fixture.h"

#include "model/library_file.h"
#include "model/model.h"
#include "ui/about_photo.h"
#include "ui/component_tree_view.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStyleOptionSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "tests/ui/scroll_bar_option.h"
#include "tests/ui/typing.h"

namespace kvz {

// The style works out the part's rectangle from the bar's current range and value, in the bar's
// own coordinates, which is what QTest's mouse calls expect.
QPoint partCentre(QScrollBar* bar, QStyle::SubControl part) {
    const QStyleOptionSlider option = scroll_bar_option(bar);
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

void clickArrow(QScrollBar* bar, QStyle::SubControl arrow, int times) {
    for (int i = 0; i < times; ++i) {
        QTest::mouseClick(bar, Qt::LeftButton, {}, partCentre(bar, arrow));
    }
}

// Built by hand to state the held button: a move has no button that caused it, hence NoButton,
// while the left one is listed as down. sendEvent() delivers it before returning.
void moveWithButtonHeld(QWidget* widget, QPoint to) {
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(widget->mapToGlobal(to)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

// A file that cannot be opened and an empty one both give an empty array.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void paintPicture(const char* fileName, QColor colour) {
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    // The format is named outright, so the file is a BMP whatever its extension. A relative name
    // lands in the current folder, so enterFolder() has to come first.
    image.save(QString::fromUtf8(fileName), "BMP");
}

void WindowFixture::enterFolder() {
    previousFolder = QDir::currentPath();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    QVERIFY(QDir::setCurrent(folder->path()));
    // Qt Test uses one object for all the tests of a class, so whatever the previous test left
    // must be cleared here.
    chooser = RecordingChooser{};
    boxes.clear();
    answers.clear();
    questionDefaults.clear();
    unanswered.clear();
    boxesOwnedByTheWindow = true;
}

// The windows go first, and the old folder is restored before the temporary one is deleted, since
// some systems refuse to remove the current directory. The checks come last because a failing
// QVERIFY returns at once and would skip the tidying. value(0) is used because it also copes with
// an empty list.
void WindowFixture::leaveFolder() {
    stop();
    QDir::setCurrent(previousFolder);
    folder.reset();
    QVERIFY2(boxes.isEmpty(), qPrintable(QStringLiteral("unexpected box: ") + boxes.value(0)));
    QVERIFY2(unanswered.isEmpty(),
             qPrintable(QStringLiteral("unexpected question: ") + unanswered.value(0)));
    QVERIFY2(answers.isEmpty(), "a question the test answered was never asked");
    QVERIFY(boxesOwnedByTheWindow);
}

void WindowFixture::makeWindow() {
    form = std::make_unique<TForm1>();
    form->messages().setShower([this](QWidget* owner, const MessageBoxes::Request& request) {
        // Once a box has had another owner the flag stays false until the next enterFolder().
        boxesOwnedByTheWindow = boxesOwnedByTheWindow && owner == form.get();
        const QString box = request.caption + QStringLiteral(": ") + request.text;
        if (request.buttons == MessageBoxes::Buttons::Ok) {
            boxes << box;
            return MessageBoxes::Answer::Ok;
        }
        // An unexpected question is answered with Cancel so that the test can run on;
        // leaveFolder() reports it. With one Ok queued and two questions asked, the first gets Ok
        // and goes to boxes, the second gets Cancel and goes to unanswered.
        if (answers.isEmpty()) {
            unanswered << box;
            return MessageBoxes::Answer::Cancel;
        }
        boxes << box;
        questionDefaults << request.defaultAnswer;
        return answers.takeFirst();
    });
}

void WindowFixture::start() {
    makeWindow();
    about = std::make_unique<TForm3>(about_photo_jpeg());
    // The designer is handed both windows by reference, so they must exist before it. The
    // recording chooser is set before start(), so no real file dialog can open.
    designer = std::make_unique<Designer>(*form, *about, ',');
    designer->setFileChooser(&chooser);
    designer->start();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void WindowFixture::writeLibraryFile(const QStringList& names) {
    auto model = std::make_unique<Model>();
    init_catalogue(*model);
    select_hull(*model, Race::Humanoids, 0, 0, 1);
    // A name's position in the list is its row in the file. A failed check leaves this function
    // before anything is written, but the calling test carries on.
    for (int row = 0; row < names.size(); ++row) {
        QVERIFY(add_project(*model, row, names[row].toStdString(), false));
    }
    QCOMPARE(write_library_file(*model, DefaultLibraryFile), FileStatus::Ok);
}

// The designer goes first because it refers to both windows. Calling this twice is harmless, so a
// test may stop early and leaveFolder() can still do so again.
void WindowFixture::stop() {
    designer.reset();
    form.reset();
    about.reset();
}

QString WindowFixture::text(const char* name) const {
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
    // Any other kind of control gives an empty string; a missing one has already ended the run in
    // control().
    return {};
}

bool WindowFixture::enabled(const char* name) const {
    return control<QWidget>(name)->isEnabled();
}

QStringList WindowFixture::rows(const char* listName) const {
    QStringList texts;
    auto* list = control<QListWidget>(listName);
    for (int row = 0; row < list->count(); ++row) {
        texts << list->item(row)->text();
    }
    return texts;
}

bool WindowFixture::choose(const char* comboName, int index) {
    auto* box = control<QComboBox>(comboName);
    box->showPopup();
    QAbstractItemView* view = box->view();
    if (!QTest::qWaitForWindowExposed(view->window())) {
        return false;
    }
    const QRect item = view->visualRect(view->model()->index(index, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
    // True says that the popup closed after the click, not that the combo box took the index.
    return !view->window()->isVisible();
}

void WindowFixture::pressUpDown(const char* name, int y) {
    auto* upDown = control<QWidget>(name);
    QTest::mousePress(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, y));
    QTest::mouseRelease(upDown, Qt::LeftButton, {}, QPoint(upDown->width() / 2, y));
}

void WindowFixture::click(const char* buttonName) {
    QTest::mouseClick(control<QAbstractButton>(buttonName), Qt::LeftButton);
}

void WindowFixture::showTab(const char* tabsName, int index) {
    QTabBar* bar = control<QTabWidget>(tabsName)->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(index).center());
}

// Opens the node's category, clicks the node and waits until the browser has taken it.
bool WindowFixture::pickNode(int id) {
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
    // Returns without a click, as clicking the current node need not bring the signal awaited
    // below.
    if (tree->currentItem() == node) {
        return true;
    }
    if (node->parent()) {
        node->parent()->setExpanded(true);
    }
    // The node must be expanded to and scrolled into view before its rectangle is taken, or the
    // click would miss it.
    tree->scrollToItem(node);
    QSignalSpy settled(form->componentTree(), &ComponentTreeView::nodeSelected);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    // wait() counts only signals that arrive after it starts, so this relies on nodeSelected
    // coming later from the event loop, not during the click. The last id must be the one asked
    // for.
    return settled.wait(1000) && settled.last().at(0).toInt() == id;
}

// Clears the field by keystrokes rather than setText(), so the edit reacts as it does to a user.
void WindowFixture::typeInto(const char* editName, const QString& typed) {
    auto* edit = control<QLineEdit>(editName);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    test::typeText(edit, typed);
}

bool WindowFixture::fit(int id, int level) {
    if (!pickNode(id)) {
        return false;
    }
    typeInto("Edit2", QString::number(level));
    click("Button4");
    // True means the level was typed and the button pressed; whether the part was accepted is for
    // the test to check.
    return true;
}

bool WindowFixture::clickRow(const char* listName, int row) {
    auto* list = control<QListWidget>(listName);
    QListWidgetItem* item = list->item(row);
    // item() gives null for a row outside the list.
    if (!item) {
        return false;
    }
    list->scrollToItem(item);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    return list->currentRow() == row;
}

bool WindowFixture::doubleClickRow(const char* listName, int row) {
    if (!clickRow(listName, row)) {
        return false;
    }
    auto* list = control<QListWidget>(listName);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {},
                       list->visualItemRect(list->item(row)).center());
    return true;
}

void WindowFixture::addProject(const QString& name, bool withCommander) {
    typeInto("Edit23", name);
    auto* commander = control<QCheckBox>("CheckBox1");
    // A click toggles the box, so it is clicked only when its state differs from the wanted one.
    if (commander->isChecked() != withCommander) {
        QTest::mouseClick(commander, Qt::LeftButton);
    }
    click("BitBtn2");
}

QStringList WindowFixture::takeBoxes() {
    QStringList shown;
    // The swap leaves boxes empty, so leaveFolder() will not report what the test has taken.
    shown.swap(boxes);
    return shown;
}

} // namespace kvz
