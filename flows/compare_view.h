#pragma once
// What the comparison window shows: the two designs picked from the design being edited and the
// library's projects, every value of the ship panel for both with the difference judged for the
// player, the two parts lists with what only one of them has, the swap list for the same hull,
// and the curves of speed and Helium-3 use against the cargo for one travel mode.
//
// Picking is the user's action and may be refused with a message; a refresh after the session
// changed never asks or tells anything: when the library list changed under it, or a picked
// project can no longer be loaded, both sides go back to the design being edited.

#include "flows/compare.h"
#include "flows/curve.h"

#include <array>
#include <string>
#include <vector>

namespace kvz {

// Choice 0 of either side is the design being edited; choice i > 0 the project at row i - 1.
inline constexpr const char* CurrentDesignChoice = "Текущий проект";

// The number of cargo steps of a drawn curve.
inline constexpr int ChartSteps = 400;

// B against A, for the player: more speed, attack, survivability, capacity and cabins is
// better, more mass and Helium-3 use worse; the other values only differ.
enum class Verdict { Same, Better, Worse, Differs };

struct CompareRow {
    std::string caption;
    std::string a; // as the ship panel writes it
    std::string b;
    std::string difference; // B - A with its sign; empty when they agree
    Verdict verdict = Verdict::Same;
};

struct PartLine {
    CompartmentKind compartment;
    std::string text;
    bool only_here; // the other design has no counterpart
};

struct CompareView {
    std::vector<std::string> choices{CurrentDesignChoice};
    int choice_a = 0;
    int choice_b = 0;
    TravelMode mode = SystemMode;

    Comparison comparison;
    std::vector<CompareRow> rows;
    std::array<std::vector<PartLine>, 2> parts; // A, B
    std::vector<std::string> to_remove;         // filled only for the same hull
    std::vector<std::string> to_fit;
    // B's curve stays empty while both sides picked the same design.
    std::array<CargoCurve, 2> curves;
};

// The user picked the two designs; on a refusal (its message shown) the view stays as it was.
bool pick_designs(Session& session, CompareView& view, int choice_a, int choice_b);
// The comparison opens on the design being edited against choice_b, among the choices the
// library gives now; refused as a pick is.
bool open_comparison(Session& session, CompareView& view, int choice_b);
// The user picked the travel mode of the curves, which are drawn again for the designs shown;
// anything but the three modes changes nothing.
void pick_mode(const Session& session, CompareView& view, TravelMode mode);
// Shows the view again after the session changed.
void refresh_comparison(Session& session, CompareView& view);

// B - A with its sign. Whole numbers subtract exactly in a double; a difference of two derived
// values carries the rounding of both in its last digits, so it shows 10 significant digits.
std::string difference_text(double a, double b, bool whole, char decimal_point);

// The values of both designs side by side, in the order of the ship panel.
std::vector<CompareRow> compare_rows(const Comparison& comparison, char decimal_point);

} // namespace kvz
