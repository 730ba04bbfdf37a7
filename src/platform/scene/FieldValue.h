#pragma once
// The values a scene file can give a field or pass to a method called by name.

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include "scene/Math.h"
#include "scene/Ref.h"

namespace fw {

class SceneObject;
class Behaviour;

// The argument of a method called by name: none, an int, a float, a string or an object.
using MethodArg = std::variant<std::monostate, int32_t, float, std::string, Ref<SceneObject>>;

// A call bound in scene data: a method of a component, by name, with its argument. Buttons hold
// lists of them; several handlers of different components may sit on one button.
struct CallBinding {
    Ref<Behaviour> target;
    std::string method;
    MethodArg arg;

    // Calls the method; an absent target or unknown method is logged and skipped.
    void invoke() const;
};

// Struct: an item of an array of small structs, carried as a record of member values.
enum class ValueKind {
    Bool,
    Int,
    Float,
    String,
    Vec2,
    Vec3,
    Color,
    Object,
    Component,
    Call,
    Struct
};

// One field value, with references already resolved to live targets (or nullptr).
using FieldScalar = std::variant<std::monostate, bool, int32_t, float, std::string, Vec2, Vec3,
                                 Color, SceneObject*, Behaviour*, CallBinding>;

struct FieldValue {
    FieldScalar scalar;
    std::vector<FieldScalar> items;  // for array fields
    // For arrays of small structs: one record per item, a value per member in declared order.
    std::vector<std::vector<FieldValue>> records;
};

}  // namespace fw
