/*
 * Lays out a panel that shows one component: the picture, level entry and action buttons on the
 * left, and a framed grid of captions and values on the right. The constructor runs the two
 * builders first, since they fill the member pointers that the connections and the starting state
 * rely on. User input only leaves as signals; what the panel shows changes when the caller calls
 * the setters. The stat rows and the hint share the same grid cells, and setRowVisible keeps them
 * from showing together.
 */
#include "ui/info_panel.h"

#include "flows/browser.h"
#include "flows/window_texts.h"
#include "ui/colour_scheme.h"
#include "ui/widgets.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace kvz {
namespace {

// The position in StatRows is the row number less FirstStatRow, so the first entry is row 2.
// buildInfo reads one entry for each row up to LastStatRow, so widening that range needs more
// entries here.
struct StatRow {
    const char* caption;
    const char* captionName;
    const char* valueName;
};

// Rows 2..6, by the names the window design gave their labels.
constexpr StatRow StatRows[] = {
    {CaptionMass, "Label7", "Label5"}, {"", "Label8", "Label6"},   {"", "Label1", "Label4"},
    {"", "Label9", "Label10"},         {"", "Label11", "Label12"},
};

// A value is named by its caption, as a reader of the panel sees it: "Масса :" names "Масса".
QString nameFromCaption(QString caption) {
    // Works on its own copy of the caption. Every colon goes, not just the last, and then the
    // space left before it: "Масса :" becomes "Масса " and then "Масса". An empty caption gives an
    // empty name.
    return caption.remove(u':').trimmed();
}

void keepPlaceWhenHidden(QWidget* widget) {
    // sizePolicy() returns a copy, so the changed policy has to be set back to take effect.
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

} // namespace

InfoPanel::InfoPanel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("infoPanel"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    // With stretch 0 against 1, extra width goes to the framed panel and the action column keeps
    // its own.
    row->addWidget(buildActions(), 0);
    row->addWidget(buildInfo(), 1);

    connect(info, &QPushButton::clicked, this, &InfoPanel::infoClicked);
    connect(levelEntry, &QLineEdit::textEdited, this, &InfoPanel::levelEdited);
    connect(add, &QPushButton::clicked, this, &InfoPanel::addClicked);
    connect(levelArrows, &UpDown::pressed, this, &InfoPanel::levelStepped);
    connect(max, &QPushButton::clicked, this, &InfoPanel::maxClicked);
    connect(min, &QPushButton::clicked, this, &InfoPanel::minClicked);
    // A press past the end of the range clicks the button instead of emitting its signal, so it
    // takes the same path as the mouse, and a disabled button ignores it.
    connect(levelArrows, &UpDown::limitRequested, this,
            [this](ArrowPress end) { (end == ArrowPress::Upper ? max : min)->click(); });
    connect(levelEntry, &QLineEdit::returnPressed, this, &InfoPanel::triggerAdd);
    setInfoEnabled(false);
    setAddEnabled(false);
    setLevelControlsEnabled(false);
    // Comes after buildInfo because it touches the row labels and the hint; it leaves the hint
    // showing.
    hideStatRows();
}

QWidget* InfoPanel::buildActions() {
    auto* actions = new QWidget(this);
    actions->setObjectName(QStringLiteral("componentActions"));
    picture = makePictureBox(QStringLiteral("Image2"), QSize(105, 105), false, actions);

    QLabel* caption = makeLabel({}, QString::fromUtf8(info_text::LevelCaption), actions);
    caption->setToolTip(QString::fromUtf8(info_text::LevelCaptionTip));
    levelEntry = new QLineEdit(QStringLiteral("0"), actions);
    levelEntry->setObjectName(QStringLiteral("Edit2"));
    levelEntry->setMaxLength(LevelTextLength);
    // The bold font is set before the width is measured, so the measurement is of the bold digits.
    // The entry takes two characters, but has room for three zeros and 10 pixels more.
    QFont bold = levelEntry->font();
    bold.setBold(true);
    levelEntry->setFont(bold);
    levelEntry->setFixedWidth(levelEntry->fontMetrics().horizontalAdvance(QStringLiteral("000")) +
                              10);
    info = makeButton(QStringLiteral("Button3"), QString::fromUtf8(info_text::InfoButton), actions);
    add = makeButton(QStringLiteral("Button4"), QString::fromUtf8(info_text::AddButton), actions);
    picture->setAccessibleName(QString::fromUtf8(info_text::PictureName));
    levelEntry->setAccessibleName(QString::fromUtf8(info_text::LevelEntryName));
    levelEntry->setToolTip(QString::fromUtf8(info_text::LevelEntryTip));
    info->setToolTip(QString::fromUtf8(info_text::InfoTip));
    add->setToolTip(QString::fromUtf8(info_text::AddTip));

    auto* entry = new QHBoxLayout;
    entry->setSpacing(4);
    entry->addWidget(caption);
    entry->addWidget(levelEntry);
    entry->addStretch();

    auto* column = new QVBoxLayout(actions);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(picture, 0, Qt::AlignLeft);
    column->addLayout(entry);
    column->addWidget(info);
    column->addWidget(add);
    column->addStretch();
    return actions;
}

QWidget* InfoPanel::buildInfo() {
    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("infoFrame"));
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);

    level = makeLabel(QStringLiteral("Label3"), QStringLiteral("0"), frame);
    QFont large = level->font();
    large.setBold(true);
    large.setPointSizeF(large.pointSizeF() * 1.3);
    level->setFont(large);
    // Room for two digits, so the arrows and buttons beside the level stay put when it goes from 9
    // to 10.
    level->setMinimumWidth(level->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 2);
    levelArrows = new UpDown(QSize(17, 33), frame);
    levelArrows->setObjectName(QStringLiteral("UpDown1"));
    max = makeButton(QStringLiteral("Button1"), QString::fromUtf8(info_text::Max), frame);
    min = makeButton(QStringLiteral("Button2"), QString::fromUtf8(info_text::Min), frame);
    level->setAccessibleName(QString::fromUtf8(info_text::LevelName));
    levelArrows->setAccessibleName(QString::fromUtf8(info_text::ArrowsName));
    levelArrows->setToolTip(QString::fromUtf8(info_text::ArrowsTip));
    max->setAccessibleName(QString::fromUtf8(info_text::MaxName));
    max->setToolTip(QString::fromUtf8(info_text::MaxTip));
    min->setAccessibleName(QString::fromUtf8(info_text::MinName));
    min->setToolTip(QString::fromUtf8(info_text::MinTip));

    auto* grid = new QGridLayout(frame);
    grid->setContentsMargins(6, 4, 6, 4);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    grid->addWidget(
        makeLabel({}, QString::fromUtf8(info_text::PanelCaption), frame, Emphasis::Bold), 0, 0, 1,
        2);

    auto* levelRow = new QHBoxLayout;
    levelRow->setSpacing(4);
    levelRow->addWidget(level);
    levelRow->addWidget(levelArrows);
    levelRow->addWidget(max);
    levelRow->addWidget(min);
    levelRow->addStretch();
    grid->addWidget(makeLabel(QStringLiteral("Label2"), QString::fromUtf8(info_text::LevelCaption),
                              frame, Emphasis::BoldUnderlined),
                    1, 0);
    grid->addLayout(levelRow, 1, 1);

    // i counts from 0 while the grid row is 2 + i, so i = 0 stands in row 2 and i = 4 in row 6,
    // the same numbers setRow takes.
    for (int i = 0; i <= LastStatRow - FirstStatRow; ++i) {
        captions[i] = makeLabel(QString::fromUtf8(StatRows[i].captionName),
                                QString::fromUtf8(StatRows[i].caption), frame);
        values[i] = makeLabel(QString::fromUtf8(StatRows[i].valueName), QString(), frame);
        values[i]->setAccessibleName(nameFromCaption(captions[i]->text()));
        // As wide as the longest caption a row takes, so the panel keeps its size whichever
        // component is shown.
        int captionWidth = 0;
        for (const char* caption : InfoRowCaptions) {
            captionWidth =
                std::max(captionWidth,
                         captions[i]->fontMetrics().horizontalAdvance(QString::fromUtf8(caption)));
        }
        captions[i]->setMinimumWidth(captionWidth);
        values[i]->setMinimumWidth(
            values[i]->fontMetrics().horizontalAdvance(QStringLiteral("0000000")));
        keepPlaceWhenHidden(captions[i]);
        keepPlaceWhenHidden(values[i]);
        grid->addWidget(captions[i], 2 + i, 0);
        grid->addWidget(values[i], 2 + i, 1);
    }
    refusalText = makeLabel(QStringLiteral("refusal"), QString(), frame);
    // The text colour is derived from the inherited window background, not fixed, so it suits the
    // palette in use.
    followPalette(refusalText, [](const QPalette& inherited, QPalette& own) {
        own.setColor(QPalette::WindowText,
                     changeColour(ChangeTone::Worse, inherited.color(QPalette::Window)));
    });
    refusalText->setWordWrap(true);
    // Unlike the stat rows, this label does not keep its place when hidden, so it takes up no
    // height until there is a refusal to show.
    refusalText->hide();
    // The row just below the last stat row: 2 + 6 - 2 + 1 = 7.
    const int refusalRow = 2 + LastStatRow - FirstStatRow + 1;
    grid->addWidget(refusalText, refusalRow, 0, 1, 2);
    // Where the rows stand, while no component is shown.
    hint = makeLabel(QStringLiteral("browserHint"), QString::fromUtf8(info_text::Hint), frame);
    hint->setWordWrap(true);
    hint->setAlignment(Qt::AlignCenter);
    hint->setForegroundRole(QPalette::PlaceholderText);
    // The hint lies over the stat cells, rows 2 to 6 in both columns. As it keeps its place too,
    // swapping it with the rows does not resize the frame.
    keepPlaceWhenHidden(hint);
    grid->addWidget(hint, 2, 0, LastStatRow - FirstStatRow + 1, 2);
    grid->setColumnStretch(1, 1);
    // Row 8 is empty and takes the spare height, which would otherwise spread the rows apart.
    grid->setRowStretch(refusalRow + 1, 1);
    return frame;
}

