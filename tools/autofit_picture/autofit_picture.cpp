// autofit_picture PNG [dark]: the "Автоподбор" dialog for a level-6 battleship of the Humanoids at
// КБ 8 with 3000 in the hold: the front of attack against interstar speed, and the strongest
// design that makes 5 сл/ч interstar. The dialog takes the size it first opens at on the screen
// the program runs on (xvfb-run's, say), in the light scheme or the dark one. Saves the dialog's
// picture for the README.

#include "model/model.h"
#include "model/ship.h"
#include "ui/autofit_dialog.h"
#include "ui/colour_scheme.h"
#include "ui/screen_fit.h"

#include <QApplication>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

bool waitFor(kvz::AutofitDialog& dialog) {
    auto* find = dialog.findChild<QPushButton*>(QStringLiteral("findButton"));
    return QTest::qWaitFor([&] { return find->isEnabled(); }, 120000);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool dark = argc == 3 && std::strcmp(argv[2], "dark") == 0;
    if (argc != 2 && !dark) {
        std::fputs("usage: autofit_picture PNG [dark]\n", stderr);
        return 1;
    }
    kvz::applyColourScheme(dark ? kvz::ColourScheme::Dark : kvz::ColourScheme::Light);
    auto model = std::make_unique<kvz::Model>();
    kvz::init_catalogue(*model);
    kvz::select_hull(*model, kvz::Race::Humanoids, 8, 4, 6);

    kvz::AutofitDialog dialog(',');
    dialog.setShip(std::move(model));
    kvz::placeFirst(dialog, kvz::AutofitDialog::FirstSize);
    dialog.show();
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("addCondition")),
                      Qt::LeftButton);
    dialog.findChild<QDoubleSpinBox*>(QStringLiteral("conditionValue"))->setValue(5);
    dialog.findChild<QSpinBox*>(QStringLiteral("cargo"))->setValue(3000);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("frontButton")),
                      Qt::LeftButton);
    if (!waitFor(dialog)) {
        return 1;
    }
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("findButton")), Qt::LeftButton);
    if (!waitFor(dialog)) {
        return 1;
    }
    QTest::qWait(200);
    return dialog.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
