/*
 * Builds the ship's two groups of widgets, the summary lines and the speeds row, and redraws them
 * from stored state. While building, each value widget is registered under its PanelControl as a
 * label or a field; after that, setText() and setChange() store a text or a preview's change and
 * show() draws the two together. Scroll bar moves by the user leave as signals, whereas the
 * setters block the bars' signals, so values set by the program are not reported back. The setting
 * bars run upside down: the setting is the maximum less the bar's position.
 */
#include "ui/ship_panel.h"

#include "flows/session.h"
#include "flows/window_texts.h"
#include "model/performance.h"
#include "ui/colour_scheme.h"
#include "ui/value_field.h"
#include "ui/widgets.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace kvz {
namespace {

// Wide enough for the longest value the game shows whole, a sign and 15 significant digits
// around the decimal separator as in "-1234,56789012345", behind the preview's arrow "→ ".
constexpr int FieldDigits = 19;
// The travel modes, the columns of the speed tables: how a field is named and what its tooltip
// says.
struct Mode {
    // Appended to the row's name to form a field's accessible name; see modeField().
    const char* name;
    const char* tip;
};
// The order must match the table columns and the order of the PanelControl values within a row,
// since one mode number picks all three.
constexpr Mode Modes[3] = {
    {ship_text::SystemModeName, ship_text::SystemModeTip},
    {ship_text::InterstarModeName, ship_text::InterstarModeTip},
    {ship_text::HyperModeName, ship_text::HyperModeTip},
};

// Names for screen readers of the values shown as plain labels.
constexpr std::pair<PanelControl, const char*> LabelNames[] = {
    {PanelControl::StaticText18, ship_text::MassCapacityName},
    {PanelControl::StaticText19, ship_text::AttackSurvivabilityName},
    {PanelControl::StaticText27, ship_text::CabinsName},
    {PanelControl::StaticText20, ship_text::PowerName},
    {PanelControl::StaticText21, ship_text::HeliumUseName},
    {PanelControl::StaticText38, ship_text::CargoLoadedName},
    {PanelControl::StaticText39, ship_text::SpaceLeftName},
    {PanelControl::StaticText42, ship_text::SpeedSettingName},
    {PanelControl::StaticText43, ship_text::EconomySettingName},
};
// Sample texts are only measured for their width, never shown as values.
constexpr const char* PairWidth = "000000  /  000000";
constexpr const char* TripleWidth = "000000  /  000000  /  000000";
// A preview's change of such values: each may move by as much as it can hold.
constexpr const char* PairMarkWidth = "+000000  /  -000000";
constexpr const char* TripleMarkWidth = "+000000  /  -000000  /  -000000";

// The bar starts at its maximum, its bottom end, which stands for a setting of 0. Single and page
// step are equal, so Page Up moves it exactly as far as the upper arrow.
QScrollBar* settingBar(const QString& name, int maximum, int step, QWidget* parent) {
    auto* bar = new QScrollBar(Qt::Vertical, parent);
    bar->setObjectName(name);
    bar->setRange(0, maximum);
    bar->setSingleStep(step);
    bar->setPageStep(step);
    bar->setValue(maximum);
    bar->setFixedSize(24, 25);
    // Reached by a click or Tab, the arrow keys and Page Up/Down step it as its arrows do.
    bar->setFocusPolicy(Qt::StrongFocus);
    return bar;
}

// The control count places after first in the panel's order of controls.
PanelControl after(PanelControl first, int count) {
    // Relies on the enumerators following one another without gaps; nothing checks that the result
    // is still a valid control.
    return static_cast<PanelControl>(static_cast<int>(first) + count);
}

// The same number indexes labels, fields, marks, values and changes, so the entries at one index
// belong to one control.
std::size_t index(PanelControl control) {
    return static_cast<std::size_t>(control);
}

// Made without a parent: the layout it is added to takes it over.
QHBoxLayout* tightRow() {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    return row;
}

} // namespace

