#include "ui/cargo_chart.h"

#include "flows/tool_texts.h"
#include "ui/plots.h"
#include "ui/widgets.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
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

QColor CargoChart::colour(int side, const QColor& background) {
    // Blue and orange, each at least 4.5 times as light or dark as the schemes' backgrounds.
    if (background.lightnessF() < 0.5) {
        return side == 0 ? QColor(0x7a, 0xaa, 0xff) : QColor(0xff, 0xa0, 0x40);
    }
    return side == 0 ? QColor(0x1f, 0x5f, 0xbf) : QColor(0xa8, 0x4e, 0x00);
}

CargoChart::CargoChart(char point, QWidget* parent) : QWidget(parent), decimalPoint(point) {
    setObjectName(QStringLiteral("CargoChart"));
    const QColor base = palette().color(QPalette::Base);
    plot = makeCurvePlot(colour(0, base), colour(1, base), this);
    plotView = plot->widget();
    plot->pointed = [this](double cargo, bool inside) { showReadout(cargo, inside); };
    plotView->setObjectName(QStringLiteral("ChartView"));
    plotView->setMinimumSize(360, 300);

    modes = new QComboBox(this);
    modes->setObjectName(QStringLiteral("ChartMode"));
    for (int m = 0; m < TravelModeCount; ++m) {
        modes->addItem(QString::fromUtf8(travel_mode_name(m)));
    }
    QPushButton* save =
        makeButton(QStringLiteral("SaveChart"), QString::fromUtf8(compare_text::SavePicture), this);

    auto* controls = new QHBoxLayout;
    controls->addWidget(makeLabel(QStringLiteral("ChartModeCaption"),
                                  QString::fromUtf8(compare_text::ModeCaption), this));
    controls->addWidget(modes);
    controls->addStretch(1);
    controls->addWidget(save);
    readout = makeLabel(QStringLiteral("ChartReadout"), QString(), this);
    readout->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // One line's room, kept while the pointer is off the plot, so the chart does not jump.
    readout->setMinimumHeight(readout->fontMetrics().height() * 2 + 4);
    readout->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    readout->setWordWrap(true);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addLayout(controls);
    page->addWidget(plotView, 1);
    page->addWidget(readout);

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
    return picture().save(path, "PNG");
}

std::optional<std::size_t> CargoChart::nearestPoint(const CargoCurve& c, double cargo) {
    if (c.cargo.empty()) {
        return std::nullopt;
    }
    const auto after = std::lower_bound(c.cargo.begin(), c.cargo.end(), cargo);
    std::size_t k = static_cast<std::size_t>(after - c.cargo.begin());
    if (k == c.cargo.size() || (k > 0 && cargo - c.cargo[k - 1] < c.cargo[k] - cargo)) {
        k = k == 0 ? 0 : k - 1;
    }
    return k;
}

QString CargoChart::hoverText(int s, double cargo) const {
    const Side& side = sides[static_cast<std::size_t>(s)];
    const CargoCurve& c = side.curve;
    const std::optional<std::size_t> point = nearestPoint(c, cargo);
    if (!point) {
        return {};
    }
    const std::size_t k = *point;
    return QStringLiteral("%1\nГруз: %2\nСкорость: %3 сл/ч\nРасход Г-3: %4 1пе/сл\nВ бою: %5")
        .arg(side.name)
        .arg(c.cargo[k])
        .arg(decimalText(c.speed[k], decimalPoint), decimalText(c.fuel[k], decimalPoint),
             decimalText(c.combat[k], decimalPoint));
}

QString CargoChart::readoutText(double cargo) const {
    QStringList lines;
    for (const Side& side : sides) {
        const std::optional<std::size_t> point = nearestPoint(side.curve, cargo);
        if (!point) {
            continue;
        }
        const CargoCurve& c = side.curve;
        lines << QStringLiteral("%1 при грузе %2: скорость %3 сл/ч, расход Г-3 %4 1пе/сл")
                     .arg(side.name)
                     .arg(c.cargo[*point])
                     .arg(decimalText(c.speed[*point], decimalPoint),
                          decimalText(c.fuel[*point], decimalPoint));
    }
    return lines.join(u'\n');
}

void CargoChart::showReadout(double cargo, bool inside) {
    readout->setText(inside ? readoutText(cargo) : QString());
}

void CargoChart::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange && plot) {
        const QColor base = palette().color(QPalette::Base);
        plot->setColours(colour(0, base), colour(1, base));
    }
    QWidget::changeEvent(event);
}

QImage CargoChart::picture() const {
    // What the chart shows and for which designs, so that the picture says it on its own.
    QStringList names;
    for (const Side& side : sides) {
        if (!side.curve.cargo.empty()) {
            names << side.name;
        }
    }
    const QString caption = names.join(QStringLiteral("  ·  ")) +
                            QStringLiteral("\nРежим полёта: ") + modes->currentText();
    const QImage shown = plotView->grab().toImage();
    const QFontMetrics metrics(font());
    const int margin = 6;
    const int height = 2 * metrics.lineSpacing() + 2 * margin;
    QImage image(shown.width(),
                 shown.height() + height * static_cast<int>(shown.devicePixelRatio()),
                 QImage::Format_ARGB32);
    image.setDevicePixelRatio(shown.devicePixelRatio());
    image.fill(palette().color(QPalette::Base));
    QPainter painter(&image);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const QRectF logical(0, 0, image.width() / image.devicePixelRatio(), height);
    painter.drawText(logical.adjusted(margin, margin, -margin, -margin),
                     Qt::AlignLeft | Qt::AlignTop, caption);
    painter.drawImage(QPointF(0, height), shown);
    return image;
}

} // namespace kvz
