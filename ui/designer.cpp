/*
 * Connects the window's widgets to the flow functions that work on the session, and writes the
 * session back into the widgets. Most signals wired in connectRegions take one path: takeInput
 * copies what the widgets hold into the session, a flow changes it, and refresh redraws the window
 * from it. act runs a flow outside the undo history, while step gives run_step a label for it.
 * previewSource, kept between redraws, tells showPreview which component to try against the
 * design, and the refreshing flag stops a redraw from starting another through previewFrom.
 */
#include "ui/designer.h"

#include "flows/autofit.h"
#include "flows/browser.h"
#include "flows/component_tree.h"
#include "flows/design_code_flow.h"
#include "flows/editing.h"
#include "flows/history.h"
#include "flows/library_tab.h"
#include "flows/preview.h"
#include "flows/redraw.h"
#include "model/panel_text.h"
#include "ui/about_window.h"
#include "ui/autofit_dialog.h"
#include "ui/cargo_chart.h"
#include "ui/compare_window.h"
#include "ui/compartment_lists.h"
#include "ui/component_tree_view.h"
#include "ui/info_panel.h"
#include "ui/library_tab.h"
#include "ui/main_window.h"
#include "ui/selection_column.h"
#include "ui/ship_panel.h"
#include "ui/window_settings.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>

namespace kvz {

namespace {

// The length is passed along because a string_view need not end in a null character.
QString qstr(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The panel texts the ship panel draws: the selection column shows its own two, the bars show
// the two settings, and the two cargo labels follow the dragged thumb from the sliders' view.
bool drawn_by_ship_panel(PanelControl control) {
    const PanelRedraw redraw = panel_redraw(control);
    return redraw != PanelRedraw::Selection && redraw != PanelRedraw::Setting &&
           control != PanelControl::StaticText38 && control != PanelControl::StaticText39;
}

// Puts the code a copy flow made on the clipboard; a flow that made none has said why.
template <class Copy> void copy_to_clipboard(Copy&& copy) {
    std::string code;
    // On false the clipboard keeps what it held before.
    if (copy(code)) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(code));
    }
}

// The row a list points at, or "" when it points at none.
std::string selected_text(const ListView& list) {
    // Tested as an int before the cast: -1, for no selection, would turn into a huge index as a
    // size_t.
    const bool has = list.selected >= 0 && list.selected < static_cast<int>(list.rows.size());
    return has ? list.rows[static_cast<std::size_t>(list.selected)] : std::string();
}

ShipPanel::Tint tint_of(Tendency tendency) {
    switch (tendency) {
    case Tendency::Better:
        return ShipPanel::Tint::Better;
    case Tendency::Worse:
        return ShipPanel::Tint::Worse;
    default:
        return ShipPanel::Tint::Neutral;
    }
}

} // namespace

void WindowDialogs::message(std::string_view text, std::string_view caption) {
    window.messages().inform(qstr(text), qstr(caption));
}

bool WindowDialogs::confirm(std::string_view text, std::string_view caption,
                            DefaultButton default_button) {
    return window.messages().ask(qstr(text), qstr(caption),
                                 default_button == DefaultButton::Ok
                                     ? MessageBoxes::Answer::Ok
                                     : MessageBoxes::Answer::Cancel);
}

// Remembers one folder for each pairing of direction and extension: saving with the extension
// "kvz" uses the key "save-kvz", opening uses "open-kvz". The folder in the request serves as the
// fallback, or as the start folder when there are no settings. A cancelled dialog gives nullopt.
std::optional<std::string> DialogFileChooser::choose(const FileRequest& request) {
    const QString key = QString::fromLatin1(request.save ? "save-" : "open-") +
                        QString::fromUtf8(request.extension);
    QString directory = QString::fromStdString(request.directory);
    if (settings != nullptr) {
        directory = settings->lastFolder(key, directory);
    }
    QFileDialog dialog(&window, QString::fromUtf8(request.title), directory,
                       qt_filter(request.filter));
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dialog.setDefaultSuffix(QString::fromUtf8(request.extension));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    // Done after the dialog was accepted, so a cancelled one leaves the remembered folder alone.
    if (settings != nullptr) {
        settings->setLastFolder(key, QFileInfo(dialog.selectedFiles().constFirst()).absolutePath());
    }
    // The path leaves here as bytes in the file system's encoding, not as UTF-8 by rule; code that
    // needs a QString again has to use QFile::decodeName, as the chart saving below does.
    return QFile::encodeName(dialog.selectedFiles().constFirst()).toStdString();
}

