#include "flows/redraw.h"

#include "flows/session.h"
#include "model/catalogue.h"
#include "model/performance.h"

#include <algorithm>
#include <string>

namespace kvz {

namespace {

// The snapshot leaves the commander's settings to the caller: the panel shows the captions of
// the two small bars.
ShipState fresh_snapshot(const Session& session) {
    ShipState snapshot{};
    snapshot.speed_percent = session.sliders.speed_setting;
    snapshot.economy_percent = session.sliders.economy_setting;
    take_snapshot(session.model, snapshot);
    return snapshot;
}

void show_cargo_labels(Session& session, int loaded, int left) {
    session.sliders.cargo_loaded = std::to_string(loaded);
    session.sliders.space_left = std::to_string(left);
}

// The dynamic calculation with the cargo changed; the model's calc_dynamic keeps an input given
// as -1.
void load_cargo(Model& model, int cargo) {
    calc_dynamic(model, cargo, -1, -1);
}

} // namespace

void apply_speed_setting(Model& model, int setting) {
    calc_dynamic(model, -1, setting, -1);
}

void apply_economy_setting(Model& model, int setting) {
    calc_dynamic(model, -1, -1, setting);
}

int cargo_after_redraw(const SliderView& sliders, int free_capacity) {
    const int capacity = std::max(0, free_capacity);
    // Mimics a bar whose range is being changed: the position is cut only when the maximum
    // differs. At 80 of 100, a capacity of 50 gives 50, and one of 150 leaves 80.
    return sliders.cargo_max != capacity ? std::min(sliders.cargo_position, capacity)
                                         : sliders.cargo_position;
}

void ShouInfoPro(Session& session, bool full) {
    const ShipState snapshot = fresh_snapshot(session);
    // Without mass there is nothing to draw, so the texts, sliders and selection all keep their
    // previous values.
    if (snapshot.mass == 0) {
        return;
    }
    // The texts themselves are written once, by ShouInfoProMini below, after the dynamic values.
    session.shownCapacity = snapshot.free_capacity;

    if (full) {
        session.selection.race = static_cast<int>(snapshot.race);
        session.selection.hull_class = snapshot.hull_class;
        session.selection.kb_level = snapshot.kb_level;
        session.selection.hull_level = snapshot.hull_level;
        session.selection.picture = find_hull_picture(
            session.model.catalogue, static_cast<int>(snapshot.race), snapshot.hull_class);
        session.maxHullLevel = snapshot.hull_max_level;
    }

    // A scroll bar's range never goes below 0, so a negative capacity (only a damaged
    // project holds one) leaves the cargo at 0.
    SliderView& sliders = session.sliders;
    // Must run before cargo_max is overwritten, because the rule compares the new capacity with
    // the old maximum.
    sliders.cargo_position = cargo_after_redraw(sliders, snapshot.free_capacity);
    sliders.cargo_max = std::max(0, snapshot.free_capacity);
    // The load goes into the model before the texts are written, since the snapshot above predates
    // it and ShouInfoProMini takes its own.
    load_cargo(session.model, sliders.cargo_position);
    ShouInfoProMini(session);
}

void ShouInfoProMini(Session& session) {
    const ShipState snapshot = fresh_snapshot(session);
    panel_texts(snapshot, session.decimal_point, session.panel);
    show_cargo_labels(session, snapshot.cargo_load, snapshot.cargo_space_left);
}

void ScrollBar1Scroll(Session& session, bool tracking, int position) {
    // cargo_max is never set below 0 by the redraw, which keeps the bounds in the order std::clamp
    // requires.
    position = std::clamp(position, 0, session.sliders.cargo_max);
    session.sliders.cargo_position = position;
    // While the thumb is dragged only the two labels follow: at 50 with a shown capacity of 200
    // they read 50 and 150. The model gets the load once, on release.
    if (tracking) {
        show_cargo_labels(session, position, session.shownCapacity - position);
        return;
    }
    load_cargo(session.model, position);
    ShouInfoProMini(session);
}

void ScrollBar2Scroll(Session& session, int setting) {
    // The clamped value is both stored and applied, so the bar and the model agree. It also keeps
    // a negative position from reaching calc_dynamic, where -1 means no change.
    session.sliders.speed_setting = std::clamp(setting, 0, MaxSpeedSetting);
    apply_speed_setting(session.model, session.sliders.speed_setting);
    ShouInfoProMini(session);
}

void ScrollBar3Scroll(Session& session, int setting) {
    session.sliders.economy_setting = std::clamp(setting, 0, MaxEconomySetting);
    apply_economy_setting(session.model, session.sliders.economy_setting);
    ShouInfoProMini(session);
}

} // namespace kvz
