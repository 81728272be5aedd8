// The main window's own dialogs: its close handler, the message boxes it shows through one
// shower, and the About window it opens.

#include "ui/about_window.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <vector>

#include "tests/ui/jpeg_fixture.h"
#include "tests/ui/window_fixture.h"

namespace kvz {

// QObject has to be the first base for moc to accept the class. Each test gets a fresh main window
// from init(), with the fixture's recording shower installed but no designer, so a test that needs
// the About window builds and connects its own.
class WindowDialogsTest : public QObject, protected WindowFixture {
    Q_OBJECT
private Q_SLOTS:
    void init() { enterFolderWithWindow(); }
    // Qt Test calls this even after a failed check has returned early from the test, so the
    // working folder is restored in any case.
    void cleanup() { leaveFolder(); }

    void closeHandlerCanKeepTheWindowOpen();
    void messageBoxesGoThroughTheShower();
    void realMessageBoxIsPlainAndOwned();

    void aboutOpenedTwiceIsOneWindow();
    void aboutShowsItsContent();
    void aboutWithoutAPhotoStillOpens();
};

// The handler's result decides the close: false makes close() return false and leaves the window
// visible, true lets it hide. The count of 2 shows that the handler is asked exactly once for each
// attempt.
void WindowDialogsTest::closeHandlerCanKeepTheWindowOpen() {
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    int asked = 0;
    bool allow = false;
    form->setCloseHandler([&] {
        ++asked;
        return allow;
    });
    QVERIFY(!form->close());
    QVERIFY(form->isVisible());
    allow = true;
    QVERIFY(form->close());
    QVERIFY(!form->isVisible());
    QCOMPARE(asked, 2);
}

// The test's own shower replaces the recording one, so nothing reaches the fixture's lists and its
// cleanup has no boxes to complain of. The lambda reads answer by reference, which lets the test
// change the reply between two identical questions: Ok makes ask() return true, Cancel false.
void WindowDialogsTest::messageBoxesGoThroughTheShower() {
    QList<MessageBoxes::Request> shown;
    QWidget* owner = nullptr;
    MessageBoxes::Answer answer = MessageBoxes::Answer::Ok;
    form->messages().setShower([&](QWidget* parent, const MessageBoxes::Request& request) {
        owner = parent;
        shown << request;
        return answer;
    });
    form->messages().inform(QStringLiteral("Выбери комплектарь"), QStringLiteral("Ошибка!"));
    QVERIFY(form->messages().ask(QStringLiteral("Продолжить?"), QStringLiteral("Внимание!"),
                                 MessageBoxes::Answer::Cancel));
    answer = MessageBoxes::Answer::Cancel;
    QVERIFY(!form->messages().ask(QStringLiteral("Продолжить?"), QStringLiteral("Внимание!"),
                                  MessageBoxes::Answer::Cancel));
    QCOMPARE(owner, form.get());
    // One inform() and two ask() calls, in that order; inform() requests a lone Ok button, ask()
    // requests Ok and Cancel.
    QCOMPARE(shown.size(), 3);
    QCOMPARE(shown[0].text, QStringLiteral("Выбери комплектарь"));
    QCOMPARE(shown[0].caption, QStringLiteral("Ошибка!"));
    QCOMPARE(shown[0].buttons, MessageBoxes::Buttons::Ok);
    QCOMPARE(shown[1].buttons, MessageBoxes::Buttons::OkCancel);
}

void WindowDialogsTest::realMessageBoxIsPlainAndOwned() {
    // An empty shower takes the recording one away, so the calls below open real QMessageBox
    // windows.
    form->messages().setShower({});
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // What the timer saw of the box, copied out while it was still open. The icon starts as
    // Warning so that the later comparison with NoIcon cannot pass on an untouched default.
    struct Seen {
        bool found = false;
        QMessageBox::Icon icon = QMessageBox::Warning;
        QWidget* owner = nullptr;
        QString caption;
        QString text;
        QMessageBox::StandardButtons buttons;
        QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
    };
    // Must be called before the box is opened, since ask() and inform() block until it is
    // answered; the timer fires inside that wait. The Seen object is held by reference and has to
    // outlive the wait, while the button to press is copied because this lambda has returned by
    // then.
    auto answerWith = [](Seen& seen, QMessageBox::StandardButton press) {
        QTimer::singleShot(0, [&seen, press] {
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                    // The values follow the order of the members in Seen. They are read before the
                    // click, which closes the box. standardButton() turns the default button's
                    // pointer back into its enum value.
                    seen = {true,
                            box->icon(),
                            box->parentWidget(),
                            box->windowTitle(),
                            box->text(),
                            box->standardButtons(),
                            box->standardButton(box->defaultButton())};
                    box->button(press)->click();
                }
            }
        });
    };
    const QString question = QStringLiteral("Это приведёт к очистке содержимого всех отсеков "
                                            "корабля.\n Продолжить?");
    Seen asked;
    answerWith(asked, QMessageBox::Cancel);
    QVERIFY(
        !form->messages().ask(question, QStringLiteral("Внимание!"), MessageBoxes::Answer::Cancel));
    QVERIFY(asked.found);
    QCOMPARE(asked.icon, QMessageBox::NoIcon);
    QCOMPARE(asked.owner, form.get());
    QCOMPARE(asked.caption, QStringLiteral("Внимание!"));
    QCOMPARE(asked.text, question);
    QCOMPARE(asked.buttons, QMessageBox::Ok | QMessageBox::Cancel);
    QCOMPARE(asked.defaultButton, QMessageBox::Cancel);

    Seen offered;
    answerWith(offered, QMessageBox::Ok);
    // The same question with the other default shows that the default button follows the argument
    // and is not fixed to Cancel.
    QVERIFY(form->messages().ask(question, QStringLiteral("Внимание!"), MessageBoxes::Answer::Ok));
    QCOMPARE(offered.defaultButton, QMessageBox::Ok);

    Seen told;
    answerWith(told, QMessageBox::Ok);
    form->messages().inform(QStringLiteral("Введите цифрами"), QStringLiteral("Ошибка!"));
    QVERIFY(told.found);
    // The single button is wrapped in the flags type so that both sides of the comparison have the
    // same type.
    QCOMPARE(told.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(told.icon, QMessageBox::NoIcon);
}

