#pragma once
// Drawing the ship panel from a fresh snapshot, and the three sliders that feed the dynamic
// calculation. The cargo bar's range is always 0..free_capacity: a redraw after the capacity
// fell pulls the cargo down with it, so the loaded cargo survives as long as it fits.

namespace kvz {

struct Model;
struct Session;
struct SliderView;

// Where the cargo bar stands after a redraw that finds this free capacity: its range follows
// the capacity (never below 0) and a position past the new end comes down to it.
int cargo_after_redraw(const SliderView& sliders, int free_capacity);

void apply_speed_setting(Model& model, int setting);
void apply_economy_setting(Model& model, int setting);

// Redraws every ship field, adjusts the cargo bar, recomputes the dynamic values with the
// cargo bar's position; with full also the selection column, the hull picture and
// maxHullLevel. Draws nothing while no hull is selected (mass 0).
void ShouInfoPro(Session& session, bool full);

// Redraws the fields of the dynamic calculation.
void ShouInfoProMini(Session& session);

// The cargo bar moved to position; while the thumb is dragged only the two cargo labels
// follow, the model is told when it is released (or on any other move).
void ScrollBar1Scroll(Session& session, bool tracking, int position);

// The speed setting (0..150) and the economy setting (0..90) changed on their bars; a value
// outside the range is taken as its nearest end.
void ScrollBar2Scroll(Session& session, int setting);
void ScrollBar3Scroll(Session& session, int setting);

} // namespace kvz
