#pragma once
// One window under test, driven as a user drives it: the main window, the About window and the
// designer behind them, started in a temporary working folder of its own (the window reads and
// writes "default.kvz" and loads its pictures there). Every message box is recorded: a question
// takes the next answer the test queued, and a box or a question the test did not expect fails
// the test at its cleanup. Controls are found by their object names.
//
// A test class derives from WindowFixture, calls enterFolder() from init() and leaveFolder()
// from cleanup(), and start() when it wants the window (makeWindow() for the main window alone).

#include "flows/file_commands.h"
#include "ui/about_window.h"
#include "ui/designer.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QList>
#include <QPoint>
#include <QScrollBar>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QTemporaryDir>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kvz {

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
QPoint partCentre(QScrollBar* bar, QStyle::SubControl part);
void clickArrow(QScrollBar* bar, QStyle::SubControl arrow, int times = 1);
void moveWithButtonHeld(QWidget* widget, QPoint to);
QByteArray fileBytes(const QString& path);
// A small picture in the working folder under the name the catalogue gives.
void paintPicture(const char* fileName, QColor colour);

class WindowFixture {
protected:
    // A fresh temporary working folder; and back out of it, with the window stopped and the
    // boxes checked.
    void enterFolder();
    void leaveFolder();

    // The main window alone, its boxes recorded; start() adds the About window and the designer
    // and shows the window.
    void makeWindow();
    // enterFolder() and makeWindow(), for the tests of the main window alone.
    void enterFolderWithWindow() {
        enterFolder();
        makeWindow();
    }
    void start();
    void stop();
    // A "default.kvz" holding a bare default ship under each name.
    void writeLibraryFile(const QStringList& names);

    template <typename T> T* control(const char* name) const {
        T* found = form->findChild<T*>(QString::fromLatin1(name));
        if (!found) {
            qFatal("the window has no control %s of the expected kind", name);
        }
        return found;
    }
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

} // namespace kvz
