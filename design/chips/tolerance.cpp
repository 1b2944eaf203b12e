#include "chips/tolerance.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace design {
namespace {

constexpr double Infinity = std::numeric_limits<double>::infinity();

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

// One board of the box: R1, R2, C, the supply, and the share of the most current drawn.
using Board = std::array<double, 5>;
constexpr std::size_t Share = 4;
struct Box {
    Board low, high;
};

Box Box_of(const Astable_parts& parts, const Part_spread& t, const Timing_model& model) {
    const Ends supply = Supplies_of(model, t);
    const double draws = model.Ideal() ? 0 : 1;
    return {{Low(parts.r1, t.resistor), Low(parts.r2, t.resistor), Low(parts.c, t.capacitor_down),
             supply.at[0], 0},
            {High(parts.r1, t.resistor), High(parts.r2, t.resistor), High(parts.c, t.capacitor_up),
             supply.at[supply.count - 1], draws}};
}

// The least and the most of a figure over the box. Most figures move one way with each term, and
// the corners hold their ends; but the frequency turns with the current drawn (leakage slows the
// charge and speeds the fall) and, where the discharge pin sits near a third of Vcc, with R1. So
// each corner is taken with the current at a few shares, and from the least and the most found,
// each term in turn is searched along its range, a few steps then golden section, three times over.
// A figure that is not a number, of a board that stops where it means nothing, is passed over. The
// shares of the current drawn at which a board runs: one stretch, as the more is drawn the less the
// capacitor charges toward and the further it falls; empty (low above high) where it runs at none.
struct Stretch {
    double low = 0, high = 1;
};

template <typename Figure, typename Runs> class Extremes {
public:
    Extremes(const Box& box, Figure figure, Runs runs) : box_(box), figure_(figure), runs_(runs) {}

    Band Over(const Board& nominal) {
        Take(nominal, figure_(nominal));
        Board board{};
        for (int corner = 0; corner < 16; ++corner) {
            for (std::size_t d = 0; d < Share; ++d)
                board[d] = corner >> d & 1 ? box_.high[d] : box_.low[d];
            // Both ends of the current, then steps across the stretch where the board runs: a
            // narrow one holds the most of its figure that steps across the whole would miss.
            for (const double share : {box_.low[Share], box_.high[Share]}) {
                board[Share] = share;
                Take(board, figure_(board));
            }
            const Stretch running = runs_(board);
            for (int step = 0; step <= Steps && running.low <= running.high; ++step) {
                board[Share] = running.low + (running.high - running.low) * step / Steps;
                Take(board, figure_(board));
            }
        }
        for (const bool most : {false, true})
            for (int round = 0; round < Rounds; ++round)
                for (std::size_t d = 0; d <= Share; ++d)
                    Along(d, most);
        return band_;
    }

private:
    static constexpr int Steps = 4, Golden_steps = 12, Rounds = 3;

    double Between(std::size_t d, double t) const {
        return box_.low[d] + (box_.high[d] - box_.low[d]) * t;
    }
    void Take(const Board& board, double value) {
        if (std::isnan(value))
            return;
        if (value < band_.min)
            band_.min = value, least_ = board;
        if (value > band_.max)
            band_.max = value, most_ = board;
    }
    // From the extreme found so far, along term `d`.
    void Along(std::size_t d, bool most) {
        if (box_.low[d] == box_.high[d])
            return;
        Board board = most ? most_ : least_;
        // Along the current, across the stretch where the board runs, if it runs anywhere.
        double low = box_.low[d], high = box_.high[d];
        if (d == Share)
            if (const Stretch running = runs_(board); running.low < running.high)
                low = running.low, high = running.high;
        auto at = [&](double t) {
            board[d] = low + (high - low) * t;
            const double value = figure_(board);
            Take(board, value);
            return value;
        };
        std::array<double, Steps + 1> values{};
        for (int step = 0; step <= Steps; ++step)
            values[static_cast<std::size_t>(step)] = at(double(step) / Steps);
        std::size_t k = 0;
        for (std::size_t i = 1; i < values.size(); ++i)
            if (most ? values[i] > values[k] : values[i] < values[k])
                k = i;
        // The extreme lies within a step of the best step, at an end of the range too.
        const std::size_t from = k == 0 ? 0 : k - 1, to = std::min<std::size_t>(k + 1, Steps);
        if (std::isnan(values[from]) || std::isnan(values[to]))
            return;
        const double golden = (std::sqrt(5.0) - 1) / 2;
        double a = double(from) / Steps, b = double(to) / Steps;
        double x1 = b - golden * (b - a), x2 = a + golden * (b - a);
        double f1 = at(x1), f2 = at(x2);
        for (int step = 0; step < Golden_steps; ++step) {
            if (most ? f1 > f2 : f1 < f2) {
                b = x2, x2 = x1, f2 = f1;
                f1 = at(x1 = b - golden * (b - a));
            } else {
                a = x1, x1 = x2, f1 = f2;
                f2 = at(x2 = a + golden * (b - a));
            }
        }
    }

    Box box_;
    Figure figure_;
    Runs runs_;
    Band band_{Infinity, -Infinity};
    Board least_{}, most_{};
};

template <typename Figure, typename Runs>
Band Over_box(const Box& box, const Board& nominal, Figure figure, Runs runs) {
    return Extremes<Figure, Runs>(box, figure, runs).Over(nominal);
}

// Where a rising predicate of the share first holds, to a millionth.
template <typename Holds> double First_share(Holds holds) {
    double low = 0, high = 1;
    while (high - low > 1e-6) {
        const double middle = (low + high) / 2;
        (holds(middle) ? high : low) = middle;
    }
    return high;
}

} // namespace

