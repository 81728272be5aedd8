#pragma once

#include "model/panel_text.h"
#include "ui/colour_scheme.h"

#include <QObject>
#include <QString>

#include <array>

class QLabel;
class QScrollBar;
class QTabWidget;
class QWidget;

namespace kvz {

class ValueField;

// The characteristics of the ship being designed: the summary lines under the project tabs, and
// the speeds row with the speed and economy settings beside the tabs "Статика" and "Динамика"
// (the cargo bar is on "Динамика"). The two parts sit in different places of the window, so the
// panel builds them as children of the host widget and the window lays them out.
//
// Every value is a text the caller formats, named by its PanelControl. The three
// bars report the user's moves only: changes made through the setters report nothing.
class ShipPanel : public QObject {
    Q_OBJECT
public:
    explicit ShipPanel(QWidget* host);

    QWidget* summary() const { return summaryPart; }
    QWidget* speeds() const { return speedsPart; }

    // Sets the text of a value control of the panel (StaticText18 ... StaticText43, Edit1 ...
    // Edit22); false for a control the panel does not show (the selection column's two and the
    // compartment counters).
    bool setText(PanelControl control, const QString& text);

    // A preview's change shown with a value: a label keeps its value and the mark shows beside
    // it (named "<control>Change"), a value field (too narrow for both) shows the mark with the
    // value in its tooltip. The mark is green when the change is better for the player, red when
    // worse. False for a control the panel does not show.
    using Tint = ChangeTone;
    bool setChange(PanelControl control, const QString& mark, Tint tint);
    void clearChanges();

    // The cargo bar runs from 0 to the free carrying capacity. Lowering the maximum below the
    // position moves the position down to it, so the cargo loaded so far survives while it fits.
    int cargoPosition() const;
    void setCargoPosition(int position);
    int cargoMaximum() const;
    void setCargoMaximum(int maximum);

    // The commander's settings: the speed setting 0..150 in steps of 5 and the economy setting
    // 0..90 in steps of 3. The upper arrow of each bar raises its setting; the value beside the
    // bar always shows the setting.
    int speedSetting() const;
    void setSpeedSetting(int setting);
    int economySetting() const;
    void setEconomySetting(int setting);

Q_SIGNALS:
    // The cargo thumb is being dragged: only the cargo texts should follow.
    void cargoDragged(int position);
    // The cargo moved by an arrow, a page step, the wheel or the release of the thumb.
    void cargoMoved(int position);
    void speedSettingChanged(int setting);
    void economySettingChanged(int setting);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildSummary();
    void buildSpeeds();
    QWidget* buildSettings();
    QWidget* buildStaticTab();
    QWidget* buildDynamicTab();
    QLabel* valueLabel(PanelControl control, const QString& text, const QString& widest,
                       QWidget* parent);
    ValueField* valueField(PanelControl control, const QString& accessibleName, QWidget* parent);
    // A field of a speed table: named by its row and its travel mode (0..2), which its tooltip
    // explains.
    ValueField* modeField(PanelControl control, const QString& rowName, int mode, QWidget* parent);
    QLabel* label(PanelControl control) const;
    void show(PanelControl control);
    // The label beside a value label that shows its change, made the first time it is needed.
    QLabel* markBeside(PanelControl control);
    // A mark made in advance beside the control's value label, whose room, as wide as widest,
    // stays in the layout while it is hidden; the caller places it.
    QLabel* reservedMark(PanelControl control, const QString& widest);

    QWidget* summaryPart;
    QWidget* speedsPart;
    // By PanelControl; null where the panel shows no such control or shows it in the other kind.
    std::array<QLabel*, PanelControlCount> labels{};
    std::array<ValueField*, PanelControlCount> fields{};
    std::array<QLabel*, PanelControlCount> marks{}; // beside labels, once made
    std::array<QString, PanelControlCount> values;
    struct Change {
        QString mark; // empty: no change shown
        Tint tint = Tint::Neutral;
    };
    std::array<Change, PanelControlCount> changes;
    bool redrawQueued = false;
    QScrollBar* cargoBar = nullptr;
    QScrollBar* speedBar = nullptr;
    QScrollBar* economyBar = nullptr;
};

} // namespace kvz
