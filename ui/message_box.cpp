/*
 * Shows the program's notes and questions as window-modal boxes. inform and ask pack their text
 * into a Request and pass it to the current shower, which is showModal unless setShower has
 * replaced it, so both kinds of box take the same path.
 */
#include "ui/message_box.h"

#include "flows/window_texts.h"

#include <QApplication>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <utility>

namespace kvz {

MessageBoxes::MessageBoxes(QWidget* owner) : owner(owner), shower(&MessageBoxes::showModal) {}

QWidget* MessageBoxes::activeOwner() const {
    QWidget* active = QApplication::activeWindow();
    return active != nullptr ? active : owner;
}

void MessageBoxes::inform(const QString& text, const QString& caption) {
    shower(activeOwner(), {text, caption, Buttons::Ok});
}

bool MessageBoxes::ask(const QString& text, const QString& caption, Answer defaultAnswer) {
    return shower(activeOwner(), {text, caption, Buttons::OkCancel, defaultAnswer}) == Answer::Ok;
}

void MessageBoxes::setShower(Shower replacement) {
    // Falls back to the real box because calling an empty std::function would throw.
    shower = replacement ? std::move(replacement) : Shower(&MessageBoxes::showModal);
}

MessageBoxes::Answer MessageBoxes::showModal(QWidget* owner, const Request& request) {
    const QMessageBox::StandardButtons buttons =
        request.buttons == Buttons::Ok ? QMessageBox::Ok : QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox box(QMessageBox::NoIcon, request.caption, request.text, buttons, owner);
    box.setObjectName(QStringLiteral("messageBox"));
    box.button(QMessageBox::Ok)->setText(QString::fromUtf8(dialog_text::Ok));
    // A note has no Cancel button, so the lookup gives null and there is nothing to caption.
    if (QAbstractButton* cancel = box.button(QMessageBox::Cancel)) {
        cancel->setText(QString::fromUtf8(dialog_text::Cancel));
    }
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::WindowModal);
    box.setDefaultButton(request.defaultAnswer == Answer::Ok ? QMessageBox::Ok
                                                             : QMessageBox::Cancel);
    if (request.buttons == Buttons::OkCancel) {
        // Escape and the title bar's close button then give Cancel, even when Enter would press
        // OK.
        box.setEscapeButton(QMessageBox::Cancel);
    }
    // The title bar shows the whole caption: the box is made wide enough for it, with room for
    // the title bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        QFont title = box.font();
        title.setBold(true);
        // Measured in bold to allow for a bold title: a caption 260 pixels wide asks for 400. The
        // spacer has no height and takes a new last row across all columns, so it only widens the
        // box.
        const int width = QFontMetrics(title).horizontalAdvance(request.caption) + 140;
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box.exec() == QMessageBox::Ok ? Answer::Ok : Answer::Cancel;
}

} // namespace kvz
