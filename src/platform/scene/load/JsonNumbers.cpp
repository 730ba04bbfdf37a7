/*
 * Number checks and conversions for scene data: out-of-range values are reported, not wrapped or
 * turned into infinity. Callers check the JSON type first.
 */
#include "scene/load/JsonNumbers.h"

#include <climits>
#include <cmath>
#include <sstream>

namespace fw {

bool isNumbers(const json& v, size_t n) {
    if (!v.is_array() || v.size() != n) return false;
    for (const json& x : v)
        if (!x.is_number()) return false;
    return true;
}

std::optional<int32_t> readInt32(const json& v, const Where& at, SceneErrors& errors) {
    // Unsigned values are compared unsigned: 18446744073709551615 read as int64_t would become -1
    // and pass.
    if (v.is_number_unsigned() ? v.get<uint64_t>() > INT32_MAX
                               : v.get<int64_t>() < INT32_MIN || v.get<int64_t>() > INT32_MAX) {
        errors.add(at, "expected a 32-bit integer, got a number out of range");
        return std::nullopt;
    }
    return static_cast<int32_t>(v.get<int64_t>());
}

std::optional<float> readFloat32(const json& v, const Where& at, SceneErrors& errors) {
    const double x = v.get<double>();
    // Tested after narrowing, since 1e39 is finite as a double but not as a float.
    if (!std::isfinite(static_cast<float>(x))) {
        errors.add(at, "expected a number, got one too big for a 32-bit float");
        return std::nullopt;
    }
    return static_cast<float>(x);
}

std::string numberText(double x) {
    std::ostringstream out;
    out.precision(10);
    out << x;
    return out.str();
}

}  // namespace fw
