// Every window fits the screen it opens on: a laptop's 1366 × 768 less a desktop panel, and
// 1024 × 768.

#include "ui/info_panel.h"
#include "ui/main_window.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace kvz {

namespace {

// A title bar above, thin borders around.
const QMargins Frame(2, 30, 2, 2);

} // namespace

// Qt Test runs each private slot as a test and feeds it from the slot of the same name ending in
// _data, once per row. The first two pairs check the placing arithmetic on plain rectangles
// without a window; the other three tests each build a real TForm1.
class ScreenFitTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firstPlaceIsCentredWithinTheArea_data();
    void firstPlaceIsCentredWithinTheArea();
    void rememberedPlaceComesBackInsideTheArea_data();
    void rememberedPlaceComesBackInsideTheArea();
    void mainWindowFitsALaptopScreen();
    void focusScrollsIntoSight();
    void aMessageBoxIsAsWideAsItsCaption();
};

// The expected rectangles leave the frame out. With room to spare the framed window is 1004 × 632,
// so x is (1920 - 1004) / 2 + 2 = 460 and y is (1048 - 632) / 2 + 30 = 238.
void ScreenFitTest::firstPlaceIsCentredWithinTheArea_data() {
    QTest::addColumn<QSize>("wanted");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("expected");
    // A panel of 32 pixels at the bottom of each screen.
    QTest::newRow("room to spare")
        << QSize(1000, 600) << QRect(0, 0, 1920, 1048) << QRect(460, 238, 1000, 600);
    // Only the height is cut, to 736 - 32 = 704. The width still fits, and its odd remainder
    // rounds down: (1366 - 1057) / 2 = 154, plus 2 for the border.
    QTest::newRow("laptop: too tall")
        << QSize(1053, 771) << QRect(0, 0, 1366, 736) << QRect(156, 30, 1053, 704);
    QTest::newRow("1024: too wide and too tall")
        << QSize(1053, 771) << QRect(0, 0, 1024, 736) << QRect(2, 30, 1020, 704);
    // The area's own corner counts too: 1920 + 281 + 2 = 2203 and 40 + 48 + 30 = 118.
    QTest::newRow("second screen, panel on top")
        << QSize(800, 600) << QRect(1920, 40, 1366, 728) << QRect(2203, 118, 800, 600);
}

void ScreenFitTest::firstPlaceIsCentredWithinTheArea() {
    QFETCH(QSize, wanted);
    QFETCH(QRect, available);
    QFETCH(QRect, expected);
    const QRect place = firstPlace(wanted, available, Frame);
    QCOMPARE(place, expected);
    // The frame is added back here, so a title bar or border sticking out of the area fails even
    // where the inner rectangle fits.
    QVERIFY(available.contains(place.marginsAdded(Frame)));
}

void ScreenFitTest::rememberedPlaceComesBackInsideTheArea_data() {
    QTest::addColumn<QRect>("remembered");
    QTest::addColumn<QSize>("minimum");
    QTest::addColumn<QRect>("expected");
    // A default QSize is -1 by -1, smaller than any real window, so these rows expect no lower
    // limit on the size.
    const QSize none;
    QTest::newRow("fits: stays") << QRect(100, 100, 800, 500) << none << QRect(100, 100, 800, 500);
    QTest::newRow("from a larger screen: shrunk into the area")
        << QRect(300, 200, 1600, 1000) << none << QRect(2, 30, 1362, 704);
    // The size is kept and only the corner moves: 2 + 1362 - 800 = 564 and 30 + 704 - 500 = 234.
    QTest::newRow("off the right and the bottom: moved back")
        << QRect(1200, 700, 800, 500) << none << QRect(564, 234, 800, 500);
    QTest::newRow("title bar above the screen: moved down")
        << QRect(100, -50, 800, 500) << none << QRect(100, 30, 800, 500);
    QTest::newRow("a screen gone to the left: moved onto this one")
        << QRect(-1500, 100, 800, 500) << none << QRect(2, 100, 800, 500);
    // The minimum of 1400 × 750 beats the 1362 × 704 that fit, so the window overhangs at the
    // right and the bottom, never at the top left.
    QTest::newRow("never below the minimum, title bar kept in sight")
        << QRect(0, 0, 1600, 1000) << QSize(1400, 750) << QRect(2, 30, 1400, 750);
}

