#pragma once

#include "chips/timer_circuit.h"
#include "chips/timing_model.h"
#include "chips/tolerance.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace design {

// The box of boards a choice may become, by its capacitor's value (its kind's tolerance and
// drift): whether it may stop is asked over the whole box. None: the parts exactly as marked, the
// currents drawn still anywhere up to their most.
using Spread_by_capacitor = std::function<Part_spread(double c)>;

struct Astable_target {
    double frequency = 0;       // Hz
    std::optional<double> duty; // percent
    Circuit circuit = Circuit::Standard;
    Timing_model model; // what the parts give is what this chip on this supply makes of them
    Spread_by_capacitor spread;
};

struct Astable_candidate {
    Astable_parts parts;
    double error = 0; // the larger relative miss of frequency and, if targeted, duty
    // Somewhere in its box the timer stops: it ranks after every choice that runs throughout.
    bool may_stop = false;
};

struct Monostable_candidate {
    Monostable_parts parts;
    double error = 0;      // the relative miss of the pulse
    bool may_stop = false; // somewhere in its box, the pulse never ends
};

// How far a choice misses the target, as a fraction: |f - f_target| / f_target, or with a duty
// target the larger of that and |duty - duty_target| / duty_target. Infinite for a timer that
// stops and a pulse that never ends: no search offers those.
double Astable_error(const Astable_parts& parts, const Astable_target& target);
double Astable_error(const Astable_timing& timing, const Astable_target& target);
double Monostable_error(const Monostable_parts& parts, double pulse,
                        const Timing_model& model = {});

// Whether a choice stops, or its pulse never ends, somewhere in its box. The ideal chip's
// textbook formulas always run.
bool May_stop(const Astable_parts& parts, Circuit circuit, const Timing_model& model,
              const Spread_by_capacitor& spread = {});
bool May_stop(const Monostable_parts& parts, const Timing_model& model,
              const Spread_by_capacitor& spread = {});

// The ranking: the choices that run throughout their box first; then ascending error, where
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
                                                    const Spread_by_capacitor& spread = {});

// How many combinations of the lists a search leaves out because they do not run: an astable
// that stops, a monostable whose pulse never ends. Whether a timer runs depends on C only
// through its leakage.
std::uint64_t Stopped_astables(const Timing_model& model, Circuit circuit,
                               std::span<const double> resistors,
                               std::span<const double> capacitors);
std::uint64_t Endless_monostables(const Timing_model& model, std::span<const double> resistors,
                                  std::span<const double> capacitors);

} // namespace design
