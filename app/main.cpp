// The program: the main window and the hidden About window, driven by the designer. Start-up
// reads "default.kvz" from the working directory before the window is first shown; closing the
// window writes it back. Started with --user-folder (as the desktop menu starts it), the working
// directory is first moved to the user's data folder, so the library lives there. The window's
// place, its colour scheme and the file dialogs' folders come back from the user's settings.

#include "ui/about_photo.h"
#include "ui/about_window.h"
#include "ui/colour_scheme.h"
#include "ui/data_folders.h"
#include "ui/designer.h"
#include "ui/main_window.h"
#include "ui/translations.h"
#include "ui/window_settings.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Кварзон"));
    QGuiApplication::setDesktopFileName(QStringLiteral(KVARZON_APP_ID));
    kvz::loadQtTranslations(app);
    if (QCoreApplication::arguments().contains(QStringLiteral("--user-folder")) &&
        !kvz::enterUserDataFolder()) {
        std::fprintf(stderr, "kvarzon: can't enter %s\n", qPrintable(kvz::userDataFolder()));
    }

    kvz::WindowSettings settings;
    const kvz::ColourScheme scheme = settings.colourScheme();
    if (scheme != kvz::ColourScheme::Desktop) {
        kvz::applyColourScheme(scheme);
    }

    kvz::TForm1 form1;
    form1.showColourScheme(scheme);
    QObject::connect(&form1, &kvz::TForm1::colourSchemeChosen,
                     [&settings](kvz::ColourScheme chosen) {
                         kvz::applyColourScheme(chosen);
                         settings.setColourScheme(chosen);
                     });
    if (!settings.restoreGeometry(form1)) {
        form1.move(201, 108);
    }
    kvz::TForm3 form3(about_photo_jpeg());
    form3.move(314, 183);

    kvz::Designer designer(form1, form3, kvz::locale_decimal_point());
    designer.setSettings(&settings);
    if (!designer.start()) {
        return 0;
    }

    form1.show();
    const int status = QApplication::exec();
    settings.saveGeometry(form1);
    return status;
}
