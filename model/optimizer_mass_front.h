#pragma once

// A front of two goals where every compartment but the engines adds, as far as the request
// reads, only mass, capacity and parts: the other compartments together reduce to the sums of
// mass and capacity they can reach, each with its combination of fewest parts, first in the
// loops' order, and every engine content completed by each of those is a design of its own.

#include "model/optimizer_search.h"

#include <atomic>
#include <cstddef>
#include <functional>

namespace kvz::opt {

// Whether such a front is found directly where that applies. Off, the branch and bound finds it:
// tests hold the two against each other, which give the same points and designs.
inline std::atomic<bool> fronts_directly{true};
// Where the quick search reached a front of fewer points, the exact one is left to the branch
// and bound: for a front of a few points it bounds more closely than the direct way costs. Tests
// set it to none, to hold small fronts found directly against the branch and bound.
inline std::atomic<std::size_t> direct_front_points{1000};
// How many engine contents must share a ray for its masses to be read once for each power: tests
// set it past every count, and to one, to hold the ways against each other.
inline std::atomic<std::size_t> many_on_ray{64};

// Whether the method applies to the fronts: two goals, and the compartments other than the
// engines differ in nothing the request reads but mass, capacity and parts.
bool mass_front_applies(const Task& task, const Fronts& fronts);

// Every design of the fronts that could be on the front of the two goals is offered to
// reached, as the branch and bound over the same fronts would reach them: the same points, each
// with the same combination. false where stopped before the end; reached then holds the designs
// met so far. outer, when given, is what an earlier search reached: it only bounds. progress,
// when given, is called with the share done, serialised; the contents are shared out over jobs
// threads.
bool mass_front(const Task& task, const Fronts& fronts, const Incumbent* outer,
                const std::atomic<bool>* stop, const std::function<void(double)>& progress,
                int jobs, Incumbent& reached);

} // namespace kvz::opt