// The result has to fit in one char, so a separator that is longer than one unit or outside ASCII
// falls back to a comma. "." gives '.', while the Arabic separator U+066B is not below 0x80 and
// gives ','.
char decimal_point_of(const QLocale& locale) {
    const QString point = locale.decimalPoint();
    if (point.size() == 1 && point.front().unicode() < 0x80) {
        return static_cast<char>(point.front().unicode());
    }
    return ',';
}

char locale_decimal_point() {
    return decimal_point_of(QLocale::system());
}

// Rewrites a "name|pattern" filter in Qt's form: in "Projects|*.kvz" the bar is at 8, so the
// result is "Projects (*.kvz)". Text without a bar is returned unchanged, and only the first bar
// splits.
QString qt_filter(const char* filter) {
    const QString text = QString::fromUtf8(filter);
    const qsizetype bar = text.indexOf(u'|');
    if (bar < 0) {
        return text;
    }
    return text.left(bar) + QStringLiteral(" (") + text.mid(bar + 1) + u')';
}

// session_ is handed *model and dialogs, so both have to be constructed before it. The session is
// filled and drawn later, by start.
Designer::Designer(TForm1& window_, TForm3& about_, char decimal_point)
    : window(window_), about(about_), model(std::make_unique<Model>()), dialogs(window_),
      session_(*model, dialogs, decimal_point), dialogChooser(window_), chooser(&dialogChooser) {
    connectRegions();
    window.setCloseHandler([this] { return close(); });
}

// The handler set in the constructor captures this, and the window can outlive the designer, so it
// is taken away before the object goes.
Designer::~Designer() {
    window.setCloseHandler({});
}

// The slots read chooser when they run, so a change here also holds for connections already made.
// The pointer is stored as given and has to stay valid while in use; null goes back to the
// built-in dialog.
void Designer::setFileChooser(FileChooser* fileChooser) {
    chooser = fileChooser != nullptr ? fileChooser : &dialogChooser;
}

// The redraw happens on failure too, so the window shows whatever state FormCreate left in the
// session.
bool Designer::start() {
    const bool started = FormCreate(session_);
    refresh();
    return started;
}

// Returns whether the window may close. The question comes up only when FormClose returns false,
// and its default is Cancel, so a hasty Enter does not throw away unsaved projects.
bool Designer::close() {
    takeInput();
    if (FormClose(session_)) {
        return true;
    }
    return dialogs.confirm("Проекты не записаны в файл \"default.kvz\".\n"
                           "Закрыть программу без записи?",
                           CaptionAttention, DefaultButton::Cancel);
}

// takeInput has to come first: the flow reads rows and typed text from the session, and refresh
// would otherwise overwrite the fields with older values. previewSource stays as it was unless the
// flow sets it.
template <class Flow> void Designer::act(Flow&& flow) {
    takeInput();
    flow();
    refresh();
}

// The label comes as a callable because labels may name the selected row or the typed project
// name, which are current only after takeInput. It is evaluated before run_step starts, so it
// still sees the text of a row the flow is about to remove. When run_step returns true the preview
// is dropped, as its source row may no longer hold the same component.
template <class Label, class Flow> void Designer::step(Label&& label, Flow&& flow) {
    takeInput();
    if (run_step(session_, label(), std::forward<Flow>(flow))) {
        previewSource = NoPreview;
    }
    refresh();
}

void Designer::stepBack(bool undoing) {
    // A text field with the focus keeps its own undo.
    if (auto* field = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        field != nullptr && !field->isReadOnly()) {
        undoing ? field->undo() : field->redo();
        return;
    }
    // Comes after the focus check, so undoing inside a text field leaves the session and its
    // history alone.
    takeInput();
    if (undoing ? undo(session_) : redo(session_)) {
        previewSource = NoPreview;
    }
    refresh();
}

