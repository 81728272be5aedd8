// The curve and scatter plots drawn with Qt Charts. The windows know them only through the
// interfaces of ui/plots.h, so Qt Charts stays out of their headers.

#include "ui/plots.h"

#include "flows/tool_texts.h"

#include <QChart>
#include <QChartView>
#include <QEvent>
#include <QGraphicsLineItem>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QMouseEvent>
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
    for (QLegendMarker* marker : chart->legend()->markers(series)) {
        marker->setVisible(false);
    }
}

void set_axis(QValueAxis* axis, CurvePlot::Axis range) {
    axis->setTickInterval(range.step);
    axis->setRange(0, range.top);
}

// The chart in the colours of the widget's palette: its base behind, its text for every label
// and faint lines of it for the grid.
void style_chart(QChart* chart, const QPalette& palette) {
    const QColor text = palette.color(QPalette::Text);
    QColor grid = text;
    grid.setAlpha(45);
    QColor line = text;
    line.setAlpha(140);
    chart->setBackgroundBrush(palette.color(QPalette::Base));
    chart->setBackgroundPen(Qt::NoPen);
    chart->setTitleBrush(text);
    chart->legend()->setLabelColor(text);
    for (QAbstractAxis* axis : chart->axes()) {
        axis->setLabelsColor(text);
        axis->setTitleBrush(text);
        axis->setGridLineColor(grid);
        axis->setLinePenColor(line);
    }
}

// Restyles the view's chart whenever the palette changes, as a new colour scheme changes it.
class PaletteFollower final : public QObject {
public:
    explicit PaletteFollower(QChartView* view) : QObject(view), view(view) {
        view->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::PaletteChange) {
            style_chart(view->chart(), view->palette());
        }
        return false;
    }

private:
    QChartView* view;
};

QChartView* chart_view(QChart* chart, QWidget* parent) {
    auto* view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    // Axis labels with the user's decimal separator, as every other number of the window.
    chart->setLocalizeNumbers(true);
    new PaletteFollower(view);
    return view;
}

class CurveChart final : public CurvePlot {
public:
    CurveChart(QColor first, QColor second, QWidget* parent) : chart(new QChart) {
        chart->setMargins(QMargins(4, 4, 4, 4));
        chart->legend()->setAlignment(Qt::AlignBottom);
        // A legend entry drawn as its line: the dashed Helium-3 use apart from the speed.
        chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);
        view = chart_view(chart, parent);
        // The view owns the chart, and this plot lives as long as the view.
        QObject::connect(view, &QObject::destroyed, [this] { delete this; });

        cargoAxis->setTitleText(QString::fromUtf8(compare_text::CargoAxis));
        cargoAxis->setLabelFormat(QStringLiteral("%.0f"));
        speedAxis->setTitleText(QString::fromUtf8(compare_text::SpeedAxis));
        fuelAxis->setTitleText(QString::fromUtf8(compare_text::FuelAxis));
        for (QValueAxis* axis : {cargoAxis, speedAxis, fuelAxis}) {
            axis->setTickType(QValueAxis::TicksDynamic);
            axis->setTickAnchor(0);
        }
        chart->addAxis(cargoAxis, Qt::AlignBottom);
        chart->addAxis(speedAxis, Qt::AlignLeft);
        chart->addAxis(fuelAxis, Qt::AlignRight);

        for (int s = 0; s < 2; ++s) {
            Side& side = sides[static_cast<std::size_t>(s)];
            // The legend names the side only; the pickers above the chart say which design it
            // is.
            const QString letter = s == 0 ? QStringLiteral("A") : QStringLiteral("B");
            side.speed->setName(QString::fromUtf8(compare_text::SpeedCurve).arg(letter));
            side.fuel->setName(QString::fromUtf8(compare_text::FuelCurve).arg(letter));
            for (QScatterSeries* mark : {side.speedMark, side.fuelMark}) {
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
        }
        setColours(first, second);
        style_chart(chart, view->palette());

        // A line across the plot at the pointer's cargo; the readout of both sides follows it.
        crosshair = new QGraphicsLineItem(chart);
        crosshair->setZValue(10);
        crosshair->hide();
        view->setMouseTracking(true);
        view->viewport()->setMouseTracking(true);
        new Pointer(this);
    }

