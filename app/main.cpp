#include "tools/picgen/about_photo.h"
#include "ui/about_window.h"
#include "ui/main_window.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Кварзон"));

    kvz::TForm1 form1;
    form1.move(201, 108);
    kvz::TForm3 form3(about_photo_jpeg());
    form3.move(314, 183);
    QObject::connect(&form1, &kvz::TForm1::authorRequested, &form3, &kvz::TForm3::showAbout);

    form1.show();
    return QApplication::exec();
}
