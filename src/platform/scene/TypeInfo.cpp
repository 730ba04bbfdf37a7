/*
 * Looks up behaviour types, fields and methods by name, and carries out calls bound by name.
 * CallBinding::invoke joins the parts: it resolves the target, finds the method in that
 * component's type and lets argumentFits check the argument before calling. Failed lookups give
 * nullptr, and a binding that cannot be carried out is logged and skipped.
 */
#include "scene/TypeInfo.h"

#include <algorithm>

#include "log/Log.h"
#include "scene/Behaviour.h"
#include "scene/SceneObject.h"

namespace fw {

// Types are compared by address along the base chain; a type is also its own kind.
bool TypeInfo::isA(const TypeInfo& other) const {
    for (const TypeInfo* t = this; t; t = t->base_)
        if (t == &other) return true;
    return false;
}

const FieldInfo* TypeInfo::field(std::string_view name) const {
    // Searched from the back so a derived class's field hides an inherited one of that name.
    for (auto it = fields_.rbegin(); it != fields_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view name) const {
    for (auto it = methods_.rbegin(); it != methods_.rend(); ++it)
        if (it->name == name) return &*it;
    return nullptr;
}

const MemberInfo* StructInfo::member(std::string_view name) const {
    for (const MemberInfo& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

// Built on first use, so it is ready even for a caller that runs during static initialisation.
TypeRegistry& TypeRegistry::global() {
    static TypeRegistry registry;
    return registry;
}

// Adding the same type again does nothing. Only the address is kept, so the TypeInfo must outlive
// its entry; of two types sharing a name, find returns the one added first.
void TypeRegistry::add(const TypeInfo& type) {
    if (std::find(types_.begin(), types_.end(), &type) == types_.end()) types_.push_back(&type);
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
    for (const TypeInfo* t : types_)
        if (t->name() == name) return t;
    return nullptr;
}

void CallBinding::invoke() const {
    Behaviour* b = target.get();
    if (!b) {
        log("a bound call to '", method, "' has no live target; skipped");
        return;
    }
    const MethodInfo* m = b->type().method(method);
    if (!m) {
        log(b->type().name(), " has no method '", method, "'; skipped");
        return;
    }
    if (!argumentFits(m->arg, arg)) {
        log(b->type().name(), ".", method, ": the bound argument does not fit; skipped");
        return;
    }
    m->call(*b, arg);
}

// The match is exact, with no number conversion: an int32_t 7 does not fit a Float method.
bool argumentFits(ArgKind kind, const MethodArg& arg) {
    switch (kind) {
        case ArgKind::None:
            return true;  // an argument given to a method without one is ignored
        case ArgKind::Int:
            return std::holds_alternative<int32_t>(arg);
        case ArgKind::Float:
            return std::holds_alternative<float>(arg);
        case ArgKind::String:
            return std::holds_alternative<std::string>(arg);
        case ArgKind::Object:
            return std::holds_alternative<Ref<SceneObject>>(arg);
    }
    return false;
}

}  // namespace fw