// The panel and both parts are children of host, which deletes them. The build calls must come
// before the loop over LabelNames, because label() gives null for a control that is not yet
// registered and the loop uses its result unchecked.
ShipPanel::ShipPanel(QWidget* host)
    : QObject(host), summaryPart(new QWidget(host)), speedsPart(new QWidget(host)) {
    setObjectName(QStringLiteral("shipPanel"));
    summaryPart->setObjectName(QStringLiteral("summaryLines"));
    speedsPart->setObjectName(QStringLiteral("speedsRow"));
    buildSummary();
    buildSpeeds();
    for (const auto& [control, accessibleName] : LabelNames) {
        label(control)->setAccessibleName(QString::fromUtf8(accessibleName));
    }
    // Watching one part is enough for a change of scheme: the filter then redraws the controls of
    // both parts.
    speedsPart->installEventFilter(this);
}

// Registers the label under its control, which makes show() treat that control as a label with a
// mark beside it rather than as a field.
QLabel* ShipPanel::valueLabel(PanelControl control, const QString& text, const QString& widest,
                              QWidget* parent) {
    QLabel* label = makeLabel(QString::fromUtf8(panel_control_name(control)), text, parent);
    // Room for the widest value the game gives, so the window keeps its size as values change.
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(widest));
    labels[index(control)] = label;
    return label;
}

// Registers the field under its control. A control should be either a label or a field: show()
// looks for a label first and would leave the field untouched.
ValueField* ShipPanel::valueField(PanelControl control, const QString& accessibleName,
                                  QWidget* parent) {
    auto* field = new ValueField(FieldDigits, parent);
    field->setObjectName(QString::fromUtf8(panel_control_name(control)));
    field->setAccessibleName(accessibleName);
    fields[index(control)] = field;
    return field;
}

// Columns 0 to 2 hold caption, value and mark, column 3 is the gap, and columns 4 and 5 hold the
// right-hand caption and its values.
void ShipPanel::buildSummary() {
    // A grid: the values of the first two lines in one column, each with the room for its
    // preview's change in the column beside it, so that a change never takes room from a
    // caption. The longer captions of the power and Helium-3 lines span the first columns.
    QWidget* p = summaryPart;
    auto* grid = new QGridLayout(p);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(1);

    const auto valueWithMark = [&](PanelControl control, const QString& text, const QString& widest,
                                   const QString& widestMark) {
        // The label has to be made first, since reservedMark() looks it up to find its parent and
        // its name.
        QLabel* value = valueLabel(control, text, widest, p);
        return std::pair{value, reservedMark(control, widestMark)};
    };
    const auto pairLine = [&](int row, const QString& caption, PanelControl control) {
        grid->addWidget(makeLabel({}, caption, p), row, 0);
        const auto [value, mark] =
            valueWithMark(control, QStringLiteral("0  /  0"), PairWidth, PairMarkWidth);
        grid->addWidget(value, row, 1);
        grid->addWidget(mark, row, 2);
    };
    pairLine(0, QString::fromUtf8(ship_text::MassCapacity), PanelControl::StaticText18);
    QLabel* combat = makeLabel({}, QString::fromUtf8(ship_text::Combat), p);
    combat->setToolTip(QString::fromUtf8(ship_text::CombatTip));
    grid->addWidget(combat, 0, 4, Qt::AlignRight);
    QHBoxLayout* combatFields = tightRow();
    combatFields->addWidget(
        valueField(PanelControl::Edit1, QString::fromUtf8(ship_text::CombatEmptyName), p));
    combatFields->addWidget(makeLabel({}, QString::fromUtf8(ship_text::CombatSeparator), p));
    combatFields->addWidget(
        valueField(PanelControl::Edit15, QString::fromUtf8(ship_text::CombatFullName), p));
    grid->addLayout(combatFields, 0, 5);

    pairLine(1, QString::fromUtf8(ship_text::AttackSurvivability), PanelControl::StaticText19);
    grid->addWidget(makeLabel({}, QString::fromUtf8(ship_text::Cabins), p), 1, 4, Qt::AlignRight);
    QHBoxLayout* cabins = tightRow();
    const auto [cabinsValue, cabinsMark] =
        valueWithMark(PanelControl::StaticText27, QStringLiteral("0"), QStringLiteral("0000"),
                      QStringLiteral("+000"));
    cabins->addWidget(cabinsValue);
    cabins->addWidget(cabinsMark);
    cabins->addStretch();
    grid->addLayout(cabins, 1, 5);

    // The line is a box layout of its own across all six columns, so its long caption and three
    // numbers do not widen the caption column used by the lines above.
    const auto tripleLine = [&](int row, const QString& caption, PanelControl control) {
        QHBoxLayout* line = tightRow();
        line->addWidget(makeLabel({}, caption, p));
        const auto [value, mark] =
            valueWithMark(control, QStringLiteral("0  /  0  /  0"), TripleWidth, TripleMarkWidth);
        line->addWidget(value);
        line->addWidget(mark);
        line->addStretch();
        grid->addLayout(line, row, 0, 1, 6);
    };
    tripleLine(2, QString::fromUtf8(ship_text::Power), PanelControl::StaticText20);
    tripleLine(3, QString::fromUtf8(ship_text::HeliumUse), PanelControl::StaticText21);
    // The empty column 3 takes the spare width, which moves the combat and cabin values to the
    // right edge.
    grid->setColumnStretch(3, 1);
}

