#pragma once

#include "chips/timer_circuit.h"
#include "chips/timing_model.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace design {

// How far a choice's parts may be above their values, as fractions: the resistors', and each
// capacitor's by its value (its kind's tolerance and drift). Whether a choice may stop is asked
// there, at the slow corner, where every part is at its largest.
struct Slow_corner {
    double resistor = 0;
    std::function<double(double c)> capacitor; // none: 0
};

struct Astable_target {
    double frequency = 0;       // Hz
    std::optional<double> duty; // percent
    Circuit circuit = Circuit::Standard;
    Timing_model model; // what the parts give is what this chip on this supply makes of them
    Slow_corner corner;
};

struct Astable_candidate {
    Astable_parts parts;
    double error = 0; // the larger relative miss of frequency and, if targeted, duty
    // With the most leakage its capacitor's kind allows, the timer stops: it ranks after every
    // choice that runs.
    bool may_stop = false;
};

struct Monostable_candidate {
    Monostable_parts parts;
    double error = 0;      // the relative miss of the pulse
    bool may_stop = false; // with the most leakage, the pulse never ends
};

// How far a choice misses the target, as a fraction: |f - f_target| / f_target, or with a duty
// target the larger of that and |duty - duty_target| / duty_target. Infinite for a timer that
// stops and a pulse that never ends: no search offers those.
double Astable_error(const Astable_parts& parts, const Astable_target& target);
double Astable_error(const Astable_timing& timing, const Astable_target& target);
double Monostable_error(const Monostable_parts& parts, double pulse,
                        const Timing_model& model = {});

// Whether a choice still runs, or its pulse still ends, with the most leakage its capacitor's
// kind allows and its parts at the slow corner. The ideal chip's textbook formulas know no
// leakage.
bool Runs_with_most_leakage(const Astable_parts& parts, Circuit circuit, const Timing_model& model,
                            const Slow_corner& corner = {});
bool Runs_with_most_leakage(const Monostable_parts& parts, const Timing_model& model,
                            const Slow_corner& corner = {});

// The ranking: the choices that run with the most leakage first; then ascending error, where
// errors that agree to 40 significant bits (about 1e-12, relative) count as equal; then the
// smaller C, the smaller R1, the smaller R2. A total order, so any two ways of finding the best
// agree exactly.
std::uint64_t Error_rank(double error);
bool Ranked_before(const Astable_candidate& a, const Astable_candidate& b);
bool Ranked_before(const Monostable_candidate& a, const Monostable_candidate& b);

// The `top` best choices of the resistors and capacitors given (each ascending, without repeats),
// exactly as trying every combination would rank them, but trying only those that can still rank.
std::vector<Astable_candidate> Search_astable(const Astable_target& target,
                                              std::span<const double> resistors,
                                              std::span<const double> capacitors, int top);
std::vector<Monostable_candidate> Search_monostable(double pulse, std::span<const double> resistors,
                                                    std::span<const double> capacitors, int top,
                                                    const Timing_model& model = {},
                                                    const Slow_corner& corner = {});

// How many combinations of the lists a search leaves out because they do not run: an astable
// that stops, a monostable whose pulse never ends. Whether a timer runs depends on C only
// through its leakage.
std::uint64_t Stopped_astables(const Timing_model& model, Circuit circuit,
                               std::span<const double> resistors,
                               std::span<const double> capacitors);
std::uint64_t Endless_monostables(const Timing_model& model, std::span<const double> resistors,
                                  std::span<const double> capacitors);

} // namespace design
