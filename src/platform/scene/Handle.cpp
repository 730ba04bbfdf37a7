#include "scene/Handle.h"

#include <vector>

namespace fw {
namespace {

struct Slot {
    Handled* holder = nullptr;
    uint32_t generation = 1;
};

// One table for the whole process: the engine runs on one thread, and a handle must stay
// comparable across scene loads (a singleton's instance outlives its scene).
struct Table {
    std::vector<Slot> slots{Slot{}};  // slot 0 stays empty
    std::vector<uint32_t> free;
};

Table& table() {
    static Table* t = new Table;  // never destroyed: holders may die during static teardown
    return *t;
}

}  // namespace

Handled::Handled() {
    Table& t = table();
    uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = static_cast<uint32_t>(t.slots.size());
        t.slots.emplace_back();
    }
    t.slots[index].holder = this;
    handle_ = HandleId{index, t.slots[index].generation};
}

Handled::~Handled() {
    Slot& s = table().slots[handle_.index];
    s.holder = nullptr;
    s.generation += 1;
    table().free.push_back(handle_.index);
}

Handled* Handled::resolve(HandleId id) {
    const Table& t = table();
    if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[id.index];
    return s.generation == id.generation ? s.holder : nullptr;
}

}  // namespace fw
