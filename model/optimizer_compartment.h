#pragma once

// The contents each compartment could hold, reduced to the ones worth combining. A compartment's
// options are its allowed components at the levels the hull takes; its contents are grown place by
// place, each layer filtered to the undominated ones (in the exact search also against the smaller
// contents grown before, which have more places left) and to those that some filling of the places
// left could still complete to a design meeting the conditions and beating what the search has
// already reached. Engines carry the sail along: a content starts empty or with a sail, and the
// sail boosts as many jet or ion engines as its level. For engines whose Helium-3 use is wanted
// low, plan_budgets tabulates how much of each sum the places left can add within each Helium-3
// budget, and completable reads those tables, so that a content is not credited with the
// strongest and the most frugal engines at once.

#include "model/fit_part.h"
#include "model/optimizer_order.h"
#include "model/optimizer_sums.h"
#include "model/ship.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <vector>

namespace kvz {

struct Model;

namespace opt {

struct Incumbent;

// Per-compartment data, engines first, as CompartmentKind numbers them.
template <typename T> using PerCompartment = std::array<T, CompartmentCount>;
constexpr std::size_t slot_of(CompartmentKind kind) {
    return static_cast<std::size_t>(kind - EngineCompartment);
}

// A component at one level. A jet or ion engine comes twice: as it counts plain and as it
// counts boosted by the sail.
enum class Boost { None, Plain, Boosted };

struct Option {
    FitPart part;
    Vec v{};
    Boost boost = Boost::None;
    bool sail = false;
    bool loading = false; // the level-1 loading module, fitted before everything else
};

struct Step {
    int parent;
    int option;
};

class Compartment {
public:
    Compartment(const Model& model, const Task& task, CompartmentKind kind);

    // Fills front with every content worth keeping; rest_lo..rest_hi bound what the other
    // compartments may add, and contents that cannot beat what bound already holds are dropped.
    // With a beam, only that many contents of each number of parts grow further: a quick
    // search for a first design, not an exact one.
    // Where the other compartments can add only one content, each content grown is a design of
    // its own: made, when given, gets those that meet the conditions.
    bool build(const Task& task, const Vec& rest_lo, const Vec& rest_hi, const Incumbent* bound,
               std::size_t beam, const std::atomic<bool>* stop, Incumbent* made = nullptr);

    // The threads a build may share its work among.
    void set_jobs(int jobs) { jobs_ = jobs; }
    // Whether a beam keeps only the contents nearest to meeting the limits, none for the goal:
    // a quick search for any design that meets them.
    void set_limits_only(bool on) { limits_only_ = on; }
    // Whether some completion of p, a content grown, by other compartments within
    // rest_lo..rest_hi could meet the limits and beat or tie bound, judged as roughly as the
    // growth first judges a content.
    bool may_complete(const Task& task, const Point& p, const Vec& rest_lo, const Vec& rest_hi,
                      const Incumbent& bound) const {
        return completable(task, p, 0, rest_lo, rest_hi, &bound, false);
    }
    // Whether a beam for a front also keeps the contents that trade its goals against each other
    // between their extremes: a quick front that bounds the exact one more closely, at more cost.
    void set_trade_offs(bool on) { trade_offs_ = on; }

    // The most that the parts of any content hold, capacity plus mass: only the loading modules
    // hold anything.
    std::int64_t most_hold() const;
    // The most the other compartments' contents hold together: with the least capacity the
    // conditions leave, it caps the mass of a whole design.
    void set_rest_hold(const Task& task, std::int64_t hold);
    // The least a whole design within the conditions weighs, where that is known.
    void set_least_mass(std::optional<std::int64_t> mass) { least_mass_ = mass; }

    // The most that any content adds to per_power * power - per_mass * mass: each place the
    // most one option adds, or nothing where none adds anything.
    double most_margin(int power, double per_power, double per_mass) const;

    // The box of every content this compartment could hold, however poor.
    Vec loose_lo() const { return scaled(unit_lo_, places_); }
    Vec loose_hi() const { return scaled(unit_hi_, places_); }

