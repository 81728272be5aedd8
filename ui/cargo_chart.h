#pragma once

#include "flows/curve.h"

#include <QColor>
#include <QWidget>

#include <array>

class QComboBox;

namespace kvz {

class CurvePlot;

// Speed (сл/ч, left axis) and Helium-3 use (1пе/сл, right axis) against the cargo for one
// travel mode, for up to two designs in two colours, each with a marker at the cargo it has
// loaded. Hovering a curve shows the values at that cargo. The region draws what it is given
// and reports the user's choice of travel mode and the wish to save the picture.
class CargoChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int Sides = 2;

    CargoChart(char decimalPoint, QWidget* parent = nullptr);

    // The colour of side 0 (A) or 1 (B), wherever the window shows that design.
    static QColor colour(int side);

    // Shows a design's curve on side 0 (A) or 1 (B); an empty curve takes the side off.
    struct Mark {
        int cargo = 0;
        double speed = 0;
        double fuel = 0;
    };
    void setCurve(int side, const QString& name, const CargoCurve& curve, Mark loaded);
    void setMode(int mode);
    int mode() const;

    // The plot (a chart view).
    QWidget* view() const { return plotView; }
    // The chart as it is shown, as a PNG file.
    bool savePng(const QString& path) const;
    // The tip hovering over the curve of a side at a cargo shows.
    QString hoverText(int side, double cargo) const;

Q_SIGNALS:
    void modeChosen(int mode);
    void saveRequested();

private:
    struct Side {
        QString name;
        CargoCurve curve;
    };
    void rescale();
    void showTip(int side, double cargo, bool entered);

    char decimalPoint;
    CurvePlot* plot; // lives as long as plotView
    QWidget* plotView;
    QComboBox* modes;
    std::array<Side, Sides> sides;
};

} // namespace kvz
