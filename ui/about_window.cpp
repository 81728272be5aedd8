/*
 * Shows the About dialog and puts off its cost until it is wanted. The constructor stores the
 * texts and a copy of the compressed photograph; the first setVisible(true), which is where show
 * and showAbout end up, calls build to decode the picture and create the controls. Later showings
 * reuse those controls, so changing content after the first one would have no effect.
 */
#include "ui/about_window.h"

#include "ui/jpeg_image.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <algorithm>

#ifndef KVARZON_ABOUT_SIGNATURE
// Used when the build defines nothing; a value from the build must be a string literal, since
// defaultContent puts it through QStringLiteral.
#define KVARZON_ABOUT_SIGNATURE "Автор"
#endif
#ifndef KVARZON_ABOUT_TOWN
#define KVARZON_ABOUT_TOWN ""
#endif
#ifndef KVARZON_FORUM_ADDRESS
#define KVARZON_FORUM_ADDRESS ""
#endif

namespace kvz {
namespace {

// Expects a font sized in points, because pointSizeF gives -1 for one sized in pixels. A 10 point
// font with factor 1.45 comes out at 14.5.
QFont scaled(QFont font, double factor, bool bold) {
    font.setPointSizeF(font.pointSizeF() * factor);
    font.setBold(bold);
    return font;
}

} // namespace

TForm3::Content TForm3::defaultContent() {
    return {QStringLiteral(KVARZON_ABOUT_SIGNATURE), QStringLiteral(KVARZON_ABOUT_TOWN),
            QStringLiteral(KVARZON_FORUM_ADDRESS)};
}

// build fixes the note's height at four lines, so adding or removing one here means changing that
// factor too.
QStringList TForm3::noteLines() {
    return {QStringLiteral("Если Вы находите эту программку "),
            QStringLiteral("полезной, то можете отправить "),
            QStringLiteral("мне 50ic - я не обижусь. ;)"),
            QStringLiteral("Или оставьте свой отзыв тут:")};
}

TForm3::TForm3(std::span<const unsigned char> photoJpeg, const Content& content, QWidget* parent)
    : QDialog(parent), content(content) {
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Автор"));
    setModal(false);
    // Closing the main window ends the program even while this window is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    // This constructor copies the bytes, so the caller's buffer need not outlive the call.
    photoBytes = QByteArray(reinterpret_cast<const char*>(photoJpeg.data()),
                            static_cast<qsizetype>(photoJpeg.size()));
}

// Most runs never open the window: its controls, fonts and photograph are made when it is
// first shown, so they cost the program's start nothing.
void TForm3::build() {
    QLabel* photo = makePictureBox(QStringLiteral("Image1"), QSize(150, 150), true, this);
    const QImage image =
        decode_jpeg(std::span(reinterpret_cast<const unsigned char*>(photoBytes.constData()),
                              static_cast<std::size_t>(photoBytes.size())));
    // The compressed bytes are dropped after decoding, since the span looks straight into them;
    // build runs once, so they are not needed again.
    photoBytes.clear();
    if (!image.isNull()) {
        photo->setPixmap(screenPicture(image, photo->size(), photo->devicePixelRatioF()));
    }

    QLabel* signature = makeLabel(QStringLiteral("Label2"), content.signature, this);
    signature->setFont(scaled(font(), 1.45, true));
    QLabel* town = makeLabel(QStringLiteral("Label1"), content.town, this, Emphasis::Bold);

    auto* note = new QPlainTextEdit(this);
    note->setObjectName(QStringLiteral("Memo1"));
    note->setPlainText(noteLines().join(QLatin1Char('\n')));
    note->setReadOnly(true);
    note->setTextInteractionFlags(Qt::NoTextInteraction);
    note->setFocusPolicy(Qt::NoFocus);
    note->setFrameShape(QFrame::NoFrame);
    note->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    note->setLineWrapMode(QPlainTextEdit::NoWrap);
    note->document()->setDocumentMargin(0);
    useFaceColour(note);
    const QFontMetrics metrics = note->fontMetrics();
    int noteWidth = 0;
    for (const QString& line : noteLines()) {
        noteWidth = std::max(noteWidth, metrics.horizontalAdvance(line));
    }
    // Sized to the text, because wrapping and both scroll bars are off and longer text would be
    // cut.
    note->setFixedSize(noteWidth + 8, metrics.lineSpacing() * 4 + 6);

    auto* address = new QLineEdit(content.forumAddress, this);
    address->setObjectName(QStringLiteral("Edit1"));
    address->setReadOnly(true);
    address->setFrame(false);
    address->setCursorPosition(0);
    useFaceColour(address);

    QLabel* version = makeLabel(QStringLiteral("Label3"), QStringLiteral("Кварзон 2.1"), this);

    auto* text = new QVBoxLayout;
    text->setSpacing(2);
    text->addWidget(signature);
    text->addWidget(town);
    text->addSpacing(4);
    text->addWidget(note);
    text->addWidget(address);
    text->addStretch();
    text->addWidget(version, 0, Qt::AlignRight);

    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(0, 0, 6, 4);
    layout->setHorizontalSpacing(8);
    layout->addWidget(photo, 0, 0, Qt::AlignTop);
    layout->addLayout(text, 0, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

void TForm3::setVisible(bool visible) {
    if (visible && !built) {
        // Set before the call so that a nested setVisible(true) can't build the controls twice.
        built = true;
        build();
    }
    QDialog::setVisible(visible);
}

void TForm3::showAbout() {
    // show does nothing for a window that is already open, so raise and activateWindow bring it
    // forward.
    show();
    raise();
    activateWindow();
}

} // namespace kvz
