// The yardstick for the start-up benchmark: a bare Qt main window of the program's size with
// the same title and menu, started the way the program starts.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Кварзон"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Кварзон"));
    window.menuBar()->addMenu(QStringLiteral("Файл"));
    window.setFixedSize(1039, 746);
    window.move(201, 108);
    window.show();
    return QApplication::exec();
}
