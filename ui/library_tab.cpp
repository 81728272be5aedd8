/*
 * Lays out the tab that lists the library's projects, with a name entry, buttons for acting on
 * them and a three-line summary. The tab keeps only the names it displays; the caller fills the
 * list, sets the texts and reads the input back through the getters. User actions leave as
 * signals, while the methods that change the list block its signals, so filling it is not mistaken
 * for a click. A project is known by its row in the list, with -1 for no selection.
 */
#include "ui/library_tab.h"

#include "flows/window_texts.h"
#include "ui/widgets.h"

#include <QAction>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

namespace kvz {

LibraryTab::LibraryTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabSheet4"));

    counter = makeLabel(QStringLiteral("StaticText49"), QStringLiteral("0 / 50"), this);
    counter->setAccessibleDescription(QString::fromUtf8(library_text::CounterName));
    // Measured for the widest expected text, so the counter keeps its width as the count grows.
    counter->setMinimumWidth(counter->fontMetrics().horizontalAdvance(QStringLiteral("50 / 50")));
    // Room for a name of 15 letters of a common width beside the vertical scroll bar that many
    // projects bring; a wider name scrolls sideways.
    const int nameWidth = fontMetrics().horizontalAdvance(QString(NameLength, u'Д'));
    // The frame is counted twice, for the left and right edges. If a letter took 10 pixels, 15 of
    // them with a 1-pixel frame and a 16-pixel scroll bar would give 150 + 2 + 16 + 8 = 176.
    const int listFrame = 2 * style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    projects = new SizedList(
        QStringLiteral("ListBox5"),
        QSize(nameWidth + listFrame + scrollBar + 8, fontMetrics().lineSpacing() * 8), this);
    projects->setSelectionMode(QAbstractItemView::SingleSelection);
    // Rows must stay in the order they were appended, since the signals and appendProject identify
    // projects by row.
    projects->setSortingEnabled(false);
    projects->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    projects->setAccessibleName(QString::fromUtf8(library_text::ProjectsName));

    name = new QLineEdit(this);
    name->setObjectName(QStringLiteral("Edit23"));
    name->setMaxLength(NameLength);
    name->setAccessibleName(QString::fromUtf8(library_text::NameName));
    commander = new QCheckBox(QString::fromUtf8(library_text::Commander), this);
    commander->setObjectName(QStringLiteral("CheckBox1"));
    // Puts the box to the right of its text.
    commander->setLayoutDirection(Qt::RightToLeft);
    commander->setFocusPolicy(Qt::ClickFocus);
    QFont bold = commander->font();
    bold.setBold(true);
    commander->setFont(bold);

    QPushButton* rename =
        makeButton(QStringLiteral("BitBtn1"), QString::fromUtf8(library_text::Rename), this);
    QPushButton* add =
        makeButton(QStringLiteral("BitBtn2"), QString::fromUtf8(library_text::Add), this);
    QPushButton* replace =
        makeButton(QStringLiteral("Button7"), QString::fromUtf8(library_text::Replace), this);
    QPushButton* load =
        makeButton(QStringLiteral("BitBtn4"), QString::fromUtf8(library_text::Load), this);
    QPushButton* remove =
        makeButton(QStringLiteral("BitBtn3"), QString::fromUtf8(library_text::Delete), this);
    // Tab passes over this button, so moving through the tab by keyboard does not bring the focus
    // to deletion.
    remove->setFocusPolicy(Qt::ClickFocus);

    auto* frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Bevel12"));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* summary = new QVBoxLayout(frame);
    summary->setContentsMargins(6, 3, 6, 3);
    summary->setSpacing(0);
    summaryLines[0] =
        makeLabel(QStringLiteral("StaticText46"), QString::fromUtf8(library_text::HullLine), frame);
    summaryLines[1] =
        makeLabel(QStringLiteral("StaticText47"), QString::fromUtf8(library_text::KbLine), frame);
    summaryLines[2] = makeLabel(QStringLiteral("StaticText48"),
                                QString::fromUtf8(library_text::CommanderLine), frame);
    // Top to bottom in the order setSummary takes its texts.
    for (QLabel* line : summaryLines) {
        summary->addWidget(line);
    }

    auto* left = new QGridLayout;
    left->setSpacing(2);
    left->addWidget(makeLabel(QStringLiteral("StaticText44"),
                              QString::fromUtf8(library_text::ProjectsCaption), this),
                    0, 0);
    left->addWidget(counter, 0, 1, Qt::AlignRight);
    left->addWidget(projects, 1, 0, 1, 2);

    auto* right = new QGridLayout;
    right->setHorizontalSpacing(6);
    right->setVerticalSpacing(3);
    right->addWidget(makeLabel(QStringLiteral("StaticText45"),
                               QString::fromUtf8(library_text::NameCaption), this),
                     0, 0);
    right->addWidget(name, 1, 0);
    right->addWidget(rename, 1, 1);
    right->addWidget(add, 2, 0);
    right->addWidget(commander, 2, 1);
    right->addWidget(replace, 3, 0, 1, 2);
    right->addWidget(frame, 4, 0, 1, 2);
    right->addWidget(load, 5, 0);
    right->addWidget(remove, 5, 1);
    // The empty row 6 takes the spare height and keeps the controls together at the top.
    right->setRowStretch(6, 1);

    auto* columns = new QHBoxLayout(this);
    columns->setContentsMargins(4, 2, 4, 4);
    columns->setSpacing(8);
    columns->addLayout(left, 0);
    columns->addLayout(right, 1);

