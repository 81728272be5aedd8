#include "ui/main_window.h"

#include "ui/compartment_lists.h"
#include "ui/component_tree_view.h"
#include "ui/info_panel.h"
#include "ui/library_tab.h"
#include "ui/selection_column.h"
#include "ui/ship_panel.h"
#include "ui/widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace kvz {

TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint),
      messageBoxes(this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Кварзон"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("central"));
    setCentralWidget(central);

    selection = new SelectionColumn(central);
    ship = new ShipPanel(central);
    compartments = new CompartmentLists;
    library = new LibraryTab;
    projectPages = new QTabWidget(central);
    projectPages->setObjectName(QStringLiteral("PageControl2"));
    projectPages->setTabPosition(QTabWidget::West);
    // Every tab shows its whole caption; no scroll arrows.
    projectPages->setUsesScrollButtons(false);
    projectPages->addTab(compartments, QStringLiteral("Текущ. проект  "));
    projectPages->addTab(library, QStringLiteral("Все  проекты"));
    projectPages->setCurrentIndex(0);
    tree = new ComponentTreeView(central);
    tree->setMinimumSize(230, 201);
    info = new InfoPanel(central);

    auto* upper = new QGridLayout;
    upper->setHorizontalSpacing(6);
    upper->setVerticalSpacing(4);
    upper->addWidget(selection, 0, 0, 3, 1, Qt::AlignTop);
    upper->addWidget(projectPages, 0, 1, 1, 2);
    upper->addWidget(makeLine(Qt::Horizontal, central), 1, 1, 1, 2);
    upper->addWidget(makeLine(Qt::Vertical, central), 2, 1);
    upper->addWidget(ship->summary(), 2, 2, Qt::AlignTop);
    upper->setColumnStretch(2, 1);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(6);
    lower->addWidget(tree);
    lower->addWidget(info, 1);

    auto* page = new QVBoxLayout(central);
    page->setContentsMargins(5, 0, 5, 4);
    page->setSpacing(4);
    page->addWidget(makeLine(Qt::Horizontal, central, QFrame::Raised));
    page->addLayout(upper);
    page->addWidget(makeLine(Qt::Horizontal, central));
    page->addWidget(ship->speeds());
    page->addWidget(makeLine(Qt::Horizontal, central, QFrame::Raised));
    page->addLayout(lower);

    buildMenu();
    // The window takes the size of its content in the design state and keeps it; the value
    // controls leave room for the widest values, so nothing is cut off later.
    ensurePolished();
    setFixedSize(sizeHint());
}

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = bar->addMenu(QStringLiteral("Файл"));
    file->setObjectName(QStringLiteral("N6"));
    struct Item {
        const char* name;
        const char* caption;
        void (TForm1::*signal)();
        QKeyCombination shortcut = {};
    };
    const Item items[] = {
        {"N4", "Сохранить проекты", &TForm1::saveProjectsRequested},
        {"N5", "Загрузить проекты", &TForm1::loadProjectsRequested},
        {"N2", "Выгрузить текущий", &TForm1::exportRequested},
        {"N7", "Копировать код проекта", &TForm1::copyCodeRequested,
         Qt::CTRL | Qt::SHIFT | Qt::Key_C},
        {"N8", "Вставить код проекта", &TForm1::pasteCodeRequested,
         Qt::CTRL | Qt::SHIFT | Qt::Key_V},
        {"N1", "Автор", &TForm1::authorRequested},
    };
    for (const Item& item : items) {
        QAction* action = file->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        if (item.shortcut != QKeyCombination()) {
            action->setShortcut(item.shortcut);
        }
        connect(action, &QAction::triggered, this, item.signal);
    }

    QMenu* edit = bar->addMenu(QStringLiteral("Правка"));
    edit->setObjectName(QStringLiteral("editMenu"));
    undoItem = edit->addAction(QStringLiteral("Отменить"));
    undoItem->setObjectName(QStringLiteral("undoAction"));
    undoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoItem = edit->addAction(QStringLiteral("Повторить"));
    redoItem->setObjectName(QStringLiteral("redoAction"));
    redoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    for (QAction* item : {undoItem, redoItem}) {
        item->setEnabled(false);
    }
    connect(undoItem, &QAction::triggered, this, &TForm1::undoRequested);
    connect(redoItem, &QAction::triggered, this, &TForm1::redoRequested);

    QMenu* compare = bar->addMenu(QStringLiteral("Сравнение"));
    compare->setObjectName(QStringLiteral("compareMenu"));
    QAction* open = compare->addAction(QStringLiteral("Сравнить проекты…"));
    open->setObjectName(QStringLiteral("compareAction"));
    connect(open, &QAction::triggered, this, &TForm1::compareRequested);
    QAction* chart = compare->addAction(QStringLiteral("График скорости и расхода…"));
    chart->setObjectName(QStringLiteral("chartAction"));
    connect(chart, &QAction::triggered, this, &TForm1::chartRequested);
}

void TForm1::setCloseHandler(std::function<bool()> handler) {
    closeHandler = std::move(handler);
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (closeHandler && !closeHandler()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace kvz