void ScreenFitTest::rememberedPlaceComesBackInsideTheArea() {
    QFETCH(QRect, remembered);
    QFETCH(QSize, minimum);
    QFETCH(QRect, expected);
    const QRect laptop(0, 0, 1366, 736);
    QCOMPARE(clampedPlace(remembered, laptop, Frame, minimum), expected);
}

void ScreenFitTest::mainWindowFitsALaptopScreen() {
    TForm1 form;
    // What 1366 × 768 leaves less a panel and a title bar.
    const QSize laptop(1366, 768 - 32 - Frame.top() - Frame.bottom());
    // The width is held to the narrower 1024 screen, 1020 inside the borders, and the height to
    // the 704 that 768 rows leave. On failure the message gives the actual minimum.
    QVERIFY2(
        form.minimumSize().width() <= 1024 - Frame.left() - Frame.right() &&
            form.minimumSize().height() <= laptop.height(),
        qPrintable(QStringLiteral("%1x%2").arg(form.minimumWidth()).arg(form.minimumHeight())));
    // Too tall for it: the window takes the room's height, and the width of the scroll bar
    // beside the content, so that only the height scrolls.
    const QSize content = form.size();
    const QSize first = form.sizeFor(laptop);
    // A precondition: if the content fitted the laptop, no scroll bar would be needed and the
    // checks below would prove nothing.
    QVERIFY(content.height() > laptop.height());
    QCOMPARE(first.height(), laptop.height());
    QVERIFY(first.width() > content.width());
    form.resize(first);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    auto* scroller = form.findChild<QScrollArea*>(QStringLiteral("centralScroll"));
    QVERIFY(scroller->verticalScrollBar()->isVisible());
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    // It still shrinks to its minimum and grows back without ever squeezing the content.
    form.resize(form.minimumSize());
    // Lets the pending resize and layout events run before the sizes are compared.
    QApplication::processEvents();
    QCOMPARE(scroller->widget()->size(), scroller->widget()->minimumSize());
}

void ScreenFitTest::focusScrollsIntoSight() {
    TForm1 form;
    form.resize(TForm1::MinimumSize);
    form.show();
    // Keyboard focus takes effect only in the active window, so being exposed is not enough here.
    QVERIFY(QTest::qWaitForWindowActive(&form));
    auto* scroller = form.findChild<QScrollArea*>(QStringLiteral("centralScroll"));
    auto* entry = form.findChild<QWidget*>(QStringLiteral("Edit2"));
    // True only if the whole field lies within the viewport; mapTo() gives its position after
    // scrolling.
    const auto inSight = [&] {
        const QRect place(entry->mapTo(scroller->viewport(), QPoint(0, 0)), entry->size());
        return scroller->viewport()->rect().contains(place);
    };
    // The field must start out of sight, or the last check would pass without any scrolling.
    QVERIFY(!inSight());
    entry->setFocus(Qt::TabFocusReason);
    // No events are processed in between, so the scrolling has to happen within setFocus() itself.
    QVERIFY(inSight());
}

void ScreenFitTest::aMessageBoxIsAsWideAsItsCaption() {
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QString caption = QStringLiteral("Добавление комплектующего невозможно.");
    int width = 0;
    // Queued before the box opens, because the call below returns only once the box is answered.
    // The timer then fires in the box's own event loop, measures it and presses Ok. If no box is
    // found, width stays 0 and the check fails.
    QTimer::singleShot(0, [&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(top); box && box->isVisible()) {
                width = box->width();
                box->button(QMessageBox::Ok)->click();
            }
        }
    });
    // A short text would leave the box too narrow for its title bar.
    MessageBoxes::showModal(&form,
                            {QStringLiteral("Нет места."), caption, MessageBoxes::Buttons::Ok});
    // Bold is the wider case, as some desktops draw captions that way.
    QFont title = form.font();
    title.setBold(true);
    // The title bar holds the caption and, beside it, the window's icon and buttons.
    const int titleBarButtons = 120;
    QVERIFY2(width >= QFontMetrics(title).horizontalAdvance(caption) + titleBarButtons,
             qPrintable(QString::number(width)));
}

} // namespace kvz

// Supplies main() with a QApplication. The .moc include must follow because the Q_OBJECT class is
// declared in this source file, not in a header.
QTEST_MAIN(kvz::ScreenFitTest)
#include "screen_fit_test.moc"
