/*
 * Lays out the column's widgets once, in the constructor, and afterwards only passes things
 * through: user actions come out as signals, and the setters write straight into the widgets. The
 * column holds no state apart from its widgets, so the levels exist here only as label text and
 * the chosen race only as the combo box's current index. Steps and "Макс" clicks change nothing on
 * screen by themselves; a new level appears when the caller answers the signal with one of the
 * text setters.
 */
#include "ui/selection_column.h"

#include "flows/session.h"
#include "flows/window_texts.h"
#include "model/ship.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kvz {
namespace {

// An item's place in items is the index that race() returns and the chosen signals carry, so
// reordering a list changes what those numbers mean to callers.
QComboBox* makeChoice(const QString& name, const QStringList& items, QWidget* parent) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->addItems(items);
    // Pick-only: a typed text could match no item and leave no valid race or hull class.
    box->setEditable(false);
    return box;
}

// "caption: value [up-down] [Макс]" on one row; the value is bold.
QHBoxLayout* levelRow(QLabel* value, UpDown* upDown, QPushButton* max) {
    // The font goes bold before the width is measured, because bold digits can be wider. Two
    // digits plus 4 pixels are reserved, so going from 9 to 10 does not shift the arrows and the
    // button beside the number.
    QFont bold = value->font();
    bold.setBold(true);
    value->setFont(bold);
    value->setMinimumWidth(value->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 4);
    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(value);
    row->addWidget(upDown);
    row->addWidget(max);
    // The stretch takes the spare width, which keeps number, arrows and button together at the
    // left.
    row->addStretch();
    return row;
}

} // namespace

