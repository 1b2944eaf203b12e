#pragma once

#include "search/search.h"

#include <limits>
#include <span>
#include <vector>

namespace design {

// Where both astable searches start: for each capacitor, the parts nearest the textbook
// formula's choice, timed by the target's model. They are distinct choices, so the top-th
// smallest of their errors is no better than the true top-th: a first bound. With fewer
// capacitors than results, each capacitor gives that many R2 around its best.
//
// The capacitors come ordered by the octave of their guesses' least error, the nearer first and,
// within an octave, the smaller first (they win ties): the searches then find good parts early
// and prune hard from the start, even where no part comes near the target.
struct First_guess {
    double bound = std::numeric_limits<double>::infinity();
    std::vector<double> capacitors;
};

First_guess First_guesses(const Astable_target& target, std::span<const double> resistors,
                          std::span<const double> capacitors, int top);

} // namespace design
