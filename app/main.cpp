// The program: the main window and the hidden About window, driven by the designer. Start-up
// reads "default.kvz" from the working directory before the window is first shown; closing the
// window writes it back.

#include "tools/picgen/about_photo.h"
#include "ui/about_window.h"
#include "ui/designer.h"
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Кварзон"));

    kvz::TForm1 form1;
    form1.move(201, 108);
    kvz::TForm3 form3(about_photo_jpeg());
    form3.move(314, 183);

    kvz::Designer designer(form1, form3, kvz::locale_decimal_point());
    designer.start();

    form1.show();
    return QApplication::exec();
}
