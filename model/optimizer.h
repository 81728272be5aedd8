#pragma once

// The auto-fitter: the best design of the selected hull for a goal under conditions, and the
// trade-off front between two goals. The search is exact. Limits on one quantity that no value
// keeps to at once (at most no free capacity, where every design keeps a unit of it) leave no
// design, answered before anything is searched.
//
// Every total of a ship is a sum of what its parts add (the photon engine's truncated system
// power included: its fraction never comes near a whole unit), and each quantity of a goal or
// condition rises or falls with each sum. The compartments meet only through those sums, so each
// compartment's possible contents are first reduced to the ones no other contents of the same
// compartment beat in every sum that matters (a Pareto set, built place by place, where in the
// exact search a content that one of fewer parts beats grows no further); a sum that only
// conditions ask more of counts no further than they ask, and a power that only an upper limit on
// a speed reads counts only above what keeps the limit however the content is completed (a limit
// no design can break is left out of the search altogether). Engines carry the sail along, which
// boosts as many jet or ion engines as its level, the fitting order choosing which; a
// partial engine content is dropped when no filling of its places left, within any Helium-3
// budget, could reach what the goal and the conditions need, a speed asked at least being a
// margin of power over mass that adds up part by part; where only a weapon or armour content's
// mass counts, its contents are one for each mass its parts can weigh (a knapsack), and where a
// content is read only through its mass, capacity, parts and at most one sum of its own, each
// layer of its growth is kept in a table of the masses instead of being sorted. Where the
// other compartments can add only one content, each engine content grown is a design of its own,
// and the designs grown so far bound the growing of the rest (those the quick search grew bound
// the exact one too); the growths from no sail and from each sail run side by side on the
// search's threads, each with its own steps and designs, and join in a fixed order. A branch and
// bound over the four sets then finds the best combination, bounding each branch by the boxes of
// what the remaining compartments can add (a front's points that fail come in runs, so whole
// aligned blocks of them are tried by the box of the block), narrowed to the capacity they can
// really leave: every part but the loading module takes from the capacity what it weighs, so a
// condition on it is a knapsack over the hull's capacity, tabulated once. A goal on the capacity
// narrows it to what reaches the best found so far, and what the completions must weigh bounds
// their parts from below. Where the compartments
// still to choose differ in nothing the request reads but their mass, capacity and parts, the
// table also keeps the fewest parts of each capacity, and a branch's best completion is known
// exactly: within one hold of the loading modules every quantity rises or falls with the
// capacity, so it is found by halving, and a branch that can at best tie with what was reached
// ends there; one that can beat it looks below only at the points through which the loops after
// reach its best completion's mass with as few parts. A combination of the compartments chosen
// so far with the sums of an earlier one in everything the request reads, and at least as many
// parts, ends there too (for one goal as for a front): its completions are the same or have more
// parts. Where only the engines tell their
// contents apart in more than that, the quick search loops over them first, and the exact one
// finds the best value so before it walks its fronts in their own order over only the engine
// contents whose best completion reaches it; where one other compartment alone does (the weapons,
// for attack), the exact search does the same with it outermost. A front whose two goals gain
// on the same side of the capacity reads each layer's best completion off the tables as well,
// with the compartments that tell their contents apart in more than that looped over first;
// its ties still go by the fronts' own order. A design weighs at most what
// its parts hold less the least capacity the conditions leave, which bounds engine contents
// where more mass is wanted. A
// quick search over narrowed sets, started from any design that meets the conditions (each set
// first loses what could not beat or tie it), bounds the exact one; for a front whose exact
// fronts are large, a second one whose beam also keeps the contents between the goals' extremes
// tightens that bound, and the points it beats leave the exact fronts, their loops in the same
// order. A goal's best over a box goes
// no further than the limits on its own quantity let it, after the limits that bound the loaded
// mass through a power or a Helium-3 use have narrowed the box's mass; where a speed is held
// exactly at such a limit only designs at that speed can tie, so engine contents are compared by
// their margin of power over mass and then their mass. Each search skips the points of a front
// that fail against the boxes of all the others. Ties prefer the lighter design, then the one
// with fewer parts, then the first found in a fixed order, so that the answer does not depend on
// how many threads searched. Stopped early, or where the exact growth of a compartment's contents
// would hold more memory than a search may take, the search answers the best it reached: where the
// quick search's beam kept for the goal met the conditions nowhere, a quick search kept nearest
// to meeting them has found one, and before any the bare hull does where it meets them (a
// stopped front takes it in wherever no point it holds beats it). Every
// design returned has been fitted through the model, which also gives its values. A front where
// only the engines tell their contents apart in more than mass, capacity and parts is found
// directly: the other compartments reduce to the masses and capacities they reach, each with its
// first combination of fewest parts (read off tables of bits of the masses each count of parts
// and hold reaches), and each engine content is completed by those no design found beats
// (contents whose speeds share a ratio, read once for each power and loaded mass).
//
// The files: optimizer_sums (the sums and how each quantity moves with them), optimizer_order
// (the undominated filter), optimizer_compartment (each compartment's contents),
// optimizer_mass_growth (the growth kept in a table of the masses), optimizer_reach (the capacity
// tables), optimizer_search (the branch and bound), optimizer_mass_front (the direct front).

#include "model/fit_goal.h"

#include <atomic>
#include <cstddef>
#include <functional>
#include <vector>

namespace kvz {

struct Model;

// A front of more points than this is of no use to read through and costs a refit each.
inline constexpr std::size_t FrontCap = 10000;

struct SearchControl {
    int jobs = 1;                            // worker threads
    const std::atomic<bool>* stop = nullptr; // set from another thread to give up early
    // Called with the share of the search done, 0..1, from the worker threads (serialised).
    std::function<void(double)> progress;
    // The most points a front hands over; a larger one is thinned evenly along the first goal.
    std::size_t front_cap = FrontCap;
};

struct FoundDesign {
    std::vector<FitPart> parts; // in an order the fitting rules accept
    QuantityValues values{};    // read off the model after fitting the parts
};

struct OptimizeResult {
    bool found = false;
    bool stopped = false;
    bool out_of_memory = false; // stopped because an exact search would need more memory
    FoundDesign design;
};

struct FrontResult {
    bool stopped = false;
    bool out_of_memory = false; // stopped because an exact search would need more memory
    bool thinned = false;            // more points were on the front than the cap let through
    std::vector<FoundDesign> points; // ordered by the first goal's value, rising
};

// The selected hull of the model is the one designed for; the model is only read.
OptimizeResult optimize(const Model& model, const Goal& goal, const FitProblem& problem,
                        const SearchControl& control = {});
FrontResult pareto_front(const Model& model, const Goal& first, const Goal& second,
                         const FitProblem& problem, const SearchControl& control = {});

} // namespace kvz
