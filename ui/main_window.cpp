/*
 * Builds the program's single window: a scrolling page holding the regions, the menu bar above it,
 * and the keyboard order across both. The constructor creates the regions first, lays them out,
 * then builds the menus and the tab chain, and measures the result last, because each of these
 * steps relies on the one before. User actions leave as signals; apart from closing, moving the
 * focus and the link from the tree to the info panel, nothing is acted on here. Closing goes
 * through closeEvent, where an installed handler can keep the window open.
 */
#include "ui/main_window.h"

#include "flows/window_texts.h"
#include "ui/compartment_lists.h"
#include "ui/component_tree_view.h"
#include "ui/info_panel.h"
#include "ui/library_tab.h"
#include "ui/selection_column.h"
#include "ui/ship_panel.h"
#include "ui/widgets.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QMenuBar>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <utility>

namespace kvz {

// CustomizeWindowHint switches off the default title bar, so each part of it that is wanted has to
// be named here; dropping a hint drops its button.
TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      messageBoxes(this) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QString::fromUtf8(project_text::WindowTitle));

    // On a screen smaller than the content the window shrinks below it and the content scrolls;
    // whatever takes the keyboard focus is scrolled into sight.
    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("centralScroll"));
    scroller->setFrameShape(QFrame::NoFrame);
    // The page follows the viewport when the window grows, but not below the minimum size given to
    // it further down; past that point the scroll bars appear.
    scroller->setWidgetResizable(true);
    auto* central = new QWidget(scroller);
    central->setObjectName(QStringLiteral("central"));
    scroller->setWidget(central);
    setCentralWidget(scroller);
    // The signal covers the whole application, so focus moving in another window arrives here too,
    // and the ancestor test drops it. A null widget means that the focus left the program. Passing
    // the scroller as context ends the connection with it.
    connect(qApp, &QApplication::focusChanged, scroller, [scroller](QWidget*, QWidget* now) {
        if (now != nullptr && scroller->widget()->isAncestorOf(now)) {
            scroller->ensureWidgetVisible(now, 8, 8);
        }
    });

    selection = new SelectionColumn(central);
    ship = new ShipPanel(central);
    // These two are created without a parent; addTab below hands them to the tab widget, which
    // then owns them.
    compartments = new CompartmentLists;
    library = new LibraryTab;
    projectPages = new QTabWidget(central);
    projectPages->setObjectName(QStringLiteral("PageControl2"));
    projectPages->setTabPosition(QTabWidget::West);
    // Every tab shows its whole caption; no scroll arrows.
    projectPages->setUsesScrollButtons(false);
    switchTabsWithUpDown(projectPages);
    projectPages->addTab(compartments, QString::fromUtf8(project_text::CurrentTab));
    projectPages->addTab(library, QString::fromUtf8(project_text::LibraryTab));
    projectPages->setCurrentIndex(0);
    tree = new ComponentTreeView(central);
    tree->setMinimumSize(230, 201);
    info = new InfoPanel(central);

    auto* upper = new QGridLayout;
    upper->setHorizontalSpacing(6);
    upper->setVerticalSpacing(4);
    // The selection column spans all three rows at the left. To its right come the tabs, a rule,
    // and then the ship's summary behind a vertical rule. With the stretch on row 0 and column 2,
    // spare room goes to the tabs.
    upper->addWidget(selection, 0, 0, 3, 1, Qt::AlignTop);
    upper->addWidget(projectPages, 0, 1, 1, 2);
    upper->addWidget(makeLine(Qt::Horizontal, central), 1, 1, 1, 2);
    upper->addWidget(makeLine(Qt::Vertical, central), 2, 1);
    upper->addWidget(ship->summary(), 2, 2, Qt::AlignTop);
    upper->setColumnStretch(2, 1);
    upper->setRowStretch(0, 1);

    auto* lower = new QHBoxLayout;
    lower->setSpacing(6);
    // Stretch factors 1 and 2: of 900 free pixels the tree gets about 300 and the info panel 600,
    // as far as their minimum sizes allow.
    lower->addWidget(tree, 1);
    lower->addWidget(info, 2);

    auto* page = new QVBoxLayout(central);
    page->setContentsMargins(5, 0, 5, 4);
    page->setSpacing(4);
    page->addWidget(makeLine(Qt::Horizontal, central, QFrame::Raised));
    // Height the window gains is shared by the compartment lists above and the tree and the info
    // panel below; the speed tables between them keep theirs.
    ship->speeds()->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    page->addLayout(upper);
    page->addWidget(makeLine(Qt::Horizontal, central));
    page->addWidget(ship->speeds());
    page->addWidget(makeLine(Qt::Horizontal, central, QFrame::Raised));
    page->addLayout(lower);

    // Needs the tree, to which the find action is connected, and has to run before the menu bar's
    // height is read for contentSize.
    buildMenu();
    connect(tree, &ComponentTreeView::enterPressed, info, &InfoPanel::triggerAdd);
    // Runs after the layouts have placed everything, because the lookup by name finds only widgets
    // that already belong to this window.
    setTabOrder();
    // The window opens at the size of its content in the design state (the value controls leave
    // room for the widest values, so nothing is cut off later) where the screen has the room; it
    // can be made smaller, down to a laptop screen's half, and then scrolls.
    ensurePolished();
    // The content itself is never squeezed: below its size the scroll bars take over.
    central->setMinimumSize(central->sizeHint());
    // The page plus the menu bar above it: a page of 1000 by 700 with a menu bar of 22 gives 1000
    // by 722. sizeFor starts from this value.
    contentSize = central->sizeHint() + QSize(0, menuBar()->sizeHint().height());
    // boundedTo takes the smaller value for width and height separately, so the minimum never
    // exceeds the content itself.
    setMinimumSize(contentSize.boundedTo(MinimumSize));
    resize(contentSize);
}