// The settings keep their own width and stay at the top; the tabs, with stretch 1, take the rest
// of the row.
void ShipPanel::buildSpeeds() {
    auto* row = new QHBoxLayout(speedsPart);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(buildSettings(), 0, Qt::AlignTop);

    auto* tabs = new QTabWidget(speedsPart);
    tabs->setObjectName(QStringLiteral("PageControl1"));
    tabs->setTabPosition(QTabWidget::West);
    // Every tab shows its whole caption; no scroll arrows.
    tabs->setUsesScrollButtons(false);
    // The pages are created without a parent because addTab() hands them to the tab widget, which
    // then owns them.
    QWidget* staticTab = buildStaticTab();
    tabs->addTab(staticTab, QString::fromUtf8(ship_text::StaticTab));
    QWidget* dynamicTab = buildDynamicTab();
    tabs->addTab(dynamicTab, QString::fromUtf8(ship_text::DynamicTab));
    tabs->setCurrentIndex(0);
    row->addWidget(tabs, 1);
}

QWidget* ShipPanel::buildSettings() {
    auto* settings = new QWidget(speedsPart);
    settings->setObjectName(QStringLiteral("settings"));
    auto* grid = new QGridLayout(settings);
    grid->setContentsMargins(0, 2, 0, 0);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(4);

    speedBar =
        settingBar(QStringLiteral("ScrollBar2"), MaxSpeedSetting, SpeedSettingStep, settings);
    speedBar->setAccessibleName(QString::fromUtf8(ship_text::SpeedBarName));
    speedBar->setToolTip(QString::fromUtf8(ship_text::SpeedBarTip));
    economyBar =
        settingBar(QStringLiteral("ScrollBar3"), MaxEconomySetting, EconomySettingStep, settings);
    economyBar->setAccessibleName(QString::fromUtf8(ship_text::EconomyBarName));
    economyBar->setToolTip(QString::fromUtf8(ship_text::EconomyBarTip));
    // The filter gives Home and End their meaning in terms of the setting; see eventFilter().
    for (QScrollBar* bar : {speedBar, economyBar}) {
        bar->installEventFilter(this);
    }
    QLabel* speed = valueLabel(PanelControl::StaticText42, QStringLiteral("0"),
                               QStringLiteral("000"), settings);
    QLabel* economy = valueLabel(PanelControl::StaticText43, QStringLiteral("0"),
                                 QStringLiteral("000"), settings);
    for (QLabel* value : {speed, economy}) {
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    grid->addWidget(makeLabel({}, QString::fromUtf8(ship_text::SpeedSetting), settings), 0, 0, 1,
                    2);
    grid->addWidget(speed, 1, 0);
    grid->addWidget(speedBar, 1, 1);
    grid->addWidget(makeLabel({}, QString::fromUtf8(ship_text::EconomySetting), settings), 2, 0, 1,
                    2);
    grid->addWidget(economy, 3, 0);
    grid->addWidget(economyBar, 3, 1);
    // Row 4 is empty and takes the spare height, which keeps the four rows above close together.
    grid->setRowStretch(4, 1);

    // The bar stands at its bottom for a setting of 0, so the upper arrow raises the setting.
    connect(speedBar, &QScrollBar::valueChanged, this, [this](int position) {
        // Position 0, the top, gives MaxSpeedSetting, and position MaxSpeedSetting gives 0. The
        // number is written before the signal goes out, so a receiver already finds the panel up
        // to date.
        label(PanelControl::StaticText42)->setText(QString::number(MaxSpeedSetting - position));
        Q_EMIT speedSettingChanged(MaxSpeedSetting - position);
    });
    connect(economyBar, &QScrollBar::valueChanged, this, [this](int position) {
        label(PanelControl::StaticText43)->setText(QString::number(MaxEconomySetting - position));
        Q_EMIT economySettingChanged(MaxEconomySetting - position);
    });
    return settings;
}

// Four rows of three modes fill twelve consecutive controls, starting with Edit3.
QWidget* ShipPanel::buildStaticTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet1"));
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    const QString captions[4] = {
        QString::fromUtf8(ship_text::SpeedEmpty),
        QString::fromUtf8(ship_text::FuelEmpty),
        QString::fromUtf8(ship_text::SpeedFull),
        QString::fromUtf8(ship_text::FuelFull),
    };
    const QString rowNames[4] = {
        QString::fromUtf8(ship_text::SpeedEmptyName),
        QString::fromUtf8(ship_text::FuelEmptyName),
        QString::fromUtf8(ship_text::SpeedFullName),
        QString::fromUtf8(ship_text::FuelFullName),
    };
    // The system and hyper columns are framed; the frames go in first so that they lie under
    // the values.
    for (int column : {1, 3}) {
        auto* frame = new QFrame(tab);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        grid->addWidget(frame, 0, column, 4, 1);
    }
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(makeLabel({}, captions[row], tab), row, 0);
        for (int mode = 0; mode < 3; ++mode) {
            // Controls run row by row: row 2, mode 1 is 2 * 3 + 1 = 7 places after Edit3. Adding a
            // row or a mode here needs matching PanelControl values in the same order.
            const PanelControl control = after(PanelControl::Edit3, row * 3 + mode);
            grid->addWidget(modeField(control, rowNames[row], mode, tab), row, 1 + mode,
                            Qt::AlignCenter);
        }
    }
    // The captions take the spare width, so the three value columns stay side by side at the
    // right.
    grid->setColumnStretch(0, 1);
    return tab;
}

