#pragma once

#include <cstdint>
#include <vector>

namespace fw {

// Draw items put in order of their batch (a mesh, drawn one way) by counting: one pass counts
// each batch, one places each item at its batch's next free slot. Linear in the items, and
// allocation-free once the vectors have grown to the scene's size.
class Batches {
  public:
    void clear(std::size_t batchCount);
    void add(std::uint32_t item, std::uint32_t batch);
    // Orders what was added: then items() lists them batch by batch.
    void sort();

    std::size_t batchCount() const { return start_.empty() ? 0 : start_.size() - 1; }
    std::size_t first(std::size_t batch) const { return start_[batch]; }
    std::size_t count(std::size_t batch) const { return start_[batch + 1] - start_[batch]; }
    const std::vector<std::uint32_t>& items() const { return sorted_; }

  private:
    std::vector<std::uint32_t> added_;
    std::vector<std::uint32_t> batchOf_;
    std::vector<std::uint32_t> start_;
    std::vector<std::uint32_t> fill_;
    std::vector<std::uint32_t> sorted_;
};

}  // namespace fw