// The more the current drawn, the less the capacitor charges toward and the further it falls:
// the charge is asked with the most, the fall with none.
bool Runs_throughout(const Astable_parts& parts, Circuit circuit, const Timing_model& model,
                     const Part_spread& spread) {
    if (model.Ideal())
        return true;
    if (!model.Charges(parts, circuit) || !Discharges_throughout(parts, circuit, model, spread))
        return false;
    bool runs = true;
    Each_corner(parts, spread, model, [&](const Astable_parts& p, double vcc) {
        runs = runs && model.At_corner(vcc, 1, parts.c).Charges(p, circuit);
    });
    return runs;
}

bool Discharges_throughout(const Astable_parts& parts, Circuit circuit, const Timing_model& model,
                           const Part_spread& spread) {
    if (model.Ideal())
        return true;
    bool falls = model.Discharges(parts.r1, parts.r2, parts.c, circuit);
    Each_corner(parts, spread, model, [&](const Astable_parts& p, double vcc) {
        falls = falls && model.At_corner(vcc, 0, parts.c).Discharges(p.r1, p.r2, p.c, circuit);
    });
    return falls;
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
    const double vcc = model.Supply_used().vcc;
    const double typical = model.Drawn_current(parts.c);
    auto timing = [&](const Board& b) {
        return model.Ideal()
                   ? model.Astable({b[0], b[1], b[2]}, circuit)
                   : model.At_corner(b[3], b[Share], parts.c).Astable({b[0], b[1], b[2]}, circuit);
    };
    const Box box = Box_of(parts, spread, model);
    // The nominal board draws the typical current: its share of the most.
    const double most = model.At_corner(vcc, 1, parts.c).Drawn_current(parts.c);
    const Board nominal{parts.r1, parts.r2, parts.c, vcc,
                        model.Ideal() || most == 0 ? 0 : typical / most};
    auto runs = [&](const Board& b) {
        if (model.Ideal())
            return Stretch{0, 0};
        const Astable_parts p{b[0], b[1], b[2]};
        auto charges = [&](double share) {
            return model.At_corner(b[3], share, parts.c).Charges(p, circuit);
        };
        auto discharges = [&](double share) {
            return model.At_corner(b[3], share, parts.c).Discharges(p.r1, p.r2, p.c, circuit);
        };
        return Stretch{discharges(0) ? 0 : First_share(discharges),
                       charges(1) ? 1 : First_share([&](double x) { return !charges(x); })};
    };
    Astable_bands bands{
        Over_box(
            box, nominal, [&](const Board& b) { return timing(b).frequency; }, runs),
        Over_box(
            box, nominal, [&](const Board& b) { return timing(b).duty; }, runs)};
    // The nominal figures themselves, to the last bit, whatever the corners' rounding.
    const Astable_timing at_nominal = model.Astable(parts, circuit);
    Widen(bands.frequency, at_nominal.frequency);
    Widen(bands.duty, at_nominal.duty);
    return bands;
}

Band Worst_case(const Monostable_parts& parts, const Part_spread& spread,
                const Timing_model& model) {
    const double vcc = model.Supply_used().vcc;
    Box box = Box_of({parts.r1, parts.r1, parts.c}, spread, model);
    box.high[1] = box.low[1] = parts.r1; // no R2
    const double most = model.At_corner(vcc, 1, parts.c).Drawn_current(parts.c);
    const Board nominal{parts.r1, parts.r1, parts.c, vcc,
                        model.Ideal() || most == 0 ? 0 : model.Drawn_current(parts.c) / most};
    auto pulse = [&](const Board& b) {
        return model.Ideal() ? model.Pulse({b[0], b[2]})
                             : model.At_corner(b[3], b[Share], parts.c).Pulse({b[0], b[2]});
    };
    // The pulse lengthens with the current drawn, to none where it never ends: the corners' ends
    // of the current hold its extremes.
    Band band = Over_box(box, nominal, pulse, [](const Board&) { return Stretch{1, 0}; });
    Widen(band, model.Pulse(parts));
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