// Two rows of three modes start at Edit16, with the combat value and the cargo line beneath them.
QWidget* ShipPanel::buildDynamicTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("TabSheet2"));
    auto* grid = new QGridLayout(tab);
    grid->setContentsMargins(4, 2, 4, 2);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(0);
    for (int column : {1, 3}) {
        auto* frame = new QFrame(tab);
        frame->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
        // The frames span only the two mode rows; the rows below do not follow the columns of
        // modes.
        grid->addWidget(frame, 0, column, 2, 1);
    }
    const QString captions[2] = {
        QString::fromUtf8(ship_text::SpeedDynamic),
        QString::fromUtf8(ship_text::FuelDynamic),
    };
    const QString rowNames[2] = {QString::fromUtf8(ship_text::SpeedDynamicName),
                                 QString::fromUtf8(ship_text::FuelDynamicName)};
    for (int row = 0; row < 2; ++row) {
        grid->addWidget(makeLabel({}, captions[row], tab), row, 0);
        for (int mode = 0; mode < 3; ++mode) {
            // Row 1, mode 2 is 1 * 3 + 2 = 5 places after Edit16, the last control of this table.
            const PanelControl control = after(PanelControl::Edit16, row * 3 + mode);
            grid->addWidget(modeField(control, rowNames[row], mode, tab), row, 1 + mode,
                            Qt::AlignCenter);
        }
    }
    QLabel* combat = makeLabel({}, QString::fromUtf8(ship_text::CombatDynamic), tab);
    combat->setToolTip(QString::fromUtf8(ship_text::CombatDynamicTip));
    grid->addWidget(combat, 2, 0);
    grid->addWidget(
        valueField(PanelControl::Edit22, QString::fromUtf8(ship_text::CombatDynamicName), tab), 2,
        1, Qt::AlignCenter);

    cargoBar = new QScrollBar(Qt::Horizontal, tab);
    cargoBar->setObjectName(QStringLiteral("ScrollBar1"));
    // With an empty range the bar cannot move until setCargoMaximum() gives it one.
    cargoBar->setRange(0, 0);
    cargoBar->setSingleStep(CargoStep);
    cargoBar->setPageStep(CargoPage);
    cargoBar->setFixedSize(209, 16);
    cargoBar->setAccessibleName(QString::fromUtf8(ship_text::CargoBarName));
    cargoBar->setToolTip(QString::fromUtf8(ship_text::CargoBarTip));
    cargoBar->setFocusPolicy(Qt::StrongFocus);
    cargoBar->installEventFilter(this);
    QLabel* loaded =
        valueLabel(PanelControl::StaticText38, QStringLiteral("0"), QStringLiteral("000000"), tab);
    QLabel* left =
        valueLabel(PanelControl::StaticText39, QStringLiteral("0"), QStringLiteral("000000"), tab);
    QHBoxLayout* cargo = tightRow();
    cargo->addWidget(makeLabel({}, QString::fromUtf8(ship_text::CargoLoaded), tab));
    cargo->addWidget(loaded);
    cargo->addWidget(cargoBar);
    cargo->addWidget(makeLabel({}, QString::fromUtf8(ship_text::SpaceLeft), tab));
    cargo->addWidget(left);
    cargo->addStretch();
    grid->addLayout(cargo, 3, 0, 1, 4);
    grid->setColumnStretch(0, 1);

    connect(cargoBar, &QScrollBar::valueChanged, this, [this](int position) {
        // While the slider is held each move is reported as cargoDragged, so a receiver can tell
        // passing positions from a settled one. Arrow clicks, keys and other moves without a held
        // slider count as settled at once.
        if (cargoBar->isSliderDown()) {
            Q_EMIT cargoDragged(position);
        } else {
            Q_EMIT cargoMoved(position);
        }
    });
    // Ends a drag with a cargoMoved for the final position, as the last valueChanged came while
    // the slider was still down. Pressing and releasing without moving also reports, with the old
    // value.
    connect(cargoBar, &QScrollBar::sliderReleased, this,
            [this] { Q_EMIT cargoMoved(cargoBar->value()); });
    return tab;
}