// Source 0 stands for the component in the browser, and a compartment number for the selected row
// of that list.
void Designer::previewFrom(int source) {
    // Writing the widgets during refresh can emit the very signals that lead here. Going on would
    // copy half-updated widgets back into the session and start a redraw inside the redraw.
    if (refreshing) {
        return;
    }
    takeInput();
    previewSource = source;
    refresh();
}

// Flows that change the design or the library go through step; browsing, dragging, saving,
// exporting and copying go through act. The outer lambdas outlive this call, so they capture
// references to the session and catalogue themselves and no other locals by reference. The inner
// ones may capture everything by reference, since they run before the slot returns.
void Designer::connectRegions() {
    Session& s = session_;
    const Catalogue& catalogue = model->catalogue;

    SelectionColumn* selection = window.selectionColumn();
    connect(selection, &SelectionColumn::raceChosen, this, [this, &s](int race) {
        step([] { return step_label("выбор расы"); }, [&] { ComboBox1Change(s, race); });
    });
    connect(selection, &SelectionColumn::kbStepped, this, [this, &s](ArrowPress press) {
        step([] { return step_label("уровень КБ"); }, [&] { UpDown2MouseDown(s, press); });
    });
    connect(selection, &SelectionColumn::kbMaxClicked, this, [this, &s] {
        step([] { return step_label("уровень КБ"); }, [&] { Button6Click(s); });
    });
    connect(selection, &SelectionColumn::hullClassChosen, this, [this, &s](int hull_class) {
        step([] { return step_label("выбор корпуса"); }, [&] { ComboBox2Change(s, hull_class); });
    });
    connect(selection, &SelectionColumn::hullLevelStepped, this, [this, &s](ArrowPress press) {
        step([] { return step_label("уровень корпуса"); }, [&] { UpDown3MouseDown(s, press); });
    });
    connect(selection, &SelectionColumn::hullLevelMaxClicked, this, [this, &s] {
        step([] { return step_label("уровень корпуса"); }, [&] { Button5Click(s); });
    });

    connect(window.compartmentLists(), &CompartmentLists::doubleClicked, this,
            [this, &s](CompartmentKind compartment) {
                step(
                    [&] {
                        // Compartments count from 1 and the lists from 0, so compartment 1 reads
                        // lists[0].
                        return step_label(
                            "удаление",
                            selected_text(s.lists[static_cast<std::size_t>(compartment - 1)]));
                    },
                    [&] { ListBoxDblClick(s, compartment); });
            });
    connect(window.compartmentLists(), &CompartmentLists::rowSelected, this,
            [this](CompartmentKind compartment, int row) {
                // A negative row means the selection was taken away, which ends the preview.
                previewFrom(row >= 0 ? compartment : NoPreview);
            });

    connect(window.componentTree(), &ComponentTreeView::nodeSelected, this,
            [this, &s, &catalogue](int id) {
                // The browser's new component is previewed in the same redraw.
                act([&] {
                    TreeView1Change(s.browser, catalogue, id);
                    previewSource = 0;
                });
            });
    InfoPanel* info = window.infoPanel();
    connect(info, &InfoPanel::infoClicked, this, [this, &s, &catalogue] {
        act([&] { Button3Click(s.browser, catalogue, s.dialogs); });
    });
    connect(info, &InfoPanel::addClicked, this,
            [this, &s] { step([&] { return add_step_label(s); }, [&] { Button4Click(s); }); });
    // No flow is needed here: takeInput, called by previewFrom, already passes the typed level to
    // the browser.
    connect(info, &InfoPanel::levelEdited, this, [this] { previewFrom(0); });
    connect(info, &InfoPanel::levelStepped, this, [this, &s, &catalogue](ArrowPress press) {
        act([&] {
            UpDown1MouseDown(s.browser, catalogue, press);
            previewSource = 0;
        });
    });
    connect(info, &InfoPanel::maxClicked, this, [this, &s, &catalogue] {
        act([&] {
            Button1Click(s.browser, catalogue);
            previewSource = 0;
        });
    });
    connect(info, &InfoPanel::minClicked, this, [this, &s, &catalogue] {
        act([&] {
            Button2Click(s.browser, catalogue);
            previewSource = 0;
        });
    });

    ShipPanel* ship = window.shipPanel();
    // Positions passed on during a drag bypass the history, while cargoMoved makes a labelled
    // step. Sending both through step would offer the undo history an entry for each position the
    // thumb passes.
    connect(ship, &ShipPanel::cargoDragged, this,
            [this, &s](int position) { act([&] { ScrollBar1Scroll(s, true, position); }); });
    connect(ship, &ShipPanel::cargoMoved, this, [this, &s](int position) {
        step([] { return step_label("груз"); }, [&] { ScrollBar1Scroll(s, false, position); });
    });
    connect(ship, &ShipPanel::speedSettingChanged, this, [this, &s](int setting) {
        step([] { return step_label("настройка скорости"); },
             [&] { ScrollBar2Scroll(s, setting); });
    });
    connect(ship, &ShipPanel::economySettingChanged, this, [this, &s](int setting) {
        step([] { return step_label("настройка экономии"); },
             [&] { ScrollBar3Scroll(s, setting); });
    });

    LibraryTab* library = window.libraryTab();
    connect(library, &LibraryTab::projectClicked, this,
            [this, &s](int row) { act([&] { ListBox5Click(s, row); }); });
    // Makes a label callable for an action on the selected project; the name is looked up when
    // step calls it, not when the signal is connected. The slots below copy this lambda because it
    // is a local, and the action pointers stay valid because they are string literals.
    const auto project = [&s](const char* action) {
        return [&s, action] { return step_label(action, selected_text(s.library.list)); };
    };
    connect(library, &LibraryTab::addClicked, this, [this, &s] {
        // The label takes the typed name, not the selected row, since the project being added has
        // no row yet.
        step([&] { return step_label("сохранение проекта", s.library.name_field); },
             [&] { BitBtn2Click(s); });
    });
    connect(library, &LibraryTab::replaceClicked, this,
            [this, &s, project] { step(project("замена проекта"), [&] { Button7Click(s); }); });
    connect(library, &LibraryTab::renameClicked, this, [this, &s, project] {
        step(project("переименование проекта"), [&] { BitBtn1Click(s); });
    });
    connect(library, &LibraryTab::deleteClicked, this,
            [this, &s, project] { step(project("удаление проекта"), [&] { BitBtn3Click(s); }); });
    connect(library, &LibraryTab::loadClicked, this,
            [this, &s, project] { step(project("загрузка проекта"), [&] { BitBtn4Click(s); }); });

    connect(&window, &TForm1::saveProjectsRequested, this,
            [this, &s] { act([&] { N4Click(s, *chooser); }); });
    connect(&window, &TForm1::loadProjectsRequested, this, [this, &s] {
        step([] { return step_label("загрузка проектов из файла"); },
             [&] { N5Click(s, *chooser); });
    });
    connect(&window, &TForm1::exportRequested, this,
            [this, &s] { act([&] { N2Click(s, *chooser); }); });
    connect(&window, &TForm1::copyCodeRequested, this, [this, &s] {
        act([&] {
            copy_to_clipboard([&](std::string& code) { return copy_design_code(s, code); });
        });
    });
    connect(library, &LibraryTab::copyCodeClicked, this, [this, &s] {
        act([&] {
            copy_to_clipboard([&](std::string& code) {
                return copy_project_code(s, s.library.list.selected, code);
            });
        });
    });
    connect(&window, &TForm1::pasteCodeRequested, this, [this, &s] {
        step([] { return step_label("вставка кода проекта"); },
             [&] { paste_design_code(s, QGuiApplication::clipboard()->text().toStdString()); });
    });
    connect(&window, &TForm1::authorRequested, &about, &TForm3::showAbout);
    connect(&window, &TForm1::undoRequested, this, [this] { stepBack(true); });
    connect(&window, &TForm1::redoRequested, this, [this] { stepBack(false); });
    connect(&window, &TForm1::autofitRequested, this, &Designer::showAutofit);

    connect(library, &LibraryTab::compareClicked, this, [this](int row) {
        takeInput();
        openComparison(row + 1);
    });
    connect(&window, &TForm1::compareRequested, this, [this] {
        takeInput();
        // Choices are library rows shifted by one: row 2 becomes 3, and no selection, -1, becomes
        // 0, the same choice the chart command passes.
        openComparison(session_.library.list.selected + 1);
    });
    connect(&window, &TForm1::chartRequested, this, [this] {
        takeInput();
        openComparison(0);
    });
}