void WindowDialogsTest::aboutOpenedTwiceIsOneWindow() {
    const std::vector<unsigned char> photo = test::make_jpeg(150, 150, QColor(120, 90, 60));
    // This local hides the fixture's about member, which stays null because start() is not called.
    // Its connection to the main window ends by itself when it is destroyed at the end of the
    // test.
    TForm3 about(photo);
    connect(form.get(), &TForm1::authorRequested, &about, &TForm3::showAbout);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto* author = form->findChild<QAction*>(QStringLiteral("N1"));
    // Counts visible top-level windows of the type rather than asking this one object, so a second
    // window created by a trigger would be noticed.
    auto aboutWindows = [] {
        int visible = 0;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            visible += qobject_cast<TForm3*>(top) && top->isVisible();
        }
        return visible;
    };
    QVERIFY(!about.isVisible());
    author->trigger();
    author->trigger();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(aboutWindows(), 1);
    // Not modal: the main window stays usable.
    QCOMPARE(about.windowModality(), Qt::NonModal);
    QVERIFY(!about.isModal());
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QVERIFY(form->isEnabled());

    // Closing only hides the window: the object lives on the stack, and the next trigger must
    // bring the same one back.
    about.close();
    QVERIFY(!about.isVisible());
    author->trigger();
    QCOMPARE(aboutWindows(), 1);
    QVERIFY(about.isVisible());
    // Closing the main window ends the program even with the About window open.
    QVERIFY(!about.testAttribute(Qt::WA_QuitOnClose));
}

void WindowDialogsTest::aboutShowsItsContent() {
    const std::vector<unsigned char> photo = test::make_jpeg(150, 150, QColor(30, 60, 200));
    // The fields are filled in the order signature, town, forum address, and are checked below in
    // Label2, Label1 and Edit1.
    const TForm3::Content content{QStringLiteral("Подпись"), QStringLiteral("Город"),
                                  QStringLiteral("https://forum.example.org/t/1")};
    TForm3 about(photo, content);
    about.showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    QCOMPARE(about.windowTitle(), QStringLiteral("Автор"));
    auto* picture = about.findChild<QLabel*>(QStringLiteral("Image1"));
    QCOMPARE(picture->size(), QSize(150, 150));
    QCOMPARE(picture->pixmap().size(), QSize(150, 150));
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label2"))->text(), content.signature);
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label1"))->text(), content.town);
    QCOMPARE(about.findChild<QLabel*>(QStringLiteral("Label3"))->text(),
             QStringLiteral("Кварзон 2.1"));
    auto* note = about.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
    QCOMPARE(note->toPlainText(), QStringLiteral("Если Вы находите эту программку \n"
                                                 "полезной, то можете отправить \n"
                                                 "мне 50ic - я не обижусь. ;)\n"
                                                 "Или оставьте свой отзыв тут:"));
    QVERIFY(note->isReadOnly());
    // The note takes neither focus nor selection, unlike the address below it.
    QCOMPARE(note->focusPolicy(), Qt::NoFocus);
    QCOMPARE(note->textInteractionFlags(), Qt::NoTextInteraction);
    auto* address = about.findChild<QLineEdit*>(QStringLiteral("Edit1"));
    QCOMPARE(address->text(), content.forumAddress);
    QVERIFY(address->isReadOnly());
    // Read-only must still allow selecting, so that the user can copy the address.
    address->selectAll();
    QCOMPARE(address->selectedText(), content.forumAddress);
    QVERIFY(!about.defaultContent().forumAddress.isEmpty());
}

void WindowDialogsTest::aboutWithoutAPhotoStillOpens() {
    std::vector<unsigned char> photo = test::make_jpeg(150, 150, QColor(30, 60, 200));
    // Half of the bytes keep the JPEG's beginning but lose its end. Such a picture must count as
    // no picture at all: the pixmap stays null, while the label keeps its 150 × 150 place in the
    // layout.
    photo.resize(photo.size() / 2);
    TForm3 about(photo);
    about.showAbout();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    auto* picture = about.findChild<QLabel*>(QStringLiteral("Image1"));
    QVERIFY(picture->pixmap().isNull());
    QCOMPARE(picture->size(), QSize(150, 150));
}

} // namespace kvz

QTEST_MAIN(kvz::WindowDialogsTest)
#include "window_dialogs_test.moc"
