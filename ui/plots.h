#pragma once

// The plots the comparison window and the auto-fitter's dialog draw, made with Qt Charts. Each
// shows in a chart view that its parent owns; the plot lives as long as that view.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <array>
#include <functional>

class QChart;
class QChartView;
class QLineSeries;
class QScatterSeries;
class QValueAxis;
class QWidget;
class QXYSeries;

namespace kvz {

// Speed (left axis) and Helium-3 use (right axis) against the cargo, for two sides each drawn in
// its own colour: a speed line, a dashed fuel line and a marker on each at the loaded cargo.
class CurvePlot {
public:
    // The colours are the two sides'.
    CurvePlot(QColor first, QColor second, QWidget* parent);
    CurvePlot(const CurvePlot&) = delete;
    CurvePlot& operator=(const CurvePlot&) = delete;

    // The widget that shows the plot, named and sized by its user.
    QWidget* widget() const;
    // A side's points; a side not shown is taken off the chart and its legend.
    void setSide(int side, const QList<QPointF>& speed, const QList<QPointF>& fuel,
                 const QList<QPointF>& speedMark, const QList<QPointF>& fuelMark, bool shown);
    struct Axis {
        double top = 1;
        double step = 1;
    };
    // Each axis runs from 0 to its top, ticked every step from 0.
    void setAxes(Axis cargo, Axis speed, Axis fuel);

    // The pointer entered or left a side's line at a cargo.
    std::function<void(int side, double cargo, bool entered)> hovered;

private:
    struct Side {
        QLineSeries* speed;
        QLineSeries* fuel;
        QScatterSeries* speedMark;
        QScatterSeries* fuelMark;
        std::array<QXYSeries*, 4> all() const;
    };

    QChart* chart;
    QChartView* view = nullptr;
    QValueAxis* cargoAxis;
    QValueAxis* speedAxis;
    QValueAxis* fuelAxis;
    std::array<Side, 2> sides;
};

// Points of two quantities; the user can hover and click them.
class ScatterPlot {
public:
    explicit ScatterPlot(QWidget* parent);
    ScatterPlot(const ScatterPlot&) = delete;
    ScatterPlot& operator=(const ScatterPlot&) = delete;

    // The widget that shows the plot, named and sized by its user.
    QWidget* widget() const;
    struct Axis {
        QString title;
        bool whole = false; // whole numbers: labels without a fraction
    };
    // The axes' labels are written with the decimal separator of the widget's locale.
    void setPoints(const QList<QPointF>& points, const Axis& x, const Axis& y);

    // Where the pointer is over a point, and where a point was clicked.
    std::function<void(QPointF)> hovered;
    std::function<void(QPointF)> clicked;

private:
    QChartView* view;
};

} // namespace kvz