// Call this before the first showAutofit, which hands the settings on only when it builds its
// dialog. Null is allowed and turns remembering off here; the places that use settings test for
// it.
void Designer::setSettings(WindowSettings* remembered) {
    settings = remembered;
    dialogChooser.setSettings(remembered);
    if (settings == nullptr) {
        return;
    }
    if (const std::optional<TravelMode> mode = settings->chartMode()) {
        // Taken over before a comparison is opened, so the first one already starts in the
        // remembered mode.
        compareView.mode = *mode;
    }
}

// Leaves everything as it is when open_comparison refuses. Otherwise the window is built on the
// first call and reused later, so its signals are connected once; the main window is its parent
// and deletes it.
void Designer::openComparison(int choiceB) {
    Session& s = session_;
    if (!open_comparison(s, compareView, choiceB)) {
        return;
    }
    if (compareWindow == nullptr) {
        // The chart and its library's widgets are built only now, never at start-up.
        compareWindow = new CompareWindow(s.decimal_point, &window);
        // A pick changes the comparison only, never the design: the main window stays as it is
        // and the comparison is worked out once.
        connect(compareWindow, &CompareWindow::designsPicked, this, [this, &s](int a, int b) {
            takeInput();
            pick_designs(s, compareView, a, b);
            compareWindow->showView(compareView);
        });
        connect(compareWindow, &CompareWindow::modeChosen, this, [this, &s](int mode) {
            takeInput();
            pick_mode(s, compareView, static_cast<TravelMode>(mode));
            compareWindow->showView(compareView);
            if (settings != nullptr) {
                // Stores the mode as pick_mode left it in the view, not the number the signal
                // carried.
                settings->setChartMode(compareView.mode);
            }
        });
        connect(compareWindow, &CompareWindow::saveChartRequested, this, [this, &s] {
            save_chart(s, *chooser, [this](const std::string& path) {
                return compareWindow->chart()->savePng(QFile::decodeName(path.c_str()));
            });
        });
    }
    compareWindow->showView(compareView);
    compareWindow->show();
    compareWindow->raise();
    compareWindow->activateWindow();
}