    void setColours(QColor first, QColor second) override {
        const std::array<QColor, 2> colours{first, second};
        for (std::size_t s = 0; s < 2; ++s) {
            Side& side = sides[s];
            side.speed->setPen(QPen(colours[s], 2));
            side.fuel->setPen(QPen(colours[s], 2, Qt::DashLine));
            for (QScatterSeries* mark : {side.speedMark, side.fuelMark}) {
                mark->setColor(colours[s]);
                mark->setBorderColor(view->palette().color(QPalette::Text));
            }
        }
        QColor line = view->palette().color(QPalette::Text);
        line.setAlpha(120);
        if (crosshair != nullptr) {
            crosshair->setPen(QPen(line, 1, Qt::DotLine));
        }
    }

    QWidget* widget() override { return view; }

    void setSide(int s, const QList<QPointF>& speed, const QList<QPointF>& fuel,
                 const QList<QPointF>& speedMark, const QList<QPointF>& fuelMark,
                 bool shown) override {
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

    void setAxes(Axis cargo, Axis speed, Axis fuel) override {
        set_axis(cargoAxis, cargo);
        set_axis(speedAxis, speed);
        set_axis(fuelAxis, fuel);
    }

private:
    // Follows the pointer over the view: where it is over the plot, the cargo it points at.
    class Pointer final : public QObject {
    public:
        explicit Pointer(CurveChart* plot) : QObject(plot->view), plot(plot) {
            plot->view->viewport()->installEventFilter(this);
        }
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseMove) {
                plot->point(static_cast<QMouseEvent*>(event)->position());
            } else if (event->type() == QEvent::Leave) {
                plot->leave();
            }
            return false;
        }

    private:
        CurveChart* plot;
    };

    void point(QPointF at) {
        const QPointF inScene = view->mapToScene(at.toPoint());
        const QPointF inChart = chart->mapFromScene(inScene);
        const QRectF area = chart->plotArea();
        if (!area.contains(inChart)) {
            leave();
            return;
        }
        crosshair->setLine(inChart.x(), area.top(), inChart.x(), area.bottom());
        crosshair->show();
        if (pointed) {
            pointed(chart->mapToValue(inChart, sides[0].speed).x(), true);
        }
    }

    void leave() {
        if (crosshair->isVisible()) {
            crosshair->hide();
            if (pointed) {
                pointed(0, false);
            }
        }
    }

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
    QGraphicsLineItem* crosshair = nullptr;
};

class ScatterChart final : public ScatterPlot {
public:
    explicit ScatterChart(QWidget* parent) : view(chart_view(new QChart, parent)) {
        QObject::connect(view, &QObject::destroyed, [this] { delete this; });
    }

    QWidget* widget() override { return view; }

    void setPoints(const QList<QPointF>& points, const Axis& xAxis, const Axis& yAxis) override {
        auto* chart = new QChart;
        chart->setLocalizeNumbers(true);
        chart->setLocale(view->locale());
        auto* series = new QScatterSeries(chart);
        series->setObjectName(QStringLiteral("frontSeries"));
        series->setMarkerSize(8);
        series->setBorderColor(view->palette().color(QPalette::Base));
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
        style_chart(chart, view->palette());
        QChart* old = view->chart();
        view->setChart(chart);
        delete old;
    }

private:
    QChartView* view;
};

} // namespace

CurvePlot* makeCurvePlot(QColor first, QColor second, QWidget* parent) {
    return new CurveChart(first, second, parent);
}

ScatterPlot* makeScatterPlot(QWidget* parent) {
    return new ScatterChart(parent);
}

} // namespace kvz
