#pragma once
// The designer drives the main window: it owns the model and the session of flows, turns each
// signal of a region into one flow, and then shows the session's state in every region. The
// regions never see the model and the flows never see a widget.

#include "flows/compare_view.h"
#include "flows/dialogs.h"
#include "flows/file_commands.h"
#include "flows/session.h"
#include "model/model.h"

#include <QObject>
#include <QString>

#include <memory>

class QLocale;

namespace kvz {

class AutofitDialog;
class CompareWindow;
class TForm1;
class TForm3;
class WindowSettings;

// The window's message boxes behind the flows' Dialogs.
class WindowDialogs final : public Dialogs {
public:
    explicit WindowDialogs(TForm1& window) : window(window) {}
    void message(std::string_view text, std::string_view caption) override;
    bool confirm(std::string_view text, std::string_view caption,
                 DefaultButton default_button) override;

private:
    TForm1& window;
};

// Qt's file dialogs, owned by the main window. With settings, each dialog opens in the folder
// it was last left in.
class DialogFileChooser final : public FileChooser {
public:
    explicit DialogFileChooser(TForm1& window) : window(window) {}
    std::optional<std::string> choose(const FileRequest& request) override;
    void setSettings(WindowSettings* remembered) { settings = remembered; }

private:
    TForm1& window;
    WindowSettings* settings = nullptr;
};

class Designer : public QObject {
    Q_OBJECT

public:
    // decimal_point: the separator of shown numbers, the system locale's.
    Designer(TForm1& window, TForm3& about, char decimal_point);
    ~Designer() override;

    // The window's start-up: the default ship, "default.kvz" read into the library. False when
    // the user chose to quit rather than share the folder's library with another window.
    bool start();
    // The window's exit, run when the main window is closed: writes "default.kvz". False when
    // it could not be written and the user chose to keep the window open.
    bool close();

    Session& session() { return session_; }
    // Tests answer the file dialogs themselves.
    void setFileChooser(FileChooser* chooser);
    // Where the file dialogs remember their folders, the comparison its chart's travel mode and
    // the auto-fitter its request; none by default.
    void setSettings(WindowSettings* remembered);

    // Shows the session's state in every region.
    void refresh();

    // Opens the comparison window with the design being edited as A and choice b as B (0: the
    // design being edited, r + 1: the project at row r). A project that cannot be loaded shows
    // its message instead.
    void openComparison(int choiceB);
    // Null until the comparison is first opened.
    CompareWindow* comparisonWindow() const { return compareWindow; }

private:
    void connectRegions();
    // Takes what the user typed, ticked or selected since the last action into the session.
    void takeInput();
    template <class Flow> void act(Flow&& flow);
    // An action that may change the design or the library: one undo step named by label(),
    // taken once the window's input is in the session.
    template <class Label, class Flow> void step(Label&& label, Flow&& flow);
    void stepBack(bool undoing);
    // What the browser or a compartment list now points at is previewed.
    void previewFrom(int compartment);

    void showSelection();
    void showShipPanel();
    void showCompartments();
    void showBrowser();
    void showLibrary();
    void showAutofit();
    void showHistory();
    void showPreview();
    void showComparison();

    TForm1& window;
    TForm3& about;
    std::unique_ptr<Model> model;
    WindowDialogs dialogs;
    Session session_;
    DialogFileChooser dialogChooser;
    FileChooser* chooser;
    QString shownHullPicture;
    QString shownComponentPicture;
    AutofitDialog* autofit = nullptr; // made on first use, kept for its settings
    // The preview shown: none, the browser's fit (0) or the removal of the selected row of
    // compartment 1..4. It goes once the ship changes.
    static constexpr int NoPreview = -1;
    int previewSource = NoPreview;
    // While the regions are being filled, their selection signals are the window's own.
    bool refreshing = false;
    CompareView compareView;
    CompareWindow* compareWindow = nullptr; // owned by the main window
    WindowSettings* settings = nullptr;
};

// The locale's decimal separator when it is one ASCII character, else ','.
char decimal_point_of(const QLocale& locale);
// The decimal separator of the system locale.
char locale_decimal_point();

// A file filter "проекты|*.kvz" as a file dialog takes it: "проекты (*.kvz)".
QString qt_filter(const char* filter);

} // namespace kvz