// Runs at the end of each refresh, so a closed comparison costs nothing. It needs no catching up
// later, because openComparison fills the view again before showing the window.
void Designer::showComparison() {
    if (compareWindow == nullptr || !compareWindow->isVisible()) {
        return;
    }
    refresh_comparison(session_, compareView);
    compareWindow->showView(compareView);
}

// The dialog gets its own copy of the model, so its work cannot touch the design on screen. The
// copy does not follow later changes in the main window; it is renewed whenever the dialog is
// asked for and after a result is applied.
void Designer::showAutofit() {
    if (!autofit) {
        autofit = new AutofitDialog(session_.decimal_point, &window);
        autofit->setSettings(settings);
        autofit->setApply([this](const std::vector<FitPart>& parts) {
            // The whole design found is one undo step.
            step([] { return step_label("автоподбор"); }, [&] { apply_design(session_, parts); });
            // step has changed the design by now, so the dialog gets a new copy and goes on from
            // the applied parts.
            autofit->setShip(std::make_unique<Model>(*model));
        });
    }
    autofit->setShip(std::make_unique<Model>(*model));
    autofit->show();
    autofit->raise();
}

// Brings in the input that signals do not carry: selected rows, the level text, the project name
// and the commander choice. Race, hull class and slider positions come as signal arguments
// instead. It must not run during a redraw, when some widgets still show the old state.
void Designer::takeInput() {
    Session& s = session_;
    for (CompartmentKind compartment = 1; compartment <= CompartmentCount; ++compartment) {
        s.lists[static_cast<std::size_t>(compartment - 1)].selected =
            window.compartmentLists()->selectedRow(compartment);
    }
    set_level_text(s.browser, window.infoPanel()->levelEntryText().toStdString());
    LibraryTab* library = window.libraryTab();
    s.library.list.selected = library->selectedRow();
    s.library.name_field = library->nameText().toStdString();
    s.library.with_commander = library->withCommander();
}

// Redraws every region whichever flow ran, so a flow need not say what it changed. The flag has to
// cover the whole sequence, because any of these calls may write a widget that signals back.
void Designer::refresh() {
    refreshing = true;
    showSelection();
    showShipPanel();
    showCompartments();
    showBrowser();
    showLibrary();
    showHistory();
    showPreview();
    showComparison();
    refreshing = false;
}