// Child widgets get this as parent, which deletes them with the column; that is why the arrows and
// "Макс" buttons can stay local variables while only widgets used later are members.
SelectionColumn::SelectionColumn(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("selectionColumn"));
    QStringList races;
    for (const char* race : RaceNames) {
        races.append(QString::fromUtf8(race));
    }
    raceBox = makeChoice(QStringLiteral("ComboBox1"), races, this);
    QStringList hullClasses;
    for (const char* hullClass : HullClassChoices) {
        hullClasses.append(QString::fromUtf8(hullClass));
    }
    hullClassBox = makeChoice(QStringLiteral("ComboBox2"), hullClasses, this);
    // Starting texts only: nothing here computes a level, so they stand until the caller sets
    // others.
    kbLevel = makeLabel(QStringLiteral("StaticText7"), QStringLiteral("0"), this);
    hullLevel = makeLabel(QStringLiteral("StaticText11"), QStringLiteral("1"), this);
    auto* kbUpDown = new UpDown(QSize(24, 25), this);
    kbUpDown->setObjectName(QStringLiteral("UpDown2"));
    auto* hullUpDown = new UpDown(QSize(24, 25), this);
    hullUpDown->setObjectName(QStringLiteral("UpDown3"));
    QPushButton* kbMax =
        makeButton(QStringLiteral("Button6"), QString::fromUtf8(selection_text::Max), this);
    QPushButton* hullMax =
        makeButton(QStringLiteral("Button5"), QString::fromUtf8(selection_text::Max), this);
    hullPicture = makePictureBox(QStringLiteral("Image1"), QSize(108, 103), true, this);

    raceBox->setAccessibleName(QString::fromUtf8(selection_text::RaceName));
    hullClassBox->setAccessibleName(QString::fromUtf8(selection_text::HullClassName));
    kbLevel->setAccessibleName(QString::fromUtf8(selection_text::KbLevelName));
    hullLevel->setAccessibleName(QString::fromUtf8(selection_text::HullLevelName));
    kbUpDown->setAccessibleName(QString::fromUtf8(selection_text::KbArrowsName));
    hullUpDown->setAccessibleName(QString::fromUtf8(selection_text::HullArrowsName));
    kbMax->setAccessibleName(QString::fromUtf8(selection_text::KbMaxName));
    hullMax->setAccessibleName(QString::fromUtf8(selection_text::HullMaxName));
    hullPicture->setAccessibleName(QString::fromUtf8(selection_text::HullPictureName));
    const QString kbTip = QString::fromUtf8(selection_text::KbTip);
    // The casts give both entries one type; a braced list of a QLabel* and an UpDown* would not
    // compile in a range for.
    for (QWidget* kb : {static_cast<QWidget*>(kbLevel), static_cast<QWidget*>(kbUpDown)}) {
        kb->setToolTip(kbTip);
    }
    kbMax->setToolTip(QString::fromUtf8(selection_text::KbMaxTip));
    const QString hullTip = QString::fromUtf8(selection_text::HullLevelTip);
    for (QWidget* hull : {static_cast<QWidget*>(hullLevel), static_cast<QWidget*>(hullUpDown)}) {
        hull->setToolTip(hullTip);
    }
    hullMax->setToolTip(QString::fromUtf8(selection_text::HullMaxTip));

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    column->addWidget(makeLabel({}, QString::fromUtf8(selection_text::RaceCaption), this));
    column->addWidget(raceBox);
    column->addWidget(makeLabel({}, QString::fromUtf8(selection_text::KbCaption), this,
                                Emphasis::BoldUnderlined));
    column->addLayout(levelRow(kbLevel, kbUpDown, kbMax));
    column->addWidget(makeLine(Qt::Horizontal, this));
    column->addWidget(makeLabel({}, QString::fromUtf8(selection_text::HullClassCaption), this));
    column->addWidget(hullClassBox);
    column->addWidget(makeLabel({}, QString::fromUtf8(selection_text::HullLevelCaption), this,
                                Emphasis::BoldUnderlined));
    column->addLayout(levelRow(hullLevel, hullUpDown, hullMax));
    column->addSpacing(3);
    column->addWidget(hullPicture, 0, Qt::AlignHCenter);

    // activated fires only for a choice by the user, and even when the same item is picked again.
    // With currentIndexChanged instead, setRace() and setHullClass() would report as if the user
    // had chosen.
    connect(raceBox, &QComboBox::activated, this, &SelectionColumn::raceChosen);
    connect(hullClassBox, &QComboBox::activated, this, &SelectionColumn::hullClassChosen);
    connect(kbUpDown, &UpDown::pressed, this, &SelectionColumn::kbStepped);
    connect(hullUpDown, &UpDown::pressed, this, &SelectionColumn::hullLevelStepped);
    // End goes to the top as "Макс" does; the levels have no bottom button, so Home does nothing.
    connect(kbUpDown, &UpDown::limitRequested, kbMax, [kbMax](ArrowPress end) {
        // Going through click() sends the key along the button's own path to kbMaxClicked, and a
        // disabled button ignores it.
        if (end == ArrowPress::Upper) {
            kbMax->click();
        }
    });
    connect(hullUpDown, &UpDown::limitRequested, hullMax, [hullMax](ArrowPress end) {
        if (end == ArrowPress::Upper) {
            hullMax->click();
        }
    });
    connect(kbMax, &QPushButton::clicked, this, &SelectionColumn::kbMaxClicked);
    connect(hullMax, &QPushButton::clicked, this, &SelectionColumn::hullLevelMaxClicked);
}

// Gives -1 when no item is selected.
int SelectionColumn::race() const {
    return raceBox->currentIndex();
}

// Passing -1 clears the selection; raceChosen is not emitted either way.
void SelectionColumn::setRace(int index) {
    raceBox->setCurrentIndex(index);
}

void SelectionColumn::setHullClass(int index) {
    hullClassBox->setCurrentIndex(index);
}

void SelectionColumn::setKbLevelText(const QString& text) {
    kbLevel->setText(text);
}

void SelectionColumn::setHullLevelText(const QString& text) {
    hullLevel->setText(text);
}

bool SelectionColumn::loadHullPicture(const QString& fileName) {
    return loadPicture(hullPicture, fileName);
}

void SelectionColumn::clearHullPicture() {
    hullPicture->clear();
}

} // namespace kvz
