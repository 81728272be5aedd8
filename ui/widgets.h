#pragma once

// Small constructors shared by the window's regions: every control gets its object name (the
// name the rest of the program and the tests find it by) and its caption in one call.

#include <QFont>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPalette>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

namespace kvz {

enum class Emphasis { Plain, Bold, BoldUnderlined };

QLabel* makeLabel(const QString& name, const QString& caption, QWidget* parent,
                  Emphasis emphasis = Emphasis::Plain);

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent);

// A decimal value as the window writes it, with the user's decimal separator.
QString decimalText(double value, char decimalPoint);

// A list box that asks the layout for the given size instead of the toolkit's roomy default, so
// the window's size follows from its design rather than from empty lists.
class SizedList : public QListWidget {
    Q_OBJECT
public:
    SizedList(const QString& name, QSize hint, QWidget* parent);
    QSize sizeHint() const override { return hint; }
    QSize minimumSizeHint() const override { return hint; }

private:
    QSize hint;
};

// A thin bevel line between regions; it carries no behaviour.
QFrame* makeLine(Qt::Orientation orientation, QWidget* parent,
                 QFrame::Shadow shadow = QFrame::Sunken);

// A widget with a fixed size shows a picture: stretched over the box, or at its natural size
// from the top-left corner.
QLabel* makePictureBox(const QString& name, QSize size, bool stretched, QWidget* parent);

// Loads a picture file into a picture box; a file that can't be read empties the box.
bool loadPicture(QLabel* box, const QString& fileName);

// The picture as a box of the given size in logical pixels shows it on a screen of that pixel
// ratio: smoothly scaled to the screen's own pixels once, so that at 150 % or 200 % it is not
// blown up pixel by pixel when drawn.
QPixmap screenPicture(const QImage& image, QSize logical, qreal pixelRatio);

// Shift+F10 opens the widget's context menu, as the Menu key does: at the current entry of a
// list, else in the widget's middle.
void openMenuOnShiftF10(QWidget* widget);
// Up and Down switch the tabs of a tab bar standing on its side, as Left and Right do.
void switchTabsWithUpDown(QTabWidget* tabs);

// The face colour of the window behind a list or a tree, as the window's own surfaces have.
void useFaceColour(QWidget* widget);
// What useFaceColour changes, for a widget that changes more of its palette: own's base takes
// the inherited window colour in every colour group.
void takeFaceColour(const QPalette& inherited, QPalette& own);

} // namespace kvz
