// The program as a desktop installs and starts it: the folder a menu starts it in, and Qt's own
// texts in Russian.

#include "model/model.h"
#include "model/ship.h"
#include "ui/autofit_dialog.h"
#include "ui/data_folders.h"
#include "ui/translations.h"
#include "ui/widgets.h"
#include "ui/window_settings.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QImage>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace kvz {

// Qt Test runs the private slots in declaration order, and a slot ending in _data fills the table
// for its namesake. The slots share no fields: the storage tests imitate a restart by destroying
// one object and building another on the same ini path.
class DesktopTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void menuStartEntersTheUserDataFolder();
    void standardButtonsSpeakRussian();
    void picturesScaleSmoothlyForDenseScreens_data();
    void picturesScaleSmoothlyForDenseScreens();
    void settingsComeBackNextRun();
    void aStoredChartModeThatIsNoModeIsIgnored();
    void autofitRequestComesBackNextRun();
};

void DesktopTest::menuStartEntersTheUserDataFolder() {
    QTemporaryDir home;
    // The working folder and the environment belong to the whole process, so both are kept here
    // and put back at the end.
    const QString previousFolder = QDir::currentPath();
    const QByteArray previous = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(home.filePath(QStringLiteral("data"))));
    const QString expected = home.filePath(QStringLiteral("data/kvarzon"));
    QCOMPARE(userDataFolder(), expected);
    // Created on the first start, entered on every one.
    for (int start = 0; start < 2; ++start) {
        // Leaving first makes the second pass prove a real entry into the existing folder, not a
        // leftover from the first pass.
        QVERIFY(QDir::setCurrent(previousFolder));
        QVERIFY(enterUserDataFolder());
        // The temporary folder may lie behind a symbolic link that currentPath reports resolved,
        // so the expected path is resolved too.
        QCOMPARE(QDir::currentPath(), QDir(expected).canonicalPath());
    }
    QDir::setCurrent(previousFolder);
    qputenv("XDG_DATA_HOME", previous);
}

void DesktopTest::standardButtonsSpeakRussian() {
    // Translations go in before the button box is built, because the box looks up its standard
    // texts as it creates the buttons.
    QVERIFY2(loadQtTranslations(*QCoreApplication::instance()),
             "Qt's translations are not installed (qt6-translations-l10n)");
    QDialogButtonBox buttons(QDialogButtonBox::Open | QDialogButtonBox::Cancel |
                             QDialogButtonBox::Yes | QDialogButtonBox::No);
    // The ampersand marks the keyboard shortcut and is not part of the word, so it is removed from
    // the returned copy.
    QCOMPARE(buttons.button(QDialogButtonBox::Open)->text().remove(u'&'),
             QStringLiteral("Открыть"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove(u'&'),
             QStringLiteral("Отмена"));
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text().remove(u'&'), QStringLiteral("Да"));
    QCOMPARE(buttons.button(QDialogButtonBox::No)->text().remove(u'&'), QStringLiteral("Нет"));
}

void DesktopTest::picturesScaleSmoothlyForDenseScreens_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("100 %") << 1.0;
    QTest::newRow("150 %") << 1.5;
    QTest::newRow("200 %") << 2.0;
}

void DesktopTest::picturesScaleSmoothlyForDenseScreens() {
    QFETCH(qreal, ratio);
    // Black and white columns: a smooth scale blends them where a blown-up one would not.
    QImage stripes(8, 8, QImage::Format_RGB32);
    for (int x = 0; x < 8; ++x) {
        for (int y = 0; y < 8; ++y) {
            stripes.setPixelColor(x, y, x % 2 ? Qt::white : Qt::black);
        }
    }
    // The size is in logical pixels. At ratio 1.5 a 16-pixel side takes 24 device pixels, and 24 /
    // 1.5 gives 16 again in the check below.
    const QPixmap shown = screenPicture(stripes, QSize(16, 16), ratio);
    QCOMPARE(shown.devicePixelRatio(), ratio);
    QCOMPARE(shown.deviceIndependentSize().toSize(), QSize(16, 16));
    const QImage pixels = shown.toImage();
    bool blended = false;
    for (int x = 0; x < pixels.width(); ++x) {
        // Columns are uniform from top to bottom, so the middle row is enough. Repeating source
        // pixels would leave just 0 and 255; one value strictly between 20 and 235 proves
        // blending.
        const int grey = qGray(pixels.pixel(x, pixels.height() / 2));
        blended = blended || (grey > 20 && grey < 235);
    }
    QVERIFY(blended);
}

