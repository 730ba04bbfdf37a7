#pragma once
// Generational handles: every scene object and behaviour component holds a slot in one table;
// a slot's generation changes when its holder is destroyed, so an old handle reads as absent
// instead of dangling.

#include <cstdint>

namespace fw {

struct HandleId {
    uint32_t index = 0;  // 0 is never a live slot
    uint32_t generation = 0;

    uint64_t packed() const { return (uint64_t{generation} << 32) | index; }
    static HandleId unpack(uint64_t v) {
        return HandleId{static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32)};
    }
    friend bool operator==(HandleId, HandleId) = default;
};

// Base of everything a Ref can point to. A copy gets a slot of its own.
class Handled {
  public:
    Handled();
    Handled(const Handled&) : Handled() {}
    Handled& operator=(const Handled&) { return *this; }
    ~Handled();

    HandleId handle() const { return handle_; }

    // The live holder of the handle, or nullptr.
    static Handled* resolve(HandleId id);

  private:
    HandleId handle_;
};

}  // namespace fw
