#pragma once
// Arithmetic on the numbers the game saves (balances, level numbers). The store holds 32-bit
// integers; a sum or a product past either end stops at that end instead of wrapping, so a
// balance near the top stays at the top and never turns negative. Products are made in 64 bits
// (a 32-bit number times a 32-bit number always fits) and brought back with clamp.

#include <algorithm>
#include <cstdint>
#include <limits>

namespace stored {

// value held at the ends of the 32-bit range.
constexpr int32_t clamp(int64_t value) {
    return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}

// value + delta, held at the ends of the range. Every change of a saved number goes through it.
constexpr int32_t add(int32_t value, int64_t delta) {
    // Past twice the range the result is an end anyway; bounding delta first keeps the sum itself
    // from wrapping.
    constexpr int64_t kReach = int64_t{1} << 33;
    return clamp(value + std::clamp(delta, -kReach, kReach));
}

}  // namespace stored
