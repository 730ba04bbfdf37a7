#pragma once
// Numbers read from scene JSON the one way every stage reads them: fields, struct members and
// call arguments share the 32-bit readers, so a value that does not fit is refused alike.

#include <cstdint>
#include <optional>
#include <string>

#include "scene/load/SceneErrors.h"

namespace fw {

// Whether v is an array of n numbers.
bool isNumbers(const json& v, size_t n);

// A JSON integer (the caller has checked it is one) as a 32-bit int; nullopt, reported, when it
// does not fit.
std::optional<int32_t> readInt32(const json& v, const Where& at, SceneErrors& errors);
// A JSON number (checked) as a float; nullopt, reported, when it is too big for one.
std::optional<float> readFloat32(const json& v, const Where& at, SceneErrors& errors);

// A number as a scene file would write it: 35791394, 0.5, -3.
std::string numberText(double x);

}  // namespace fw