void Designer::showHistory() {
    const History& history = session_.history;
    // The steps' labels carry project names as typed: an "&" there is a character, not the
    // item's access letter.
    const auto label = [](std::string_view text) {
        // A project called "A&B" is passed on as "A&&B", which the menu shows as "A&B".
        return qstr(text).replace(u'&', QStringLiteral("&&"));
    };
    QAction* undoItem = window.undoAction();
    undoItem->setEnabled(history.can_undo());
    undoItem->setText(history.can_undo()
                          ? QStringLiteral("&Отменить: ") + label(history.undo_label())
                          : QStringLiteral("&Отменить"));
    QAction* redoItem = window.redoAction();
    redoItem->setEnabled(history.can_redo());
    redoItem->setText(history.can_redo()
                          ? QStringLiteral("&Повторить: ") + label(history.redo_label())
                          : QStringLiteral("&Повторить"));
}

// First greys out the kinds that cannot be fitted, whether or not a component is being previewed.
// The preview then ends in one of three ways: unchecked shows nothing, a refusal puts its text in
// the info panel, and a component that fits marks the panel values it would change.
void Designer::showPreview() {
    KindBlocks blocked;
    blocked_kinds(session_, blocked);
    QHash<int, QString> reasons;
    for (int id = 0; id < KindPlaces; ++id) {
        const FitCheck reason = blocked[static_cast<std::size_t>(id)];
        // Kinds that fit are left out of the hash, which makes setBlocked return their nodes to
        // normal.
        if (reason != FitCheck::FitOk) {
            reasons.insert(id, QString::fromUtf8(fit_refusal_message(reason)).trimmed());
        }
    }
    window.componentTree()->setBlocked(reasons);

    ShipPanel* ship = window.shipPanel();
    InfoPanel* info = window.infoPanel();
    // Cleared before the early returns below, or the marks and the refusal of the previous preview
    // would stay on screen.
    ship->clearChanges();
    info->setRefusal({});
    const PreviewSource source = previewSource == 0 ? browser_preview_source(session_)
                                                    : list_preview_source(session_, previewSource);
    Preview preview;
    preview_source(session_, source, preview);
    if (!preview.checked) {
        return;
    }
    const std::string_view refusal = preview.refusal;
    if (!refusal.empty()) {
        info->setRefusal(qstr(refusal).trimmed());
        return;
    }
    PanelChanges changes;
    panel_changes(session_.panel, preview.panel, session_.decimal_point, changes);
    for (int i = 0; i < PanelControlCount; ++i) {
        const PanelChange& change = changes[static_cast<std::size_t>(i)];
        // An empty mark is skipped; the control already lost its old one in clearChanges.
        if (!change.mark.empty()) {
            ship->setChange(static_cast<PanelControl>(i), qstr(change.mark.view()),
                            tint_of(change.tendency));
        }
    }
}

void Designer::showSelection() {
    const SelectionView& shown = session_.selection;
    SelectionColumn* column = window.selectionColumn();
    column->setRace(shown.race);
    column->setHullClass(shown.hull_class);
    column->setKbLevelText(QString::number(shown.kb_level));
    column->setHullLevelText(QString::number(shown.hull_level));
    const QString picture = shown.picture != nullptr ? QString::fromUtf8(shown.picture) : QString();
    if (picture != shownHullPicture) {
        // The name is noted before loading, so a picture that fails to load is not tried again on
        // each redraw, only once the name changes. An empty name and a failed load both leave the
        // picture cleared.
        shownHullPicture = picture;
        if (picture.isEmpty() || !column->loadHullPicture(picture)) {
            column->clearHullPicture();
        }
    }
}