    // The setters change the list quietly, so a selection change here is the user's, by mouse or
    // keyboard.
    connect(projects, &QListWidget::itemSelectionChanged, this, [this] {
        // The signal also comes when the selection is emptied; the row is then -1 and nothing is
        // sent.
        if (const int row = selectedRow(); row >= 0) {
            Q_EMIT projectClicked(row);
        }
    });
    projects->setContextMenuPolicy(Qt::CustomContextMenu);
    openMenuOnShiftF10(projects);
    connect(projects, &QWidget::customContextMenuRequested, this, &LibraryTab::showListMenu);
    // The filter sees the list's key events before the list does, which lets eventFilter take the
    // copy keys.
    projects->installEventFilter(this);
    connect(add, &QPushButton::clicked, this, &LibraryTab::addClicked);
    connect(replace, &QPushButton::clicked, this, &LibraryTab::replaceClicked);
    connect(rename, &QPushButton::clicked, this, &LibraryTab::renameClicked);
    connect(remove, &QPushButton::clicked, this, &LibraryTab::deleteClicked);
    connect(load, &QPushButton::clicked, this, &LibraryTab::loadClicked);

    // A right click selects the project under the pointer before the menu opens.
    compareWithCurrent = new QAction(QString::fromUtf8(library_text::CompareWithCurrent), projects);
    // Made once and owned by the list, so it outlives the menus that showListMenu builds and its
    // enabled state carries over from one to the next.
    compareWithCurrent->setObjectName(QStringLiteral("CompareWithCurrent"));
    // Offered for a selected project only; the setters select quietly, so the selection model,
    // not the list, says when this changes.
    compareWithCurrent->setEnabled(false);
    // Blocking the list's signals does not silence its selection model, which is a separate
    // object, so a row chosen through selectRow still enables the action.
    connect(projects->selectionModel(), &QItemSelectionModel::selectionChanged, compareWithCurrent,
            [this] { compareWithCurrent->setEnabled(selectedRow() >= 0); });
    connect(compareWithCurrent, &QAction::triggered, this, [this] {
        if (const int row = selectedRow(); row >= 0) {
            Q_EMIT compareClicked(row);
        }
    });
}

// The menu is built for each opening and destroyed on return, as exec waits until it closes.
// addAction does not take ownership of compareWithCurrent, so that action survives the menu.
void LibraryTab::showListMenu(const QPoint& at) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ListBox5Menu"));
    QAction* copy = menu.addAction(QString::fromUtf8(library_text::CopyCode));
    copy->setObjectName(QStringLiteral("CopyCode"));
    // Shows the keys in the menu. This action exists only while the menu is open, so at other
    // times eventFilter handles them.
    copy->setShortcut(CopyCodeKeys);
    copy->setEnabled(selectedRow() >= 0);
    connect(copy, &QAction::triggered, this, &LibraryTab::copyCodeClicked);
    menu.addAction(compareWithCurrent);
    // The position of a scroll area's menu request is relative to its viewport, not to the list's
    // outer frame.
    menu.exec(projects->viewport()->mapToGlobal(at));
}

bool LibraryTab::eventFilter(QObject* watched, QEvent* event) {
    // Qt offers a key as ShortcutOverride first and, once that is accepted, delivers it as
    // KeyPress. Both are claimed, but only KeyPress emits, so one press does not copy twice. The
    // key test stands before the cast because only these event types are known to be QKeyEvent.
    // With no project selected the keys pass on to the window.
    const bool key = event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress;
    if (watched == projects && key && selectedRow() >= 0 &&
        static_cast<QKeyEvent*>(event)->keyCombination() == CopyCodeKeys) {
        // Claiming the override keeps the window's own "Копировать код проекта" out of it.
        event->accept();
        if (event->type() == QEvent::KeyPress) {
            Q_EMIT copyCodeClicked();
        }
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Returns the new project's row: 0 for the first one in an empty list.
int LibraryTab::appendProject(const QString& projectName) {
    const QSignalBlocker quiet(projects);
    projects->addItem(projectName);
    return projects->count() - 1;
}

void LibraryTab::clearProjects() {
    const QSignalBlocker quiet(projects);
    projects->clear();
}

int LibraryTab::projectCount() const {
    return projects->count();
}

QString LibraryTab::projectName(int row) const {
    // item() gives null for a row outside the list, so -1 from selectedRow can be passed here and
    // yields an empty name.
    const QListWidgetItem* item = projects->item(row);
    return item ? item->text() : QString();
}

// Reads the selection, not the current row: clearSelection in selectRow leaves the current item in
// place, so currentRow could still name a project that is no longer selected.
int LibraryTab::selectedRow() const {
    const QList<QListWidgetItem*> selected = projects->selectedItems();
    return selected.isEmpty() ? -1 : projects->row(selected.front());
}

// A negative row clears the selection. Either way projectClicked is not sent, as the blocker lasts
// until the method returns.
void LibraryTab::selectRow(int row) {
    const QSignalBlocker quiet(projects);
    if (row < 0) {
        projects->clearSelection();
        return;
    }
    projects->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
}

QString LibraryTab::nameText() const {
    return name->text();
}

// Text longer than NameLength is cut by the entry's limit.
void LibraryTab::setNameText(const QString& text) {
    name->setText(text);
}

// Ticking the box sends no signal from the tab, so the caller reads the state here when it needs
// it.
bool LibraryTab::withCommander() const {
    return commander->isChecked();
}

// Each text replaces the whole label, including the wording set in the constructor, so complete
// lines are expected.
void LibraryTab::setSummary(const QString& hull, const QString& kb, const QString& line3) {
    summaryLines[0]->setText(hull);
    summaryLines[1]->setText(kb);
    summaryLines[2]->setText(line3);
}

// Appending or clearing projects does not touch the counter; the caller sets it after changing the
// list.
void LibraryTab::setCounterText(const QString& text) {
    counter->setText(text);
}

} // namespace kvz
