#pragma once

#include <queue>

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

namespace design {

// The best `top` candidates seen so far, the worst of them on top.
template <typename Candidate> class Best {
public:
    explicit Best(int top) : top_(static_cast<std::size_t>(top)) {}

    // A candidate with an infinite error (a timer that stops, a pulse that never ends) is no
    // answer: it is never kept, so it can neither rank nor loosen a bound.
    void Offer(const Candidate& candidate) {
        if (!(candidate.error < std::numeric_limits<double>::infinity()))
            return;
        if (heap_.size() < top_) {
            heap_.push(candidate);
        } else if (Ranked_before(candidate, heap_.top())) {
            heap_.pop();
            heap_.push(candidate);
        }
    }
    // No candidate with a larger error can rank any more. While a kept one may stop, any that
    // runs still can.
    double Worst_error() const {
        return heap_.size() < top_ || heap_.top().may_stop ? std::numeric_limits<double>::infinity()
                                                           : heap_.top().error;
    }

    std::vector<Candidate> Ranked() && {
        std::vector<Candidate> ranked;
        ranked.reserve(heap_.size());
        for (; !heap_.empty(); heap_.pop())
            ranked.push_back(heap_.top());
        std::reverse(ranked.begin(), ranked.end());
        return ranked;
    }

private:
    struct Later {
        bool operator()(const Candidate& a, const Candidate& b) const {
            return Ranked_before(a, b);
        }
    };
    std::size_t top_;
    std::priority_queue<Candidate, std::vector<Candidate>, Later> heap_;
};

} // namespace design
