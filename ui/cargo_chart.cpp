#include "ui/cargo_chart.h"

#include "ui/plots.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kvz {

namespace {

// A ship whose stored totals make no sense (a mass of 0, say) has infinite or undefined speeds;
// such points stay off the chart and out of its axes.
QList<QPointF> finite_points(const std::vector<int>& cargo, const std::vector<double>& values) {
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(cargo.size()));
    for (std::size_t k = 0; k < cargo.size(); ++k) {
        if (std::isfinite(values[k])) {
            points.append(QPointF(cargo[k], values[k]));
        }
    }
    return points;
}

double finite_top(const std::vector<double>& values) {
    double top = 0;
    for (const double v : values) {
        if (std::isfinite(v)) {
            top = std::max(top, v);
        }
    }
    return top;
}

// 1, 2 or 5 times a power of ten, at least span; 1 for no span.
double round_step(double span) {
    if (!(span > 0) || !std::isfinite(span)) {
        return 1;
    }
    const double power = std::pow(10.0, std::floor(std::log10(span)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= span) {
            return factor * power;
        }
    }
    return 10 * power;
}

// A value axis from 0 to a little above the highest value, ticked at a round step from 0.
CurvePlot::Axis fit_axis(double highest, double step) {
    return {highest > 0 ? std::ceil(highest / step) * step : step, step};
}

} // namespace

QColor CargoChart::colour(int side) {
    return side == 0 ? QColor(0x1f, 0x5f, 0xbf) : QColor(0xe0, 0x70, 0x10);
}

CargoChart::CargoChart(char point, QWidget* parent) : QWidget(parent), decimalPoint(point) {
    setObjectName(QStringLiteral("CargoChart"));
    plot = makeCurvePlot(colour(0), colour(1), this);
    plotView = plot->widget();
    plot->hovered = [this](int side, double cargo, bool entered) { showTip(side, cargo, entered); };
    plotView->setObjectName(QStringLiteral("ChartView"));
    plotView->setMinimumSize(480, 300);

    modes = new QComboBox(this);
    modes->setObjectName(QStringLiteral("ChartMode"));
    for (int m = 0; m < TravelModeCount; ++m) {
        modes->addItem(QString::fromUtf8(travel_mode_name(m)));
    }
    QPushButton* save =
        makeButton(QStringLiteral("SaveChart"), QStringLiteral("Сохранить как PNG"), this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(
        makeLabel(QStringLiteral("ChartModeCaption"), QStringLiteral("Режим полёта:"), this));
    controls->addWidget(modes);
    controls->addStretch(1);
    controls->addWidget(save);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(controls);
    page->addWidget(plotView, 1);

    connect(modes, &QComboBox::activated, this, &CargoChart::modeChosen);
    connect(save, &QPushButton::clicked, this, &CargoChart::saveRequested);
}

void CargoChart::setCurve(int s, const QString& name, const CargoCurve& curve, Mark loaded) {
    Side& side = sides[static_cast<std::size_t>(s)];
    side.name = name;
    side.curve = curve;
    plot->setSide(s, finite_points(curve.cargo, curve.speed),
                  finite_points(curve.cargo, curve.fuel),
                  finite_points({loaded.cargo}, {loaded.speed}),
                  finite_points({loaded.cargo}, {loaded.fuel}), !curve.cargo.empty());
    rescale();
}

void CargoChart::rescale() {
    double cargo = 0;
    double speed = 0;
    double fuel = 0;
    for (const Side& side : sides) {
        const CargoCurve& c = side.curve;
        if (c.cargo.empty()) {
            continue;
        }
        // Speed falls and Helium-3 use grows with the cargo, but the settings may be anything a
        // library file holds: look at every point.
        cargo = std::max(cargo, static_cast<double>(c.cargo.back()));
        speed = std::max(speed, finite_top(c.speed));
        fuel = std::max(fuel, finite_top(c.fuel));
    }
    // The cargo runs to the larger hold exactly; the values to a round number above the highest.
    plot->setAxes({cargo > 0 ? cargo : 1.0, std::max(1.0, round_step(cargo / 6))},
                  fit_axis(speed * 1.05, round_step(speed / 4)),
                  fit_axis(fuel * 1.05, round_step(fuel / 4)));
}

void CargoChart::setMode(int mode) {
    modes->setCurrentIndex(mode);
}

int CargoChart::mode() const {
    return modes->currentIndex();
}

bool CargoChart::savePng(const QString& path) const {
    return plotView->grab().save(path, "PNG");
}

QString CargoChart::hoverText(int s, double cargo) const {
    const Side& side = sides[static_cast<std::size_t>(s)];
    const CargoCurve& c = side.curve;
    if (c.cargo.empty()) {
        return {};
    }
    // The point of the curve nearest to the pointer's cargo.
    const auto after = std::lower_bound(c.cargo.begin(), c.cargo.end(), cargo);
    std::size_t k = static_cast<std::size_t>(after - c.cargo.begin());
    if (k == c.cargo.size() || (k > 0 && cargo - c.cargo[k - 1] < c.cargo[k] - cargo)) {
        k = k == 0 ? 0 : k - 1;
    }
    return QStringLiteral("%1\nГруз: %2\nСкорость: %3 сл/ч\nРасход Г-3: %4 1пе/сл\nВ бою: %5")
        .arg(side.name)
        .arg(c.cargo[k])
        .arg(decimalText(c.speed[k], decimalPoint), decimalText(c.fuel[k], decimalPoint),
             decimalText(c.combat[k], decimalPoint));
}

void CargoChart::showTip(int side, double cargo, bool entered) {
    if (!entered) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(QCursor::pos(), hoverText(side, cargo), plotView);
}

} // namespace kvz
