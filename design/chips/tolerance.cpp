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

// The one-shot's box has no R2: a term of 0 that does not move. The ideal chip's textbook
// formulas depend neither on the supply nor on any current.
Box Box_of(const Astable_parts& parts, const Part_spread& t, const Timing_model& model) {
    const double vcc = model.Supply_used().vcc;
    const double supply = model.Ideal() ? 0 : t.supply, draws = model.Ideal() ? 0 : 1;
    return {{Low(parts.r1, t.resistor), Low(parts.r2, t.resistor), Low(parts.c, t.capacitor_down),
             Low(vcc, supply), 0},
            {High(parts.r1, t.resistor), High(parts.r2, t.resistor), High(parts.c, t.capacitor_up),
             High(vcc, supply), draws}};
}
Box Box_of(const Monostable_parts& parts, const Part_spread& t, const Timing_model& model) {
    return Box_of(Astable_parts{parts.r1, 0, parts.c}, t, model);
}

// Every corner of the box's parts and supply, each once; the share is left as it is.
template <typename Visit> void Each_corner(const Box& box, Board board, Visit visit) {
    for (unsigned corner = 0; corner < 1u << Share; ++corner) {
        bool repeats = false;
        for (std::size_t d = 0; d < Share; ++d) {
            const bool high = corner >> d & 1;
            repeats = repeats || (high && box.low[d] == box.high[d]);
            board[d] = high ? box.high[d] : box.low[d];
        }
        if (!repeats)
            visit(board);
    }
}

// Whether a condition holds at every corner of the box's parts and supply.
template <typename Holds> bool At_every_corner(const Box& box, Holds holds) {
    bool all = true;
    Each_corner(box, Board{}, [&](const Board& board) { all = all && holds(board); });
    return all;
}

// The shares of the current drawn at which a board runs: one stretch, as the more is drawn the
// less the capacitor charges toward and the further it falls; empty (low above high) where it
// runs at none.
struct Stretch {
    double low = 0, high = 1;
};

// The least and the most of a figure over the box. Most figures move one way with each term, and
// the corners hold their ends; but the frequency turns with the current drawn (leakage slows the
// charge and speeds the fall) and, where the discharge pin sits near a third of Vcc, with R1. So
// each corner is taken with the current at a few shares, and from the least and the most found,
// each term in turn is searched along its range, a few steps then golden section, up to three
// times over. A figure that is not a number, of a board that stops where it means nothing, is
// passed over.
template <typename Figure, typename Runs> class Extremes {
public:
    Extremes(const Box& box, Figure figure, Runs runs) : box_(box), figure_(figure), runs_(runs) {}

    Band Over(const Board& nominal) {
        Take(nominal, figure_(nominal));
        Each_corner(box_, nominal, [&](Board board) {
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
        });
        // A round that moves the extreme nowhere ends its search: most figures are monotonic.
        for (const bool most : {false, true})
            for (int round = 0; round < Rounds; ++round) {
                const double before = most ? band_.max : band_.min;
                for (std::size_t d = 0; d <= Share; ++d)
                    Along(d, most);
                if ((most ? band_.max : band_.min) == before)
                    break;
            }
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

// The nominal board: the parts as marked on the supply given, drawing the typical current, which
// is a share of the most.
Board Nominal_board(const Astable_parts& parts, const Timing_model& model) {
    const double vcc = model.Supply_used().vcc;
    const double most = model.At_corner(vcc, 1, parts.c).Drawn_current(parts.c);
    return {parts.r1, parts.r2, parts.c, vcc,
            model.Ideal() || most == 0 ? 0 : model.Drawn_current(parts.c) / most};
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
    return model.Charges(parts, circuit) && Discharges_throughout(parts, circuit, model, spread) &&
           At_every_corner(Box_of(parts, spread, model), [&](const Board& b) {
               return model.At_corner(b[3], 1, parts.c).Charges({b[0], b[1], b[2]}, circuit);
           });
}

bool Discharges_throughout(const Astable_parts& parts, Circuit circuit, const Timing_model& model,
                           const Part_spread& spread) {
    if (model.Ideal())
        return true;
    return model.Discharges(parts.r1, parts.r2, parts.c, circuit) &&
           At_every_corner(Box_of(parts, spread, model), [&](const Board& b) {
               return model.At_corner(b[3], 0, parts.c).Discharges(b[0], b[1], b[2], circuit);
           });
}

bool Ends_throughout(const Monostable_parts& parts, const Timing_model& model,
                     const Part_spread& spread) {
    if (model.Ideal())
        return true;
    using Fault = Timing_model::Endless_pulse;
    return model.Pulse_fault(parts.r1, parts.c) == Fault::No &&
           At_every_corner(Box_of(parts, spread, model), [&](const Board& b) {
               return model.At_corner(b[3], 1, parts.c).Pulse_fault(b[0], b[2]) == Fault::No;
           });
}

Astable_bands Worst_case(const Astable_parts& parts, Circuit circuit, const Part_spread& spread,
                         const Timing_model& model) {
    auto timing = [&](const Board& b) {
        return model.Ideal()
                   ? model.Astable({b[0], b[1], b[2]}, circuit)
                   : model.At_corner(b[3], b[Share], parts.c).Astable({b[0], b[1], b[2]}, circuit);
    };
    const Box box = Box_of(parts, spread, model);
    const Board nominal = Nominal_board(parts, model);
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
    const Box box = Box_of(parts, spread, model);
    const Board nominal = Nominal_board({parts.r1, 0, parts.c}, model);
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