void InfoPanel::setRefusal(const QString& text) {
    refusalText->setText(text);
    refusalText->setVisible(!text.isEmpty());
}

QString InfoPanel::refusal() const {
    return refusalText->text();
}

QString InfoPanel::levelEntryText() const {
    return levelEntry->text();
}

// setText does not raise textEdited, so levelEdited is not sent for text the caller writes. Text
// longer than LevelTextLength is cut.
void InfoPanel::setLevelEntryText(const QString& text) {
    levelEntry->setText(text);
}

QString InfoPanel::levelText() const {
    return level->text();
}

void InfoPanel::setLevelText(const QString& text) {
    level->setText(text);
}

// A row outside 2..6 is ignored. The accessible name is renewed with the caption, because the same
// label pair serves different values: row 4 uses index 2 whatever its caption says.
void InfoPanel::setRow(int row, const QString& caption, const QString& value) {
    if (row < FirstStatRow || row > LastStatRow) {
        return;
    }
    captions[row - FirstStatRow]->setText(caption);
    values[row - FirstStatRow]->setText(value);
    values[row - FirstStatRow]->setAccessibleName(nameFromCaption(caption));
}

// Enter in the level entry arrives here too, and the click sends addClicked through the button's
// own connection.
void InfoPanel::triggerAdd() {
    if (add->isEnabled()) {
        add->click();
    }
}