    const std::vector<Point>& front() const { return front_; }
    std::vector<Point>& front() { return front_; }
    // The options of a content, last fitted first.
    std::vector<const Option*> parts_of(const Point& p) const;
    // Whether the last build gave up because its growth would have held more than the cap.
    bool out_of_memory() const { return out_of_memory_; }

private:
    // What the growths of one build hold together, in bytes; once one passes the cap every
    // growth of the build gives up, as a stopped one does.
    struct Budget {
        std::atomic<std::int64_t> held{0};
        std::atomic<bool> over{false};
        std::int64_t cap = 0;
    };
    // Updates charged, what one holder has told the budget it holds, to bytes; false once the
    // build is past its cap.
    static bool hold(Budget* budget, std::int64_t& charged, std::size_t bytes);
    // What one growth from a start works in: its own steps (numbered from 0, renumbered when
    // the growths are joined), buffers and designs, so that the growths from each start (none
    // and each sail) may run side by side and join the same whichever ran first.
    struct Growth {
        std::vector<Step> steps;
        Incumbent* designs = nullptr; // where each content makes a design on its own
        int jobs = 1;
        Budget* budget = nullptr;
        std::int64_t charged = 0; // what the growth has told the budget it holds
    };
    // What a growth works in, kept by each thread for the growths it runs one after another.
    struct Buffers {
        std::vector<Point> scratch;           // the contents one place larger, kept between layers
        std::vector<std::vector<Point>> made; // the same, as each thread made them
        std::vector<char> keep;
        std::vector<Point> archive; // the contents grown so far that none of them beats
    };
    std::vector<Point> grow(const Task& task, Point start, int boosts, const Vec& rest_lo,
                            const Vec& rest_hi, const Incumbent* bound, std::size_t beam,
                            const std::atomic<bool>* stop, Growth& g, Buffers& b) const;
    // Where the contents differ in nothing the request reads but their mass, capacity and parts,
    // the same growth as grow's, kept in a table of the masses (for each count of boosted and
    // plain engines, or of loading modules) instead of sorted layer by layer: each content is
    // reached from the earliest content of the layer before, by the first option, as grow keeps
    // it. False, with nothing done, where that does not apply.
    bool grow_by_mass(const Task& task, const Point& start, int boosts, const Vec& rest_lo,
                      const Vec& rest_hi, const Incumbent* bound, const std::atomic<bool>* stop,
                      Growth& g, std::vector<Point>& all) const;
    // The same where the lighter content is better among those of equal capacity.
    bool grow_lightest(const Task& task, const Point& start, const Vec& rest_lo,
                       const Vec& rest_hi, const Incumbent* bound, const std::atomic<bool>* stop,
                       Growth& g, std::vector<Point>& all) const;
    // The order for contents with left places still to fill. A sum that parts can lower (the
    // capacity, which every part but the loading module takes from) stops counting only where
    // no filling of the places left can bring it back under what the conditions need.
    Order order_for(int left) const;
    void drop_dominated_options();
    // Where the other compartments can add only one thing, each content grown makes a design
    // on its own: those that meet the conditions join designs, which bounds the contents grown
    // after them.
    static void offer_designs(const Task& task, const std::vector<Point>& points, int boosts,
                              const Vec& rest, Incumbent* designs);
    // Where only the mass of a content counts (and its parts, fewer being better), the contents
    // are one for each mass the parts can weigh together, the fewest parts first: a knapsack
    // over the masses, far quicker than growing them place by place, up to the heaviest worth a
    // content; all gets those keep takes (every one without it). False where it does not apply.
    bool by_mass(std::vector<Point>& all, std::int64_t heaviest,
                 const std::function<bool(const Point&)>& keep = {});
    // The most a content may weigh where what was reached can only be tied, by a design no
    // heavier than it; the largest number otherwise.
    std::int64_t heaviest_tying(const Task& task, const Vec& rest_lo, const Vec& rest_hi,
                                const Incumbent* bound) const;
    // Where what was reached is a speed held exactly at a limit on it, and nothing else the
    // request reads depends on the engines but their mass, only a design with that speed can
    // tie: engine contents that trade power against mass alike then differ only in their mass,
    // and the order compares them by their margin of power over mass and then their mass.
    void order_for_ties(const Task& task, const Incumbent* bound);
    void plan_budgets(const Task& task, const Incumbent* bound);
    // Whether some completion of p by the places left could meet the limits and beat bound:
    // roughly, from the box of every option, or closely, also from what the Helium-3 budgets
    // and the thrusts allow.
    bool completable(const Task& task, const Point& p, int boosts, const Vec& rest_lo,
                     const Vec& rest_hi, const Incumbent* bound, bool closely) const;

    CompartmentKind kind_;
    int jobs_ = 1;
    bool limits_only_ = false;
    bool trade_offs_ = false;
    bool out_of_memory_ = false;
    int places_ = 0;
    Order order_;
    std::vector<Option> options_;
    std::vector<Step> steps_;
    std::vector<Point> front_;
    Vec unit_lo_{};
    Vec unit_hi_{};
    std::int32_t unit_hold_hi_ = 0; // the most one option holds, capacity plus mass
    // For engines whose Helium-3 use a goal or condition wants low: the most of each sum that
    // the places left can add within each Helium-3 budget, so that a content is not credited
    // with both the strongest and the most frugal engines at once. Without such a goal, one
    // budget that holds everything.
    int cost_ = -1;
    std::vector<std::int64_t> budgets_;
    std::vector<std::vector<std::vector<Vec>>> budget_gain_; // [places left][boosts left][budget]
    // Likewise the most margin of each thrust, [places left][boosts left][budget][thrust].
    std::vector<Thrust> thrusts_;
    std::vector<double> thrust_gain_;
    // What the parts of a whole design can weigh at most beyond what this compartment's own
    // parts hold: the other compartments' hold less the least capacity the conditions leave.
    std::int64_t mass_room_ = std::numeric_limits<std::int64_t>::max();
    std::optional<std::int64_t> least_mass_;
    double thrust_gain(int left, int boosts, std::size_t budget, std::size_t thrust) const {
        const std::size_t at = (static_cast<std::size_t>(left) * (MaxSailLevel + 1) +
                                static_cast<std::size_t>(boosts)) *
                                   budgets_.size() +
                               budget;
        return thrust_gain_[at * thrusts_.size() + thrust];
    }
};

// Whether contents may grow through a table of the masses where that applies. Off, every growth
// goes layer by layer: tests hold the two against each other, which give the same designs.
inline std::atomic<bool> grow_through_tables{true};

// The most, in bytes, that the growths of one compartment's contents may hold at once before the
// search gives up on being exact and answers the best it found so far. Well above what any search
// that finishes needs; lower where the address space is small, as in the WebAssembly build.
inline constexpr std::size_t GrowthMemoryCap =
    sizeof(void*) >= 8 ? std::size_t{1} << 30 : std::size_t{640} << 20;
// The cap the searches use; tests set a small one.
inline std::atomic<std::size_t> growth_memory_cap{GrowthMemoryCap};

// The fitting order that realises a design from each compartment's options: the loading modules
// first, so that every later part finds the capacity the whole design leaves; the engines the
// sail boosts before the sail, the plain jet and ion engines after the sail has used its boosts.
std::vector<FitPart> fitting_order(const PerCompartment<std::vector<const Option*>>& parts);

} // namespace opt
} // namespace kvz
