// control_places NAME[:INDEX] ...: builds the main window on the current display, shows it, and
// prints for every name the point to click, relative to the window's top-left corner, as
// "NAME[:INDEX] X Y". The window has a fixed layout, so the program started on the same display
// puts its controls at the same places.
//
// A plain name is the centre of the control. With an index: a tab control's tab, a tree's
// top-level node (all collapsed, as at start) or a list's row.

#include "ui/main_window.h"

#include <QApplication>
#include <QListWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTextStream>
#include <QTreeWidget>

#include <cstdio>

namespace {

// The rectangle to click inside widget, in the widget's own coordinates; empty when the index
// names nothing.
QRect part(QWidget* widget, int index) {
    if (index < 0) {
        return widget->rect();
    }
    if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        QTabBar* bar = tabs->tabBar();
        const QRect tab = bar->tabRect(index);
        return QRect(bar->mapTo(widget, tab.topLeft()), tab.size());
    }
    if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
        QTreeWidgetItem* node = tree->topLevelItem(index);
        if (!node) {
            return {};
        }
        const QRect row = tree->visualItemRect(node);
        return QRect(tree->viewport()->mapTo(widget, row.topLeft()), row.size());
    }
    if (auto* list = qobject_cast<QListWidget*>(widget)) {
        // Rows of an empty list stand where the rows of a filled one would.
        while (list->count() <= index) {
            list->addItem(QStringLiteral("0"));
        }
        const QRect row = list->visualItemRect(list->item(index));
        return QRect(list->viewport()->mapTo(widget, row.topLeft()), row.size());
    }
    return {};
}

// Brings forward every tab page that holds widget: a page that has not been shown has no place
// yet.
void showPagesOf(QWidget* widget) {
    for (QWidget* page = widget; page && page->parentWidget(); page = page->parentWidget()) {
        // A tab control keeps its pages in a stack of its own.
        auto* tabs = qobject_cast<QTabWidget*>(page->parentWidget()->parentWidget());
        if (tabs && tabs->indexOf(page) >= 0) {
            tabs->setCurrentWidget(page);
        }
    }
    QApplication::processEvents();
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    kvz::TForm1 form;
    form.show();
    QApplication::processEvents();

    QTextStream out(stdout);
    int status = 0;
    for (int i = 1; i < argc; ++i) {
        const QString request = QString::fromLocal8Bit(argv[i]);
        const QString name = request.section(u':', 0, 0);
        bool numbered = false;
        const int index = request.contains(u':') ? request.section(u':', 1).toInt(&numbered) : -1;
        QWidget* widget = form.findChild<QWidget*>(name);
        if (widget) {
            showPagesOf(widget);
        }
        const QRect rect = widget && (index < 0 || numbered) ? part(widget, index) : QRect();
        if (rect.isEmpty()) {
            std::fprintf(stderr, "control_places: no place for %s\n", argv[i]);
            status = 1;
            continue;
        }
        const QPoint centre = widget->mapTo(&form, rect.center());
        out << request << ' ' << centre.x() << ' ' << centre.y() << '\n';
    }
    return status;
}