bool InfoPanel::isRowVisible(int row) const {
    if (row < FirstStatRow || row > LastStatRow) {
        return false;
    }
    // isHidden tells what setRowVisible last asked for; isVisible would also be false while the
    // window itself is not shown. The value label is switched together with its caption, so
    // checking one is enough.
    return !captions[row - FirstStatRow]->isHidden();
}

void InfoPanel::hideStatRows() {
    for (int row = FirstStatRow; row <= LastStatRow; ++row) {
        setRowVisible(row, false);
    }
}

void InfoPanel::setRowVisible(int row, bool visible) {
    if (row < FirstStatRow || row > LastStatRow) {
        return;
    }
    captions[row - FirstStatRow]->setVisible(visible);
    values[row - FirstStatRow]->setVisible(visible);
    // Worked out afresh from all the captions after each change: showing row 2 alone removes the
    // hint, and hiding the last row still shown brings it back.
    hint->setVisible(std::all_of(std::begin(captions), std::end(captions),
                                 [](const QLabel* caption) { return caption->isHidden(); }));
}

void InfoPanel::setLevelControlsEnabled(bool enabled) {
    levelArrows->setEnabled(enabled);
    max->setEnabled(enabled);
    min->setEnabled(enabled);
}

void InfoPanel::setInfoEnabled(bool enabled) {
    info->setEnabled(enabled);
}

void InfoPanel::setAddEnabled(bool enabled) {
    add->setEnabled(enabled);
}

bool InfoPanel::loadPicture(const QString& fileName) {
    // The qualifier is needed: inside the class the plain name finds this method, which hides the
    // free function.
    return kvz::loadPicture(picture, fileName);
}

void InfoPanel::clearPicture() {
    picture->clear();
}

} // namespace kvz