// The two names are joined as they are, so any space between them must be in the texts themselves.
// The mode must be 0 to 2, as it indexes Modes unchecked.
ValueField* ShipPanel::modeField(PanelControl control, const QString& rowName, int mode,
                                 QWidget* parent) {
    ValueField* field = valueField(control, rowName + QString::fromUtf8(Modes[mode].name), parent);
    field->setDescription(QString::fromUtf8(Modes[mode].tip));
    return field;
}

// Serves four watched objects: speedsPart for palette changes and the three scroll bars for keys.
// Returning true swallows a key, so the bar does not also handle it in its own way.
bool ShipPanel::eventFilter(QObject* watched, QEvent* event) {
    // The marks' colours suit the scheme's background: a new scheme shows them again.
    if (watched == speedsPart && (event->type() == QEvent::PaletteChange ||
                                  event->type() == QEvent::ApplicationPaletteChange)) {
        // Controls with neither a label nor a field are skipped, because show() would use a null
        // field for them. The redraw sets palettes on marks and fields but not on speedsPart, so
        // it does not set itself off again.
        for (std::size_t i = 0; i < PanelControlCount; ++i) {
            if (labels[i] != nullptr || fields[i] != nullptr) {
                show(static_cast<PanelControl>(i));
            }
        }
        return QObject::eventFilter(watched, event);
    }
    if (event->type() != QEvent::KeyPress) {
        return QObject::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    // A setting bar stands upside down (its top is the highest setting), so Home and End go to
    // the lowest and the highest setting as in any value control, not to the bar's ends.
    if ((watched == speedBar || watched == economyBar) &&
        (key == Qt::Key_Home || key == Qt::Key_End)) {
        // Home moves to the maximum position, which is setting 0, and End to position 0, the
        // highest setting. triggerAction() changes the value as a user's action would, so the
        // number and the signal follow through valueChanged.
        static_cast<QScrollBar*>(watched)->triggerAction(key == Qt::Key_Home
                                                             ? QAbstractSlider::SliderToMaximum
                                                             : QAbstractSlider::SliderToMinimum);
        return true;
    }
    // A scroll bar lying flat takes Up and Down only; Left and Right step it as its arrows do.
    if (watched == cargoBar && (key == Qt::Key_Left || key == Qt::Key_Right)) {
        // The step stays within the bar's range and, with no slider held, is reported as
        // cargoMoved.
        cargoBar->triggerAction(key == Qt::Key_Left ? QAbstractSlider::SliderSingleStepSub
                                                    : QAbstractSlider::SliderSingleStepAdd);
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Stores the text even while a change is on show, so clearing the change later brings back the
// newest value. Gives false, storing nothing, for a control that has no widget here.
bool ShipPanel::setText(PanelControl control, const QString& text) {
    if (label(control) == nullptr && fields[index(control)] == nullptr) {
        return false;
    }
    values[index(control)] = text;
    show(control);
    return true;
}

// An empty mark means no change, whatever the tint. The change stays through later setText() calls
// until it is replaced or cleared.
bool ShipPanel::setChange(PanelControl control, const QString& mark, Tint tint) {
    if (label(control) == nullptr && fields[index(control)] == nullptr) {
        return false;
    }
    changes[index(control)] = {mark, tint};
    show(control);
    return true;
}

void ShipPanel::clearChanges() {
    for (int i = 0; i < PanelControlCount; ++i) {
        const auto control = static_cast<PanelControl>(i);
        // Only controls that show a change are redrawn. Their change is reset first, since show()
        // reads it from the array.
        if (!changes[index(control)].mark.isEmpty()) {
            changes[index(control)] = {};
            show(control);
        }
    }
}

namespace {

// The box layout under root that holds widget itself, or null.
QBoxLayout* boxHolding(QLayout* root, QWidget* widget) {
    // This also ends the recursion: itemAt(i)->layout() is null for an item that is a widget or a
    // spacer.
    if (root == nullptr) {
        return nullptr;
    }
    auto* box = qobject_cast<QBoxLayout*>(root);
    // indexOf() sees only the layout's direct items, hence the search through nested layouts
    // below. A widget placed straight in a grid is not found, as a grid cannot insert an item next
    // to it.
    if (box != nullptr && box->indexOf(widget) >= 0) {
        return box;
    }
    for (int i = 0; i < root->count(); ++i) {
        if (QBoxLayout* found = boxHolding(root->itemAt(i)->layout(), widget)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

// Makes the mark in advance, with its room held free, and leaves placing it to the caller. The
// label must already be registered.
QLabel* ShipPanel::reservedMark(PanelControl control, const QString& widest) {
    const QLabel* label = labels[index(control)];
    auto* mark = new QLabel(label->parentWidget());
    mark->setObjectName(label->objectName() + QStringLiteral("Change"));
    // Once registered, the mark is what markBeside() returns, so no second one is made for this
    // control.
    marks[index(control)] = mark;
    // As wide as the label asks to be for that text, which can be a pixel more than its advance.
    mark->setText(widest);
    mark->setMinimumWidth(mark->sizeHint().width());
    mark->clear();
    // Without this a layout gives a hidden widget no room, and the line would shift whenever a
    // preview appears or goes.
    QSizePolicy keep = mark->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    mark->setSizePolicy(keep);
    mark->hide();
    return mark;
}

// Makes a mark on first need for a label without a reserved one, such as the cargo numbers, and
// keeps it for later calls. Gives null for a label standing straight in a grid, such as the two
// setting numbers.
QLabel* ShipPanel::markBeside(PanelControl control) {
    // A reference into the array, so the assignment below also registers the new mark.
    QLabel*& mark = marks[index(control)];
    if (mark != nullptr) {
        return mark;
    }
    QLabel* label = labels[index(control)];
    QBoxLayout* box = boxHolding(label->parentWidget()->layout(), label);
    if (box == nullptr) {
        return nullptr;
    }
    mark = new QLabel(label->parentWidget());
    mark->setObjectName(label->objectName() + QStringLiteral("Change"));
    mark->hide();
    box->insertWidget(box->indexOf(label) + 1, mark);
    return mark;
}

// Draws a control from values and changes alone, so it can be called again at any time. A label
// keeps its value and gets the change beside it; a field shows the change in place of the value,
// which moves to the tooltip.
void ShipPanel::show(PanelControl control) {
    const QString& value = values[index(control)];
    const Change& change = changes[index(control)];
    const bool changed = !change.mark.isEmpty();
    if (QLabel* shown = label(control)) {
        shown->setText(value);
        // Without a change only an existing mark is fetched, in order to hide it; none is created
        // just to stay invisible.
        QLabel* mark = changed ? markBeside(control) : marks[index(control)];
        if (mark == nullptr) {
            return;
        }
        QPalette tinted = mark->palette();
        // The tint is matched to the background it is drawn on: the window colour for a mark, the
        // base colour for a field.
        tinted.setColor(QPalette::WindowText,
                        changeColour(change.tint, tinted.color(QPalette::Window)));
        mark->setPalette(tinted);
        mark->setText(change.mark);
        mark->setVisible(changed);
        return;
    }
    ValueField* field = fields[index(control)];
    QPalette palette = field->palette();
    // An unchanged field takes its colour from speedsPart, because its own palette may still hold
    // the tint of an earlier change. Once set here the colour no longer follows the scheme by
    // itself, which is another reason for the redraw in eventFilter().
    palette.setColor(QPalette::Text, changed
                                         ? changeColour(change.tint, palette.color(QPalette::Base))
                                         : speedsPart->palette().color(QPalette::Text));
    field->setPalette(palette);
    if (!changed) {
        field->setValue(value);
        return;
    }
    field->setValue(change.mark);
    field->setToolTip(QString::fromUtf8(ship_text::CurrentValueTip).arg(value));
}

// Null for a control shown as a field or not shown at all; show() uses this to tell the two kinds
// apart.
QLabel* ShipPanel::label(PanelControl control) const {
    return labels[index(control)];
}

int ShipPanel::cargoPosition() const {
    return cargoBar->value();
}

// Emits neither cargoMoved nor cargoDragged. The bar limits the position to its range, so raise
// the maximum before setting a position beyond the old one.
void ShipPanel::setCargoPosition(int position) {
    const QSignalBlocker quiet(cargoBar);
    cargoBar->setValue(position);
}

int ShipPanel::cargoMaximum() const {
    return cargoBar->maximum();
}

// Lowering the maximum below the current position pulls the position down with it, and silently,
// as signals are blocked: at position 50, a new maximum of 30 leaves 30. Read cargoPosition()
// afterwards if it matters.
void ShipPanel::setCargoMaximum(int maximum) {
    const QSignalBlocker quiet(cargoBar);
    // A negative maximum counts as 0, so -5 gives the range 0 to 0.
    cargoBar->setRange(0, std::max(0, maximum));
}

int ShipPanel::speedSetting() const {
    return MaxSpeedSetting - speedBar->value();
}

// Sets the bar without emitting speedSettingChanged.
void ShipPanel::setSpeedSetting(int setting) {
    {
        const QSignalBlocker quiet(speedBar);
        speedBar->setValue(MaxSpeedSetting - setting);
    }
    // The blocked signal would have updated the number, so it is written here. It is read back
    // from the bar, which has limited it: a setting above MaxSpeedSetting gives a negative
    // position, held at 0, and the label shows MaxSpeedSetting.
    label(PanelControl::StaticText42)->setText(QString::number(speedSetting()));
}

int ShipPanel::economySetting() const {
    return MaxEconomySetting - economyBar->value();
}

// Works as setSpeedSetting() does, without emitting economySettingChanged. A setting below 0 asks
// for a position past the bar's maximum, is held there, and reads back as 0.
void ShipPanel::setEconomySetting(int setting) {
    {
        const QSignalBlocker quiet(economyBar);
        economyBar->setValue(MaxEconomySetting - setting);
    }
    label(PanelControl::StaticText43)->setText(QString::number(economySetting()));
}

} // namespace kvz
