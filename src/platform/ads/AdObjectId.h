#pragma once

#include <cstdint>

namespace fw {

// An ad object made by a network (a banner, an interstitial): generational, so an id kept after
// its object was destroyed names nothing, and every call with it is a logged no-op.
struct AdObjectId {
    uint32_t index = 0;  // 0 names nothing
    uint32_t generation = 0;

    explicit operator bool() const { return index != 0; }
    friend bool operator==(AdObjectId, AdObjectId) = default;
};

}  // namespace fw