// Gives the window size that suits the available room without resizing anything. Where one
// direction has to scroll, the other grows by the scroll bar's thickness so that the bar covers no
// content. With content 1000 by 700, a bar of 16 and room for 1200 by 600, the height does not
// fit, the width becomes 1016, and the result is 1016 by 600. The final bound keeps the result
// within the room.
QSize TForm1::sizeFor(QSize room) const {
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    QSize size = contentSize;
    if (size.height() > room.height()) {
        size.rwidth() += bar;
    }
    if (size.width() > room.width()) {
        size.rheight() += bar;
    }
    return size.boundedTo(room);
}

void TForm1::buildMenu() {
    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MainMenu1"));
    QMenu* file = bar->addMenu(QString::fromUtf8(menu_text::File));
    file->setObjectName(QStringLiteral("N6"));
    // One row per plain command: object name, caption, the window signal to emit and the keys. A
    // new command needs a signal in the class and a row here; the rows' order is the menu's order.
    struct Item {
        const char* name;
        const char* caption;
        void (TForm1::*signal)();
        QKeyCombination shortcut;
    };
    // Ctrl+Shift+C is also LibraryTab::CopyCodeKeys. The two have to change together, or the
    // project list and the menu would answer to different keys.
    const Item items[] = {
        {"N4", menu_text::SaveProjects, &TForm1::saveProjectsRequested, Qt::CTRL | Qt::Key_S},
        {"N5", menu_text::LoadProjects, &TForm1::loadProjectsRequested, Qt::CTRL | Qt::Key_O},
        {"N2", menu_text::Export, &TForm1::exportRequested, Qt::CTRL | Qt::Key_E},
        {"N7", menu_text::CopyCode, &TForm1::copyCodeRequested, Qt::CTRL | Qt::SHIFT | Qt::Key_C},
        {"N8", menu_text::PasteCode, &TForm1::pasteCodeRequested, Qt::CTRL | Qt::SHIFT | Qt::Key_V},
        {"N1", menu_text::Author, &TForm1::authorRequested, QKeyCombination(Qt::Key_F1)},
    };
    for (const Item& item : items) {
        QAction* action = file->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        action->setShortcut(item.shortcut);
        // Signal connected to signal: the window passes the command on, and the action's checked
        // flag is dropped because the target takes no argument.
        connect(action, &QAction::triggered, this, item.signal);
    }
    file->addSeparator();
    // Closing the window this way runs the same exit (the library's write) as its close button.
    QAction* quit = file->addAction(QString::fromUtf8(menu_text::Quit));
    quit->setObjectName(QStringLiteral("quitAction"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, &QWidget::close);

    QMenu* edit = bar->addMenu(QString::fromUtf8(menu_text::Edit));
    edit->setObjectName(QStringLiteral("editMenu"));
    undoItem = edit->addAction(QString::fromUtf8(menu_text::Undo));
    undoItem->setObjectName(QStringLiteral("undoAction"));
    undoItem->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redoItem = edit->addAction(QString::fromUtf8(menu_text::Redo));
    redoItem->setObjectName(QStringLiteral("redoAction"));
    // The first sequence is the primary one, which the menu shows; the second works as an
    // alternative.
    redoItem->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Nothing can be undone at the start. Whoever drives the window enables the items through
    // undoAction and redoAction.
    for (QAction* item : {undoItem, redoItem}) {
        item->setEnabled(false);
    }
    connect(undoItem, &QAction::triggered, this, &TForm1::undoRequested);
    connect(redoItem, &QAction::triggered, this, &TForm1::redoRequested);

    QMenu* compare = bar->addMenu(QString::fromUtf8(menu_text::Compare));
    compare->setObjectName(QStringLiteral("compareMenu"));
    QAction* open = compare->addAction(QString::fromUtf8(menu_text::CompareProjects));
    open->setObjectName(QStringLiteral("compareAction"));
    connect(open, &QAction::triggered, this, &TForm1::compareRequested);
    QAction* chart = compare->addAction(QString::fromUtf8(menu_text::Chart));
    chart->setObjectName(QStringLiteral("chartAction"));
    connect(chart, &QAction::triggered, this, &TForm1::chartRequested);
    QMenu* tools = bar->addMenu(QString::fromUtf8(menu_text::Tools));
    tools->setObjectName(QStringLiteral("toolsMenu"));
    QAction* autofit = tools->addAction(QString::fromUtf8(menu_text::Autofit));
    autofit->setObjectName(QStringLiteral("autofitAction"));
    autofit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F5));
    connect(autofit, &QAction::triggered, this, &TForm1::autofitRequested);
    // Not in a menu: the search field is in plain sight above the tree.
    auto* find = new QAction(QString::fromUtf8(menu_text::FindComponent), this);
    find->setObjectName(QStringLiteral("findAction"));
    find->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    // A shortcut works only for an action that belongs to some widget; adding it to the window
    // itself makes Ctrl+F work without a menu item.
    addAction(find);
    connect(find, &QAction::triggered, tree, &ComponentTreeView::focusSearch);
    buildViewMenu();
}

