/*
 * Shows notes and questions through one replaceable function, shower, which starts as showModal.
 * inform drops the answer, while ask turns it into a yes or no.
 */
#include "ui/message_box.h"

#include <QMessageBox>

#include <utility>

namespace kvz {

MessageBoxes::MessageBoxes(QWidget* owner) : owner(owner), shower(&MessageBoxes::showModal) {}

void MessageBoxes::inform(const QString& text, const QString& caption) {
    shower(owner, {text, caption, Buttons::Ok});
}

bool MessageBoxes::ask(const QString& text, const QString& caption, Answer defaultAnswer) {
    return shower(owner, {text, caption, Buttons::OkCancel, defaultAnswer}) == Answer::Ok;
}

void MessageBoxes::setShower(Shower replacement) {
    // shower is never left empty, so inform and ask can call it without a test.
    shower = replacement ? std::move(replacement) : Shower(&MessageBoxes::showModal);
}

MessageBoxes::Answer MessageBoxes::showModal(QWidget* owner, const Request& request) {
    const QMessageBox::StandardButtons buttons =
        request.buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox box(QMessageBox::NoIcon, request.caption, request.text, buttons, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::WindowModal);
    // A note keeps the request's default, Ok, which matches its only button.
    box.setDefaultButton(request.defaultAnswer == Answer::Ok ? QMessageBox::Ok
                                                             : QMessageBox::Cancel);
    if (request.buttons == Buttons::OkCancel) {
        // Esc and the window's close button press this one, so both answer Cancel.
        box.setEscapeButton(QMessageBox::Cancel);
    }
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

} // namespace kvz
