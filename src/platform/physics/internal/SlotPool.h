#pragma once
// Owns items in numbered slots with a generation each, so that a handle (index, generation)
// to a removed item reads as absent even after its slot is reused. Items never move: Bullet
// keeps pointers into them.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace fw {

template <class T>
class SlotPool {
  public:
    struct Handle {
        uint32_t index;
        uint32_t generation;
    };

    Handle insert(std::unique_ptr<T> item) {
        uint32_t index;
        if (free_.empty()) {
            index = uint32_t(slots_.size());
            slots_.emplace_back();
        } else {
            index = free_.back();
            free_.pop_back();
        }
        slots_[index].item = std::move(item);
        return {index, slots_[index].generation};
    }

    // The live item the handle names, or nullptr.
    T* find(uint32_t index, uint32_t generation) const {
        if (index >= slots_.size() || slots_[index].generation != generation) return nullptr;
        return slots_[index].item.get();
    }

    // The item in a slot known to be live.
    T& at(uint32_t index) const { return *slots_[index].item; }

    void erase(uint32_t index) {
        Slot& slot = slots_[index];
        slot.item.reset();
        slot.generation = slot.generation == UINT32_MAX ? 1 : slot.generation + 1;
        free_.push_back(index);
    }

    // Calls fn(item) on every live item, in slot order.
    template <class Fn>
    void forEach(Fn&& fn) const {
        for (const Slot& slot : slots_) {
            if (slot.item) fn(*slot.item);
        }
    }

    void clear() {
        slots_.clear();
        free_.clear();
    }

  private:
    struct Slot {
        std::unique_ptr<T> item;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

}  // namespace fw
