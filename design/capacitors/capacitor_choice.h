#pragma once

#include "capacitors/capacitor_kind.h"

namespace design {

// The capacitors a request offers or analyses: one kind for all, or, with `auto`, the usual kind
// of each value, at one rated voltage.
struct Capacitor_choice {
    const Capacitor_kind* kind = &Ideal_capacitor(); // none: the usual kind of each value
    double rated_voltage = 0;                        // V; of no account to the ideal capacitor

    const Capacitor_kind& Kind_of(double c) const { return kind ? *kind : Usual_kind(c); }
    bool Ideal() const { return kind && kind->ideal; }
    bool Automatic() const { return kind == nullptr; }
};

// "auto" or the kind's key, as a request writes it.
inline std::string_view Kind_key(const Capacitor_choice& choice) {
    return choice.kind ? choice.kind->key : Auto_kind_key;
}

} // namespace design
