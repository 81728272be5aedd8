#pragma once

// The charts the comparison window and the auto-fitter's dialog show, drawn with Qt Charts. The
// windows reach them through the small interfaces below, so only ui/plots.cpp includes Qt Charts.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>

#include <functional>

class QWidget;

namespace kvz {

// Speed (left axis) and Helium-3 use (right axis) against the cargo, for two sides each drawn in
// its own colour: a speed line, a dashed fuel line and a marker on each at the loaded cargo.
class CurvePlot {
public:
    virtual ~CurvePlot() = default;
    // The widget that shows the plot, named and sized by its user; its parent owns it, and with
    // it this plot.
    virtual QWidget* widget() = 0;
    // A side's points; a side not shown is taken off the chart and its legend.
    virtual void setSide(int side, const QList<QPointF>& speed, const QList<QPointF>& fuel,
                         const QList<QPointF>& speedMark, const QList<QPointF>& fuelMark,
                         bool shown) = 0;
    struct Axis {
        double top = 1;
        double step = 1;
    };
    // Each axis runs from 0 to its top, ticked every step from 0.
    virtual void setAxes(Axis cargo, Axis speed, Axis fuel) = 0;

    // The pointer entered or left a side's line at a cargo.
    std::function<void(int side, double cargo, bool entered)> hovered;
};

// Points of two quantities; the user can hover and click them.
class ScatterPlot {
public:
    virtual ~ScatterPlot() = default;
    // The widget that shows the plot, named and sized by its user; its parent owns it, and with
    // it this plot.
    virtual QWidget* widget() = 0;
    struct Axis {
        QString title;
        bool whole = false; // whole numbers: labels without a fraction
    };
    // The axes' labels are written with the decimal separator of the widget's locale.
    virtual void setPoints(const QList<QPointF>& points, const Axis& x, const Axis& y) = 0;

    // Where the pointer is over a point, and where a point was clicked.
    std::function<void(QPointF)> hovered;
    std::function<void(QPointF)> clicked;
};

// The plots, the colours being the curve plot's two sides'.
CurvePlot* makeCurvePlot(QColor first, QColor second, QWidget* parent);
ScatterPlot* makeScatterPlot(QWidget* parent);

} // namespace kvz