void DesktopTest::settingsComeBackNextRun() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    const QString gone = folder.filePath(QStringLiteral("gone"));
    QVERIFY(QDir().mkpath(gone));
    {
        // The block ends the first object's life before the next one opens the file, so the values
        // must travel through storage.
        WindowSettings first(file);
        QWidget window;
        QVERIFY(!first.restoreGeometry(window));
        QCOMPARE(first.colourScheme(), ColourScheme::Desktop);
        QCOMPARE(first.lastFolder(QStringLiteral("open-kvz"), QStringLiteral("/start")),
                 QStringLiteral("/start"));
        window.setGeometry(120, 90, 400, 300);
        first.saveGeometry(window);
        first.setColourScheme(ColourScheme::Dark);
        first.setLastFolder(QStringLiteral("open-kvz"), folder.path());
        first.setLastFolder(QStringLiteral("save-txt"), gone);
        QCOMPARE(first.chartMode(), std::nullopt);
        first.setChartMode(HyperMode);
    }
    // Removed between the two runs: the path was stored while the folder existed, yet the save-txt
    // lookup below must return the fallback.
    QVERIFY(QDir(gone).removeRecursively());
    WindowSettings next(file);
    QWidget window;
    QVERIFY(next.restoreGeometry(window));
    QCOMPARE(window.size(), QSize(400, 300));
    QCOMPARE(next.colourScheme(), ColourScheme::Dark);
    QCOMPARE(next.lastFolder(QStringLiteral("open-kvz"), QStringLiteral("/start")), folder.path());
    // Each dialog has its own folder, and a folder removed since is not offered.
    QCOMPARE(next.lastFolder(QStringLiteral("save-kvz"), QStringLiteral("/start")),
             QStringLiteral("/start"));
    QCOMPARE(next.lastFolder(QStringLiteral("save-txt"), QStringLiteral("/start")),
             QStringLiteral("/start"));
    QCOMPARE(schemeFromKey(QStringLiteral("purple")), ColourScheme::Desktop);
    QCOMPARE(next.chartMode(), std::optional(HyperMode));
}

void DesktopTest::aStoredChartModeThatIsNoModeIsIgnored() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    // None of these may become a mode: a word must not turn into 0, nor 2.5 be cut to 2.
    for (const char* stored : {"3", "-1", "гипер", "", "2.5"}) {
        {
            // The key has to be the one WindowSettings reads, and the block lets QSettings write
            // the file out before it is read.
            QSettings written(file, QSettings::IniFormat);
            written.setValue(QStringLiteral("compare/chartMode"), QString::fromUtf8(stored));
        }
        QVERIFY2(!WindowSettings(file).chartMode(), stored);
    }
}

// The auto-fitter's dialog is made anew each run; what the player asked last comes back, and a
// remembered word the program no longer understands is dropped without harm.
void DesktopTest::autofitRequestComesBackNextRun() {
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("settings.ini"));
    // Each call builds a new model, handed to a dialog as a temporary unique_ptr, so both runs
    // start from the same hull.
    const auto ship = [] {
        auto model = std::make_unique<Model>();
        init_catalogue(*model);
        select_hull(*model, Race::Humanoids, 8, 4, 6);
        return model;
    };
    AutofitChoices left;
    {
        WindowSettings first(file);
        // Declared after the settings, so the dialog is destroyed before the object it was given a
        // pointer to.
        AutofitDialog dialog(',');
        dialog.setSettings(&first);
        dialog.setShip(ship());
        QCOMPARE(dialog.choices(), AutofitChoices{}); // every kind ticked the first time
        dialog.show();
        // Widgets are found by object name. A name that matches nothing gives a null pointer, so
        // renaming one in the dialog means renaming it here.
        dialog.findChild<QComboBox*>(QStringLiteral("goalQuantity"))->setCurrentIndex(9);
        dialog.findChild<QComboBox*>(QStringLiteral("goalDirection"))->setCurrentIndex(1);
        dialog.findChild<QComboBox*>(QStringLiteral("secondQuantity"))->setCurrentIndex(0);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("addCondition")),
                          Qt::LeftButton);
        // Looked up after the click, which adds the single condition this value belongs to.
        dialog.findChild<QDoubleSpinBox*>(QStringLiteral("conditionValue"))->setValue(2.5);
        dialog.findChild<QSpinBox*>(QStringLiteral("cargo"))->setValue(3000);
        auto* kinds = dialog.findChild<QListWidget*>(QStringLiteral("kinds"));
        // The choices record what is excluded, not what is ticked, so unticking one kind puts one
        // entry into unused_kinds.
        kinds->item(2)->setCheckState(Qt::Unchecked);
        left = dialog.choices();
        QCOMPARE(left.limits.size(), std::size_t{1});
        QCOMPARE(left.unused_kinds.size(), std::size_t{1});
        dialog.close();
    }
    const auto reopened = [&] {
        WindowSettings next(file);
        AutofitDialog dialog(',');
        dialog.setSettings(&next);
        dialog.setShip(ship());
        return dialog.choices();
    };
    QCOMPARE(reopened(), left);

    {
        QSettings edited(file, QSettings::IniFormat);
        edited.setValue(QStringLiteral("autofit/goal"), QStringList{"max", "warp"});
        edited.setValue(QStringLiteral("autofit/conditions"), QStringLiteral("warp>=1 x"));
        edited.setValue(QStringLiteral("autofit/cargo"), QStringLiteral("много"));
        edited.setValue(QStringLiteral("autofit/unusedKinds"), QStringLiteral("999,abc,13"));
    }
    // Starting from the earlier choices means that entries not edited must survive beside the
    // damaged ones. The goal returns to its default, the conditions go, the unreadable cargo
    // becomes 0, and of 999,abc,13 just 13 stays.
    AutofitChoices expected = left;
    expected.goal = AutofitChoices{}.goal;
    expected.limits.clear();
    expected.cargo = 0;
    expected.unused_kinds = {13};
    QCOMPARE(reopened(), expected);
}

} // namespace kvz

// Creates the QApplication the widgets need. The moc output is included below because the Q_OBJECT
// class is defined in a source file.
QTEST_MAIN(kvz::DesktopTest)
#include "desktop_test.moc"
