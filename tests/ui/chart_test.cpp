// The cargo chart as the player reads it: a line under the pointer with both designs' values at
// its cargo, colours that suit the scheme, and a saved picture that says what it shows.

#include "ui/cargo_chart.h"
#include "ui/colour_scheme.h"

#include <QApplication>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QLineSeries>
#include <QTest>

#include "tests/ui/contrast.h"

namespace kvz {

namespace {

void showTwoDesigns(CargoChart& chart) {
    chart.setCurve(0, QStringLiteral("A (Текущий проект)"),
                   {{0, 500, 1000}, {3, 2, 1}, {1, 1.5, 2}, {0, 0, 0}}, {0, 3, 1});
    chart.setCurve(1, QStringLiteral("B (Крейсер)"),
                   {{0, 400, 800}, {4, 3, 2}, {2, 3, 4}, {0, 0, 0}}, {400, 3, 3});
}

} // namespace

class ChartTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void thePointerReadsBothDesigns();
    void sidesReadWellOnEitherScheme();
    void theSavedPictureNamesTheDesignsAndTheMode();
};

void ChartTest::thePointerReadsBothDesigns() {
    CargoChart chart(',');
    showTwoDesigns(chart);
    // Each design at its own point nearest to the cargo.
    QCOMPARE(chart.readoutText(480),
             QStringLiteral("A (Текущий проект) при грузе 500: скорость 2 сл/ч, расход Г-3 1,5 "
                            "1пе/сл\nB (Крейсер) при грузе 400: скорость 3 сл/ч, расход Г-3 3 "
                            "1пе/сл"));

    chart.resize(800, 500);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    auto* view = qobject_cast<QChartView*>(chart.view());
    auto* readout = chart.findChild<QLabel*>(QStringLiteral("ChartReadout"));
    // Anywhere over the plot, not only on a line: the middle of the cargo axis.
    const QPointF middle =
        view->chart()->mapToPosition(QPointF(500, 0.5), view->chart()->series().front());
    const QPoint at = view->mapFromScene(view->chart()->mapToScene(middle));
    QTest::mouseMove(view->viewport(), at);
    QTRY_VERIFY(readout->text().contains(QStringLiteral("при грузе 500")));
    QVERIFY(readout->text().contains(QStringLiteral("B (Крейсер) при грузе 400")));
    // Off the plot the readout goes.
    QTest::mouseMove(view->viewport(), QPoint(2, 2));
    QTRY_VERIFY(readout->text().isEmpty());
}

void ChartTest::sidesReadWellOnEitherScheme() {
    for (ColourScheme scheme : {ColourScheme::Light, ColourScheme::Dark}) {
        applyColourScheme(scheme);
        for (QPalette::ColorRole role : {QPalette::Base, QPalette::Window}) {
            const QColor background = QApplication::palette().color(role);
            for (int side = 0; side < 2; ++side) {
                QVERIFY2(contrast(CargoChart::colour(side, background), background) >= 4.5,
                         qPrintable(QStringLiteral("%1 side %2").arg(schemeKey(scheme)).arg(side)));
            }
        }
    }
    // The chart itself turns dark with the scheme.
    CargoChart chart(',');
    showTwoDesigns(chart);
    auto* view = qobject_cast<QChartView*>(chart.view());
    QCOMPARE(view->chart()->backgroundBrush().color(),
             QApplication::palette().color(QPalette::Base));
    applyColourScheme(ColourScheme::Light);
    QTRY_COMPARE(view->chart()->backgroundBrush().color(),
                 QApplication::palette().color(QPalette::Base));
    applyColourScheme(ColourScheme::Desktop);
}

void ChartTest::theSavedPictureNamesTheDesignsAndTheMode() {
    CargoChart chart(',');
    showTwoDesigns(chart);
    chart.resize(800, 500);
    chart.show();
    QVERIFY(QTest::qWaitForWindowExposed(&chart));
    const QImage shown = chart.view()->grab().toImage();
    const QImage saved = chart.picture();
    // The chart as shown, under a caption strip with text in it.
    QCOMPARE(saved.width(), shown.width());
    const int strip = saved.height() - shown.height();
    QVERIFY(strip > 2 * chart.fontMetrics().height());
    QCOMPARE(saved.copy(0, strip, shown.width(), shown.height()).convertToFormat(shown.format()),
             shown);
    const QColor base = saved.pixelColor(0, 0);
    int inked = 0;
    for (int x = 0; x < saved.width(); ++x) {
        for (int y = 0; y < strip; ++y) {
            inked += saved.pixelColor(x, y) != base ? 1 : 0;
        }
    }
    QVERIFY(inked > 200);
}

} // namespace kvz

QTEST_MAIN(kvz::ChartTest)
#include "chart_test.moc"
