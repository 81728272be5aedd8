#pragma once
// A designer session: the model plus everything the window shows beside it — the selection
// column, the four compartment lists, the three sliders, the component browser, the ship
// panel's texts and the library tab. The window and the command line both drive a Session
// through the handlers of this folder and then show its state; neither holds a rule of its own.
//
// The handlers keep the lists in step with the model: a compartment list's rows are its fitted
// entries in row order, the library list's rows are the projects in row order.

#include "flows/browser.h"
#include "flows/dialogs.h"
#include "flows/history.h"
#include "model/file_system.h"
#include "model/model.h"
#include "model/panel_text.h"

#include <array>
#include <string>
#include <vector>

namespace kvz {

// The selection column as the controls show it: the race and hull-class combo boxes and the
// captions of the design-bureau and hull levels.
struct SelectionView {
    int race = 0;
    int kb_level = 0;
    int hull_class = 0;
    int hull_level = 1;
    const char* picture = nullptr; // hull picture file, or null when none is known
};

// One list of text rows with its selected row (-1: none).
struct ListView {
    std::vector<std::string> rows;
    int selected = -1;
};

// The cargo bar (position 0..cargo_max) and the commander's two settings: speed 0..150 and
// economy 0..90, as the small bars beside them show.
struct SliderView {
    int cargo_position = 0;
    int cargo_max = 0;
    int speed_setting = 0;    // StaticText42
    int economy_setting = 0;  // StaticText43
    std::string cargo_loaded; // StaticText38: follows the thumb while it is dragged
    std::string space_left;   // StaticText39
};

// The library tab: the project list, the name field, the check box " + командир", the
// three summary lines and the counter.
struct LibraryView {
    ListView list;
    std::string name_field;
    bool with_commander = false;
    std::string hull_line = "Корпус:";
    std::string race_line = "КБ:";
    std::string commander_line = "Командир:";
    std::string counter = "0 / 50";
};

// The working folder's "default.kvz" as the window holds it between start and exit. The command
// line never reads or writes it and leaves all of this at its start state.
struct DefaultLibrary {
    // Not read whole at start, or replaced from the recovery copy: keep it as "default.kvz.bak"
    // before the exit write replaces it.
    bool backup_at_exit = false;
    FileStamp stamp;            // the file as it was read at start or last written
    FileLock lock;              // held while this window owns the folder's library
    bool read_only = false;     // another window owns it: the exit writes nothing
    std::string folder;         // the working folder at start, which holds "default.kvz"
    bool keep_recovery = false; // write the recovery copy after every change to the library
    bool changed = false;       // the library changed since start
};

struct Session {
    Session(Model& model, Dialogs& dialogs, char decimal_point = ',');

    Model& model;
    Dialogs& dialogs;
    char decimal_point;

    SelectionView selection;
    int maxHullLevel = 1;
    int shownCapacity = 0;
    // Compartment c (1..4) is lists[c - 1]: ListBox1, ListBox3, ListBox4, ListBox2.
    std::array<ListView, CompartmentCount> lists;
    SliderView sliders;
    BrowserState browser;
    PanelTexts panel;
    LibraryView library;
    History history;
    DefaultLibrary default_library;
};

// Object name of the window's list box for compartment 1..4.
const char* compartment_list_name(CompartmentKind compartment);
// The caption above the list of compartment 1..4, also heading its parts wherever a design's
// parts are listed: "Двигатель :", "Оружие :", "Броня :", "Дополнительные узлы :".
const char* compartment_caption(CompartmentKind compartment);

// The state the window starts with: catalogue built, the default ship selected and drawn,
// browser and library empty. Reads no file.
void start_session(Session& session);

int fitted_row_count(const Session& session);

} // namespace kvz
