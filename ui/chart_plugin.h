#pragma once

// The charts are drawn with Qt Charts, which the program does not link: the chart plugin
// (ui/charts) holds everything that touches it and is loaded the first time a window shows a
// chart. The program starts without the chart library and its graphics dependencies, and the
// windows reach the charts through the small interfaces below.

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QtPlugin>

#include <functional>

class QLabel;
class QWidget;

namespace kvz {

// Speed (left axis) and Helium-3 use (right axis) against the cargo, for two sides each drawn in
// its own colour: a speed line, a dashed fuel line and a marker on each at the loaded cargo. Every
// chart takes its colours from its widget's palette, so a dark scheme gives a dark chart.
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
    // The two sides' colours, as a new colour scheme changes them.
    virtual void setColours(QColor first, QColor second) = 0;

    // The pointer moved over the plot at a cargo (a vertical line marks it there), or left it.
    std::function<void(double cargo, bool inside)> pointed;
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

// What the plugin offers.
class ChartFactory {
public:
    virtual ~ChartFactory() = default;
    // The colours are the two sides'.
    virtual CurvePlot* makeCurvePlot(QColor first, QColor second, QWidget* parent) const = 0;
    virtual ScatterPlot* makeScatterPlot(QWidget* parent) const = 0;
};

// The plugin's factory, loaded on the first call; null when the plugin can't be found or loaded
// (the windows then show why in place of the chart).
const ChartFactory* chartFactory();
// Why the plugin could not be loaded, in the user's words.
QString chartPluginProblem();
// What stands in a chart's place without the plugin: the problem, centred.
QLabel* chartProblemNote(QWidget* parent);

} // namespace kvz

#define KvarzonChartFactory_iid "ru.kvarzon.ChartFactory/2"
Q_DECLARE_INTERFACE(kvz::ChartFactory, KvarzonChartFactory_iid)
