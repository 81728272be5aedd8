#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace kvz {

// The window's message boxes: modal, owned by the program's window the user is in (the main
// window, or the comparison a command came from, which gets the focus back afterwards),
// without an icon, with a given text and caption; a box is at least as wide as its caption. A note
// has a single OK button; a question has OK and Cancel, and says which of the two Enter presses.
//
// Showing goes through a replaceable function, so a test can answer every box itself and no
// test ever waits on a dialog.
class MessageBoxes {
public:
    enum class Buttons { Ok, OkCancel };
    enum class Answer { Ok, Cancel };

    struct Request {
        QString text;
        QString caption;
        Buttons buttons;
        Answer defaultAnswer = Answer::Ok;
    };

    using Shower = std::function<Answer(QWidget* owner, const Request& request)>;

    explicit MessageBoxes(QWidget* owner);

    void inform(const QString& text, const QString& caption);
    // True only when the user answered OK; closing the box counts as Cancel.
    bool ask(const QString& text, const QString& caption, Answer defaultAnswer);

    // An empty function puts the real box back.
    void setShower(Shower shower);
    // The real box, as the program shows it.
    static Answer showModal(QWidget* owner, const Request& request);

private:
    // The active window of the program, or the owner when none is.
    QWidget* activeOwner() const;

    QWidget* owner;
    Shower shower;
};

} // namespace kvz
