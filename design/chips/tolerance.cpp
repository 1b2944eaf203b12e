#include "chips/tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace design {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double Not_a_number = std::numeric_limits<double>::quiet_NaN();
// The current drawn is taken at this many steps from none to the most, and an extreme between two
// steps is then narrowed by this many steps of golden section: to a few thousandths of its share,
// where a smooth figure is flat to far below the four digits shown.
constexpr int Share_steps = 4;
constexpr int Golden_steps = 12;

double Low(double value, double percent) {
    return value * (1 - percent / 100);
}
double High(double value, double percent) {
    return value * (1 + percent / 100);
}

// Both ends of a term, or its one value where it does not move.
struct Ends {
    std::array<double, 2> at;
    int count;
};
Ends Ends_of(double value, double down, double up) {
    const double low = Low(value, down), high = High(value, up);
    return low == high ? Ends{{value, value}, 1} : Ends{{low, high}, 2};
}

// The supplies of the box. The ideal chip's textbook formulas do not depend on the supply.
Ends Supplies_of(const Timing_model& model, const Part_spread& t) {
    const double vcc = model.Supply_used().vcc;
    return model.Ideal() ? Ends{{vcc, vcc}, 1} : Ends_of(vcc, t.supply, t.supply);
}

// Every corner of the box's parts and supply.
template <typename Visit>
void Each_corner(const Astable_parts& parts, const Part_spread& t, const Timing_model& model,
                 Visit visit) {
    const Ends r1 = Ends_of(parts.r1, t.resistor, t.resistor);
    const Ends r2 = Ends_of(parts.r2, t.resistor, t.resistor);
    const Ends c = Ends_of(parts.c, t.capacitor_down, t.capacitor_up);
    const Ends supply = Supplies_of(model, t);
    for (int i = 0; i < r1.count; ++i)
        for (int j = 0; j < r2.count; ++j)
            for (int k = 0; k < c.count; ++k)
                for (int s = 0; s < supply.count; ++s)
                    visit(Astable_parts{r1.at[i], r2.at[j], c.at[k]}, supply.at[s]);
}

template <typename Visit>
void Each_corner(const Monostable_parts& parts, const Part_spread& t, const Timing_model& model,
                 Visit visit) {
    const Ends r1 = Ends_of(parts.r1, t.resistor, t.resistor);
    const Ends c = Ends_of(parts.c, t.capacitor_down, t.capacitor_up);
    const Ends supply = Supplies_of(model, t);
    for (int i = 0; i < r1.count; ++i)
        for (int k = 0; k < c.count; ++k)
            for (int s = 0; s < supply.count; ++s)
                visit(Monostable_parts{r1.at[i], c.at[k]}, supply.at[s]);
}

void Widen(Band& band, double value) {
    if (std::isnan(value))
        return;
    band.min = std::min(band.min, value);
    band.max = std::max(band.max, value);
}

// The least and the most of a figure of the share of the most current drawn, over [0, 1]: taken
// at a few shares, then each extreme that lies between two of them narrowed by golden section. A
// figure that is not a number, of a board that stops where it means nothing, is passed over.
template <typename Figure> Band Over_shares(Figure figure) {
    std::array<double, Share_steps + 1> at{};
    Band band{Infinity, -Infinity};
    for (int k = 0; k <= Share_steps; ++k)
        Widen(band, at[static_cast<std::size_t>(k)] = figure(double(k) / Share_steps));
    auto narrow = [&](bool most) {
        std::size_t k = 0;
        for (std::size_t i = 1; i < at.size(); ++i)
            if (most ? at[i] > at[k] : at[i] < at[k])
                k = i;
        if (k == 0 || k == Share_steps || std::isnan(at[k - 1]) || std::isnan(at[k + 1]))
            return;
        const double golden = (std::sqrt(5.0) - 1) / 2;
        double a = double(k - 1) / Share_steps, b = double(k + 1) / Share_steps;
        double x1 = b - golden * (b - a), x2 = a + golden * (b - a);
        double f1 = figure(x1), f2 = figure(x2);
        for (int step = 0; step < Golden_steps; ++step) {
            Widen(band, f1);
            Widen(band, f2);
            if (most ? f1 > f2 : f1 < f2) {
                b = x2, x2 = x1, f2 = f1;
                x1 = b - golden * (b - a);
                f1 = figure(x1);
            } else {
                a = x1, x1 = x2, f1 = f2;
                x2 = a + golden * (b - a);
                f2 = figure(x2);
            }
        }
        Widen(band, f1);
        Widen(band, f2);
    };
    narrow(false);
    narrow(true);
    return band;
}

