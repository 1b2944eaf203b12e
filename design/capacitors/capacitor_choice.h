#pragma once

#include "capacitors/capacitor_kind.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace design {

// What a line of capacitors on hand says of its part beyond its value ("10u electrolytic 16V"):
// its kind and its rating, each left to the request where the line names none.
struct Capacitor_note {
    double c = 0;                         // F
    const Capacitor_kind* kind = nullptr; // none: the request's
    double rated_voltage = 0;             // V; 0: the request's

    friend bool operator==(const Capacitor_note&, const Capacitor_note&) = default;
};

// The capacitors a request offers or analyses: one kind for all, or, with `auto`, the usual kind
// of each value, at one rated voltage; parts on hand may name their own.
struct Capacitor_choice {
    using Notes = std::vector<Capacitor_note>;
    const Capacitor_kind* kind = &Ideal_capacitor(); // none: the usual kind of each value
    double rated_voltage = 0;                        // V; of no account to the ideal capacitor
    // Ascending by value; shared, as models are copied in the search's inner loops.
    std::shared_ptr<const Notes> notes = {};

    const Capacitor_note* Note_of(double c) const {
        if (!notes)
            return nullptr;
        const auto at = std::lower_bound(notes->begin(), notes->end(), c * (1 - 1e-12),
                                         [](const Capacitor_note& n, double v) { return n.c < v; });
        return at != notes->end() && at->c <= c * (1 + 1e-12) ? &*at : nullptr;
    }
    const Capacitor_kind& Kind_of(double c) const {
        const Capacitor_note* note = Note_of(c);
        return note && note->kind ? *note->kind : kind ? *kind : Usual_kind(c);
    }
    double Rating_of(double c) const {
        const Capacitor_note* note = Note_of(c);
        return note && note->rated_voltage > 0 ? note->rated_voltage : rated_voltage;
    }
    bool Ideal() const {
        return kind && kind->ideal &&
               (!notes || std::none_of(notes->begin(), notes->end(),
                                       [](const Capacitor_note& n) { return n.kind; }));
    }
    bool Automatic() const { return kind == nullptr; }
};

// "auto" or the kind's key, as a request writes it.
inline std::string_view Kind_key(const Capacitor_choice& choice) {
    return choice.kind ? choice.kind->key : Auto_kind_key;
}

} // namespace design
