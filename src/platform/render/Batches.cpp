/*
 * A counting sort over reused vectors: clear() sizes the counters, add() tallies, and sort() must
 * run once after the last add(), because it turns the counts into offsets in place.
 */
#include "render/Batches.h"

namespace fw {

void Batches::clear(std::size_t batchCount) {
    added_.clear();
    batchOf_.clear();
    start_.assign(batchCount + 1, 0);
}

void Batches::add(std::uint32_t item, std::uint32_t batch) {
    added_.push_back(item);
    batchOf_.push_back(batch);
    // Counted one place up, so that summing gives starts: counts 2, 1 become 0, 2, 3.
    ++start_[batch + 1];
}

void Batches::sort() {
    for (std::size_t b = 1; b < start_.size(); ++b) start_[b] += start_[b - 1];
    fill_.assign(start_.begin(), start_.end() - 1);
    sorted_.resize(added_.size());
    for (std::size_t i = 0; i < added_.size(); ++i) sorted_[fill_[batchOf_[i]]++] = added_[i];
}

}  // namespace fw