// A figure over the shares of the current drawn; the ideal chip draws none.
template <typename Figure> Band Over_currents(const Timing_model& model, Figure figure) {
    if (model.Ideal()) {
        const double value = figure(0.0);
        return {value, value};
    }
    return Over_shares(figure);
}

void Widen(Band& band, const Band& by) {
    if (by.min <= by.max) {
        Widen(band, by.min);
        Widen(band, by.max);
    }
}

} // namespace

bool Runs_throughout(const Astable_parts& parts, Circuit circuit, const Timing_model& model,
                     const Part_spread& spread) {
    if (model.Ideal())
        return true;
    if (!model.Charges(parts, circuit) || !model.Discharges(parts.r1, parts.r2, parts.c, circuit))
        return false;
    // The more the current drawn, the less the capacitor charges toward and the further it falls.
    bool runs = true;
    Each_corner(parts, spread, model, [&](const Astable_parts& p, double vcc) {
        runs = runs && model.At_corner(vcc, 1, parts.c).Charges(p, circuit) &&
               model.At_corner(vcc, 0, parts.c).Discharges(p.r1, p.r2, p.c, circuit);
    });
    return runs;
}

bool Ends_throughout(const Monostable_parts& parts, const Timing_model& model,
                     const Part_spread& spread) {
    if (model.Ideal())
        return true;
    using Fault = Timing_model::Endless_pulse;
    if (model.Pulse_fault(parts.r1, parts.c) != Fault::No)
        return false;
    bool ends = true;
    Each_corner(parts, spread, model, [&](const Monostable_parts& p, double vcc) {
        ends = ends && model.At_corner(vcc, 1, parts.c).Pulse_fault(p.r1, p.c) == Fault::No;
    });
    return ends;
}

Astable_bands Worst_case(const Astable_parts& parts, Circuit circuit, const Part_spread& spread,
                         const Timing_model& model) {
    const Astable_timing nominal = model.Astable(parts, circuit);
    const bool runs = std::isfinite(nominal.period);
    Astable_bands bands{{nominal.frequency, nominal.frequency},
                        runs ? Band{nominal.duty, nominal.duty} : Band{Infinity, -Infinity}};
    Each_corner(parts, spread, model, [&](const Astable_parts& p, double vcc) {
        auto timing = [&](double share) {
            return model.Ideal() ? model.Astable(p, circuit)
                                 : model.At_corner(vcc, share, parts.c).Astable(p, circuit);
        };
        Widen(bands.frequency,
              Over_currents(model, [&](double share) { return timing(share).frequency; }));
        Widen(bands.duty, Over_currents(model, [&](double share) {
                  const Astable_timing t = timing(share);
                  return std::isfinite(t.period) ? t.duty : Not_a_number;
              }));
    });
    if (bands.duty.min > bands.duty.max)
        bands.duty = {nominal.duty, nominal.duty}; // stopped everywhere: where it stops
    return bands;
}

Band Worst_case(const Monostable_parts& parts, const Part_spread& spread,
                const Timing_model& model) {
    const double nominal = model.Pulse(parts);
    Band band{nominal, nominal};
    Each_corner(parts, spread, model, [&](const Monostable_parts& p, double vcc) {
        Widen(band, Over_currents(model, [&](double share) {
                  return model.Ideal() ? model.Pulse(p) : model.At_corner(vcc, share, parts.c).Pulse(p);
              }));
    });
    return band;
}

Slow_corner Slow_corner_of(double r1, double r2, double c, const Timing_model& model,
                           const Part_spread& spread) {
    const double vcc = Low(model.Supply_used().vcc, spread.supply);
    return {model.Ideal() ? model : model.At_corner(vcc, 1, c), High(r1, spread.resistor),
            High(r2, spread.resistor), High(c, spread.capacitor_up)};
}

Band Widened_frequency(const Band& band, double spread) {
    return {band.min / (1 + spread),
            spread < 1 ? band.max / (1 - spread) : std::numeric_limits<double>::infinity()};
}

Band Widened_time(const Band& band, double spread) {
    return {band.min * std::max(0.0, 1 - spread), band.max * (1 + spread)};
}

} // namespace design
