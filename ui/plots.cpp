#include "ui/plots.h"

#include <QChart>
#include <QChartView>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QObject>
#include <QScatterSeries>
#include <QValueAxis>

#include <utility>

namespace kvz {
namespace {

// The markers at the loaded cargo explain themselves; the legend names the curves only. A
// series shown again gets its legend entry back, so this follows every change of visibility.
void hide_from_legend(QChart* chart, QXYSeries* series) {
    for (QLegendMarker* marker : chart->legend()->markers(series)) {
        marker->setVisible(false);
    }
}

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

} // namespace

CurvePlot::CurvePlot(QColor first, QColor second, QWidget* parent)
    : chart(new QChart), cargoAxis(new QValueAxis), speedAxis(new QValueAxis),
      fuelAxis(new QValueAxis) {
    for (Side& side : sides) {
        side = {new QLineSeries, new QLineSeries, new QScatterSeries, new QScatterSeries};
    }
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
        for (QXYSeries* series : side.all()) {
            chart->addSeries(series);
            series->attachAxis(cargoAxis);
            series->attachAxis(series == side.speed || series == side.speedMark ? speedAxis
                                                                                : fuelAxis);
            series->setVisible(false);
        }
        for (QScatterSeries* mark : {side.speedMark, side.fuelMark}) {
            hide_from_legend(chart, mark);
        }
        for (QLineSeries* line : {side.speed, side.fuel}) {
            QObject::connect(line, &QLineSeries::hovered, view,
                             [this, s](const QPointF& point, bool entered) {
                                 if (hovered) {
                                     hovered(s, point.x(), entered);
                                 }
                             });
        }
    }
}

std::array<QXYSeries*, 4> CurvePlot::Side::all() const {
    return {speed, speedMark, fuel, fuelMark};
}

QWidget* CurvePlot::widget() const {
    return view;
}

void CurvePlot::setSide(int s, const QList<QPointF>& speed, const QList<QPointF>& fuel,
                        const QList<QPointF>& speedMark, const QList<QPointF>& fuelMark,
                        bool shown) {
    Side& side = sides[static_cast<std::size_t>(s)];
    side.speed->replace(speed);
    side.fuel->replace(fuel);
    side.speedMark->replace(speedMark);
    side.fuelMark->replace(fuelMark);
    if (side.speed->isVisible() != shown) {
        for (QXYSeries* series : side.all()) {
            series->setVisible(shown);
        }
        for (QScatterSeries* mark : {side.speedMark, side.fuelMark}) {
            hide_from_legend(chart, mark);
        }
    }
}

void CurvePlot::setAxes(Axis cargo, Axis speed, Axis fuel) {
    set_axis(cargoAxis, cargo);
    set_axis(speedAxis, speed);
    set_axis(fuelAxis, fuel);
}

ScatterPlot::ScatterPlot(QWidget* parent) : view(chart_view(new QChart, parent)) {
    QObject::connect(view, &QObject::destroyed, [this] { delete this; });
}

QWidget* ScatterPlot::widget() const {
    return view;
}

void ScatterPlot::setPoints(const QList<QPointF>& points, const Axis& xAxis, const Axis& yAxis) {
    auto* chart = new QChart;
    chart->setLocalizeNumbers(true);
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
        axis->applyNiceNumbers();
        if (given->whole) {
            axis->setLabelFormat(QStringLiteral("%.0f"));
        }
    }
    QObject::connect(series, &QScatterSeries::hovered, view,
                     [this](const QPointF& point, bool entered) {
                         if (entered && hovered) {
                             hovered(point);
                         }
                     });
    QObject::connect(series, &QScatterSeries::clicked, view, [this](const QPointF& point) {
        if (clicked) {
            clicked(point);
        }
    });
    QChart* old = view->chart();
    view->setChart(chart);
    delete old;
}

} // namespace kvz
