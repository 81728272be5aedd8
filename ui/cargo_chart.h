#pragma once

#include "flows/curve.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;

namespace kvz {

class CurvePlot;

// Speed (сл/ч, left axis) and Helium-3 use (1пе/сл, right axis) against the cargo for one
// travel mode, for up to two designs in two colours, each with a marker at the cargo it has
// loaded. Under the pointer a line crosses the plot, and the readout below gives both designs'
// values at that cargo. The region draws what it is given and reports the user's choice of travel
// mode and the wish to save the picture.
class CargoChart : public QWidget {
    Q_OBJECT
public:
    static constexpr int Sides = 2;

    CargoChart(char decimalPoint, QWidget* parent = nullptr);

    // The colour of side 0 (A) or 1 (B), wherever the window shows that design, readable on the
    // given background (a light colour on a dark one).
    static QColor colour(int side, const QColor& background);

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
    // The chart as it is shown, with the designs' names and the travel mode above it, as a PNG
    // file.
    bool savePng(const QString& path) const;
    // The picture savePng writes.
    QImage picture() const;
    // The values of a side at the curve's point nearest to a cargo.
    QString hoverText(int side, double cargo) const;
    // Both sides' values at the point nearest to a cargo, as the readout under the chart shows
    // them while the pointer is there.
    QString readoutText(double cargo) const;

Q_SIGNALS:
    void modeChosen(int mode);
    void saveRequested();

private:
    struct Side {
        QString name;
        CargoCurve curve;
    };
    void rescale();
    void showReadout(double cargo, bool inside);
    // The curve's point nearest to a cargo; none for an empty curve.
    static std::optional<std::size_t> nearestPoint(const CargoCurve& curve, double cargo);

protected:
    void changeEvent(QEvent* event) override;

private:
    char decimalPoint;
    CurvePlot* plot = nullptr; // lives as long as plotView
    QWidget* plotView;
    QComboBox* modes;
    QLabel* readout;
    std::array<Side, Sides> sides;
};

} // namespace kvz