// The group makes the items exclusive, so ticking one clears the others. Each action carries its
// scheme as an integer, which showColourScheme later compares.
void TForm1::buildViewMenu() {
    QMenu* view = menuBar()->addMenu(QString::fromUtf8(menu_text::View));
    view->setObjectName(QStringLiteral("viewMenu"));
    auto* group = new QActionGroup(view);
    struct Item {
        const char* name;
        const char* caption;
        ColourScheme scheme;
    };
    static constexpr Item items[] = {
        {"schemeDesktop", menu_text::SchemeDesktop, ColourScheme::Desktop},
        {"schemeLight", menu_text::SchemeLight, ColourScheme::Light},
        {"schemeDark", menu_text::SchemeDark, ColourScheme::Dark},
    };
    for (const Item& item : items) {
        QAction* action = view->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromLatin1(item.name));
        action->setCheckable(true);
        action->setData(static_cast<int>(item.scheme));
        group->addAction(action);
        schemeItems.append(action);
        const ColourScheme scheme = item.scheme;
        // Listens to triggered and not to toggled: setChecked emits only the latter, so ticking an
        // item from code reports no choice.
        connect(action, &QAction::triggered, this,
                [this, scheme] { Q_EMIT colourSchemeChosen(scheme); });
    }
    // Ticks the first row, Desktop, until showColourScheme says otherwise; reordering the rows
    // would change this initial tick.
    schemeItems.front()->setChecked(true);
}

void TForm1::showColourScheme(ColourScheme scheme) {
    // Only the matching item is touched, and the group clears the former tick. A value with no
    // item leaves the menu as it was.
    for (QAction* item : schemeItems) {
        if (item->data().toInt() == static_cast<int>(scheme)) {
            item->setChecked(true);
        }
    }
}

void TForm1::setTabOrder() {
    // Reading order: the selection column, the project tabs with the four lists (left to right,
    // top to bottom) and the library, the settings and the speed table, then the browser.
    static constexpr const char* chain[] = {
        "ComboBox1",    "UpDown2",      "Button6",    "ComboBox2",  "UpDown3",   "Button5",
        "PageControl2", "ListBox1",     "ListBox2",   "ListBox3",   "ListBox4",  "ListBox5",
        "Edit23",       "BitBtn1",      "BitBtn2",    "Button7",    "BitBtn4",   "ScrollBar2",
        "ScrollBar3",   "PageControl1", "ScrollBar1", "treeSearch", "TreeView1", "Edit2",
        "Button3",      "Button4",      "UpDown1",    "Button1",    "Button2",
    };
    QWidget* previous = nullptr;
    for (const char* name : chain) {
        // The strings must equal the object names the widgets were given. A renamed widget is
        // skipped without notice and falls out of the chain.
        auto* next = findChild<QWidget*>(QString::fromLatin1(name));
        if (next == nullptr) {
            continue;
        }
        if (previous != nullptr) {
            // Qualified because this method hides the static one of QWidget. A missing name leaves
            // no gap: without Button6, UpDown2 is linked straight to ComboBox2.
            QWidget::setTabOrder(previous, next);
        }
        previous = next;
    }
}

void TForm1::setCloseHandler(std::function<bool()> handler) {
    closeHandler = std::move(handler);
}

void TForm1::closeEvent(QCloseEvent* event) {
    // Runs on each attempt to close, so a handler that answered false is asked again next time.
    // Without a handler the window simply closes.
    if (closeHandler && !closeHandler()) {
        event->ignore();
        return;
    }
    event->accept();
}

} // namespace kvz
