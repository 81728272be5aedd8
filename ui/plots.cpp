// The curve and scatter plots drawn with Qt Charts. The windows know them only through the
// interfaces of ui/plots.h, so Qt Charts stays out of their headers.

#include "ui/plots.h"

#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QObject>
#include <QScatterSeries>
#include <QValueAxis>

#include <array>
#include <utility>

namespace kvz {
namespace {

// The markers at the loaded cargo explain themselves; the legend names the curves only. A
// series shown again gets its legend entry back, so this follows every change of visibility.
void hide_from_legend(QChart* chart, QXYSeries* series) {
    // The legend has markers only for series already added to the chart, so calling this before
    // addSeries would hide nothing.
    for (QLegendMarker* marker : chart->legend()->markers(series)) {
        marker->setVisible(false);
    }
}

// The lower end stays at 0. With a top of 100 and a step of 25 the ticks fall at 0, 25, 50, 75 and
// 100, counted from the anchor the constructor sets.
void set_axis(QValueAxis* axis, CurvePlot::Axis range) {
    axis->setTickInterval(range.step);
    axis->setRange(0, range.top);
}

QChartView* chart_view(QChart* chart, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    // Axis labels with the user's decimal separator, as every other number of the window.
    chart->setLocalizeNumbers(true);
    return view;
}

// Two sides of four series each share the cargo axis; speed is read on the left axis and fuel on
// the right. The object must be created with new and not deleted by its user, since it deletes
// itself when its view is destroyed.
class CurveChart final : public CurvePlot {
public:
    CurveChart(QColor first, QColor second, QWidget* parent) : chart(new QChart) {
        chart->setMargins(QMargins(4, 4, 4, 4));
        chart->legend()->setAlignment(Qt::AlignBottom);
        view = chart_view(chart, parent);
        // The view owns the chart, and this plot lives as long as the view.
        QObject::connect(view, &QObject::destroyed, [this] { delete this; });

        cargoAxis->setTitleText(QStringLiteral("Груз"));
        cargoAxis->setLabelFormat(QStringLiteral("%.0f"));
        speedAxis->setTitleText(QStringLiteral("Скорость, сл/ч"));
        fuelAxis->setTitleText(QStringLiteral("Расход Г-3, 1пе/сл"));
        for (QValueAxis* axis : {cargoAxis, speedAxis, fuelAxis}) {
            // Dynamic ticks are placed by anchor and interval. With the default fixed ticks the
            // step given to set_axis would have no effect.
            axis->setTickType(QValueAxis::TicksDynamic);
            axis->setTickAnchor(0);
        }
        chart->addAxis(cargoAxis, Qt::AlignBottom);
        chart->addAxis(speedAxis, Qt::AlignLeft);
        chart->addAxis(fuelAxis, Qt::AlignRight);

        const std::array<QColor, 2> colours{first, second};
        for (int s = 0; s < 2; ++s) {
            Side& side = sides[static_cast<std::size_t>(s)];
            const QColor colour = colours[static_cast<std::size_t>(s)];
            side.speed->setPen(QPen(colour, 2));
            side.fuel->setPen(QPen(colour, 2, Qt::DashLine));
            // The legend names the side only; the pickers above the chart say which design it
            // is.
            const QString letter = s == 0 ? QStringLiteral("A") : QStringLiteral("B");
            side.speed->setName(letter + QStringLiteral(": скорость"));
            side.fuel->setName(letter + QStringLiteral(": расход Г-3"));
            for (QScatterSeries* mark : {side.speedMark, side.fuelMark}) {
                mark->setColor(colour);
                mark->setBorderColor(Qt::black);
                mark->setMarkerSize(9);
            }
            // A series has to be in the chart, as the axes already are, before it can be attached
            // to them. addSeries also gives the chart ownership of it.
            for (QXYSeries* series : side.all()) {
                chart->addSeries(series);
                series->attachAxis(cargoAxis);
                series->attachAxis(series == side.speed || series == side.speedMark ? speedAxis
                                                                                    : fuelAxis);
                // Both sides start hidden, so an empty side takes no place in the legend until
                // setSide shows it.
                series->setVisible(false);
            }
            for (QScatterSeries* mark : {side.speedMark, side.fuelMark}) {
                hide_from_legend(chart, mark);
            }
            for (QLineSeries* line : {side.speed, side.fuel}) {
                // Only the lines report the pointer, not the markers. The x value is the cargo,
                // and s is copied so that each connection keeps its own side. The callback is
                // tested at each event, so it may be set or cleared after the plot is built.
                QObject::connect(line, &QLineSeries::hovered, view,
                                 [this, s](const QPointF& point, bool entered) {
                                     if (hovered) {
                                         hovered(s, point.x(), entered);
                                     }
                                 });
            }
        }
    }