void Designer::showShipPanel() {
    ShipPanel* ship = window.shipPanel();
    for (int i = 0; i < PanelControlCount; ++i) {
        const auto control = static_cast<PanelControl>(i);
        // The panel has no compartment counters: the compartment lists show them.
        if (drawn_by_ship_panel(control)) {
            ship->setText(control, qstr(session_.panel[control].view()));
        }
    }
    const SliderView& sliders = session_.sliders;
    // The maximum goes in before the position, so that the position is set against the range it
    // belongs to.
    ship->setCargoMaximum(sliders.cargo_max);
    ship->setCargoPosition(sliders.cargo_position);
    ship->setText(PanelControl::StaticText38, QString::fromStdString(sliders.cargo_loaded));
    ship->setText(PanelControl::StaticText39, QString::fromStdString(sliders.space_left));
    ship->setSpeedSetting(sliders.speed_setting);
    ship->setEconomySetting(sliders.economy_setting);
}

// A list is rebuilt only when its rows differ from the session's. One that has not changed is not
// touched, so its selection survives the redraw.
void Designer::showCompartments() {
    CompartmentLists* lists = window.compartmentLists();
    for (CompartmentKind compartment = 1; compartment <= CompartmentCount; ++compartment) {
        const ListView& view = session_.lists[static_cast<std::size_t>(compartment - 1)];
        // Unequal counts end the comparison at once, which also keeps the loop from indexing past
        // the end of view.rows.
        bool same = lists->rowCount(compartment) == static_cast<int>(view.rows.size());
        for (int row = 0; same && row < lists->rowCount(compartment); ++row) {
            same = lists->rowText(compartment, row) ==
                   QString::fromStdString(view.rows[static_cast<std::size_t>(row)]);
        }
        if (!same) {
            lists->clear(compartment);
            for (const std::string& text : view.rows) {
                lists->appendRow(compartment, QString::fromStdString(text));
            }
        }
        // Relies on the counters being consecutive enumerators from StaticText22 on: compartment 1
        // takes StaticText22 itself, compartment 3 the one two places after it.
        const PanelControl counter = static_cast<PanelControl>(
            static_cast<int>(PanelControl::StaticText22) + compartment - 1);
        lists->setCounterText(compartment, qstr(session_.panel[counter].view()));
    }
}

void Designer::showBrowser() {
    const BrowserState& browser = session_.browser;
    InfoPanel* info = window.infoPanel();
    // takeInput stored the typed text in the session earlier, so writing it back keeps what the
    // user typed unless a flow replaced it.
    info->setLevelEntryText(qstr(browser.level_text.view()));
    info->setLevelText(qstr(browser.shown_level.view()));
    for (int i = 0; i < InfoRowCount; ++i) {
        const InfoRow& row = browser.rows[static_cast<std::size_t>(i)];
        // The browser's row 0 lands on FirstStatRow; the panel rows before that are not written
        // here.
        const int panelRow = InfoPanel::FirstStatRow + i;
        info->setRow(panelRow, qstr(row.caption), qstr(row.value.view()));
        info->setRowVisible(panelRow, row.visible);
    }
    info->setLevelControlsEnabled(browser.steps_enabled);
    info->setInfoEnabled(browser.info_enabled);
    info->setAddEnabled(browser.add_enabled);
    const QString picture =
        browser.picture != nullptr ? QString::fromUtf8(browser.picture) : QString();
    if (picture != shownComponentPicture) {
        // As with the hull picture, the name is kept even if loading fails, so redraws do not
        // repeat the attempt.
        shownComponentPicture = picture;
        if (picture.isEmpty() || !info->loadPicture(picture)) {
            info->clearPicture();
        }
    }
}

void Designer::showLibrary() {
    const LibraryView& view = session_.library;
    LibraryTab* tab = window.libraryTab();
    bool same = tab->projectCount() == static_cast<int>(view.list.rows.size());
    for (int row = 0; same && row < tab->projectCount(); ++row) {
        same = tab->projectName(row) ==
               QString::fromStdString(view.list.rows[static_cast<std::size_t>(row)]);
    }
    if (!same) {
        tab->clearProjects();
        for (const std::string& name : view.list.rows) {
            tab->appendProject(QString::fromStdString(name));
        }
    }
    // Set on every redraw, even when the names are unchanged, because a flow may have moved the
    // selection and a rebuilt list needs it again.
    tab->selectRow(view.list.selected);
    tab->setNameText(QString::fromStdString(view.name_field));
    tab->setSummary(QString::fromStdString(view.hull_line), QString::fromStdString(view.race_line),
                    QString::fromStdString(view.commander_line));
    tab->setCounterText(QString::fromStdString(view.counter));
}

} // namespace kvz