    QWidget* widget() override { return view; }

    void setSide(int s, const QList<QPointF>& speed, const QList<QPointF>& fuel,
                 const QList<QPointF>& speedMark, const QList<QPointF>& fuelMark,
                 bool shown) override {
        // The side must be 0 or 1; it indexes the array directly.
        Side& side = sides[static_cast<std::size_t>(s)];
        side.speed->replace(speed);
        side.fuel->replace(fuel);
        side.speedMark->replace(speedMark);
        side.fuelMark->replace(fuelMark);
        // The points are replaced on each call, but visibility changes only when it differs. The
        // speed line can stand for the whole side because its four series are always switched
        // together.
        if (side.speed->isVisible() != shown) {
            for (QXYSeries* series : side.all()) {
                series->setVisible(shown);
            }
            for (QScatterSeries* mark : {side.speedMark, side.fuelMark}) {
                hide_from_legend(chart, mark);
            }
        }
    }

    void setAxes(Axis cargo, Axis speed, Axis fuel) override {
        set_axis(cargoAxis, cargo);
        set_axis(speedAxis, speed);
        set_axis(fuelAxis, fuel);
    }

private:
    // The series are created without a parent; the constructor's addSeries calls pass them to the
    // chart, so Side itself frees nothing.
    struct Side {
        QLineSeries* speed = new QLineSeries;
        QLineSeries* fuel = new QLineSeries;
        QScatterSeries* speedMark = new QScatterSeries;
        QScatterSeries* fuelMark = new QScatterSeries;
        std::array<QXYSeries*, 4> all() const { return {speed, speedMark, fuel, fuelMark}; }
    };

    QChart* chart;
    QChartView* view = nullptr;
    QValueAxis* cargoAxis = new QValueAxis;
    QValueAxis* speedAxis = new QValueAxis;
    QValueAxis* fuelAxis = new QValueAxis;
    std::array<Side, 2> sides;
};

class ScatterChart final : public ScatterPlot {
public:
    // Starts with an empty chart, which the first setPoints replaces. As with the curve plot, the
    // object ends with its view.
    explicit ScatterChart(QWidget* parent) : view(chart_view(new QChart, parent)) {
        QObject::connect(view, &QObject::destroyed, [this] { delete this; });
    }

    QWidget* widget() override { return view; }

    // Builds a whole new chart for each set of points instead of updating the old one, so no axis
    // range or title is carried over. Series and axes are children of the new chart and go with
    // it.
    void setPoints(const QList<QPointF>& points, const Axis& xAxis, const Axis& yAxis) override {
        auto* chart = new QChart;
        chart->setLocalizeNumbers(true);
        // A new chart does not take over the view's locale by itself before it is shown there, so
        // it is copied for the labels' decimal separator.
        chart->setLocale(view->locale());
        auto* series = new QScatterSeries(chart);
        series->setObjectName(QStringLiteral("frontSeries"));
        series->setMarkerSize(8);
        series->append(points);
        chart->addSeries(series);
        chart->legend()->hide();
        auto* x = new QValueAxis(chart);
        auto* y = new QValueAxis(chart);
        chart->addAxis(x, Qt::AlignBottom);
        chart->addAxis(y, Qt::AlignLeft);
        series->attachAxis(x);
        series->attachAxis(y);
        for (auto [axis, given] : {std::pair{x, &xAxis}, std::pair{y, &yAxis}}) {
            axis->setTitleText(given->title);
            // Comes after the axes are attached, since it rounds the range they already have to
            // even numbers and adjusts the ticks to match.
            axis->applyNiceNumbers();
            if (given->whole) {
                axis->setLabelFormat(QStringLiteral("%.0f"));
            }
        }
        QObject::connect(series, &QScatterSeries::hovered, view,
                         [this](const QPointF& point, bool entered) {
                             // Only entering a point is passed on; the callback is not told when
                             // the pointer leaves.
                             if (entered && hovered) {
                                 hovered(point);
                             }
                         });
        QObject::connect(series, &QScatterSeries::clicked, view, [this](const QPointF& point) {
            if (clicked) {
                clicked(point);
            }
        });
        // setChart releases the previous chart to the caller without deleting it. The old pointer
        // therefore has to be read first and deleted once the view shows the new chart.
        QChart* old = view->chart();
        view->setChart(chart);
        delete old;
    }

private:
    QChartView* view;
};

} // namespace

// The caller gets a plot it must not delete: destroying the widget, directly or through its
// parent, ends the plot too, and the pointer is invalid from then on.
CurvePlot* makeCurvePlot(QColor first, QColor second, QWidget* parent) {
    return new CurveChart(first, second, parent);
}

ScatterPlot* makeScatterPlot(QWidget* parent) {
    return new ScatterChart(parent);
}

} // namespace kvz
