/*
 * Turns a call binding in JSON into a CallBinding, checked against the type information of the
 * component it names or finds. The order is fixed by what each step needs: the method name helps
 * to pick the component, the component's type supplies the method, and the method's argument kind
 * decides how "arg" is read. Checking and building share this path, so both apply the same tests;
 * build only decides whether pointers to built parts are stored.
 */
#include "scene/load/CallBindingReader.h"

#include "scene/SceneObject.h"
#include "scene/TypeInfo.h"
#include "scene/load/JsonNumbers.h"

namespace fw {

std::optional<CallBinding> CallBindingReader::read(const json& v, NodeDesc* base, const Where& at,
                                                   bool build) {
    if (!v.is_object()) {
        errors_.add(at, std::string("expected a call binding ({\"target\", \"method\", \"arg\"}), "
                                    "got ") +
                            typeName(v));
        return std::nullopt;
    }
    // The result is not used here, so a stray key does not by itself end the reading.
    errors_.allowKeys(v, at, {"target", "component", "method", "arg"});
    auto m = v.find("method");
    if (m == v.end() || !m->is_string()) {
        errors_.add(at / "method", "expected the name of the method to call");
        return std::nullopt;
    }
    const std::string& methodName = m->get_ref<const std::string&>();
    ComponentDesc* component = target(v, base, at, methodName);
    if (!component) return std::nullopt;
    // Fails only when "component" was given: the search without one has already matched the
    // method.
    const MethodInfo* method = component->type->method(methodName);
    if (!method) {
        errors_.add(at / "method", std::string("expected a method of ") +
                                       std::string(component->type->name()) + ", not '" +
                                       methodName + "'");
        return std::nullopt;
    }
    CallBinding binding;
    binding.method = method->name;
    if (build) binding.target = component->built;
    if (!readArg(v, *method, base, at, build, binding)) return std::nullopt;
    return binding;
}

ComponentDesc* CallBindingReader::target(const json& v, NodeDesc* base, const Where& at,
                                         const std::string& method) {
    if (v.contains("component")) return refs_.component(v, base, at, nullptr, "target");
    NodeDesc* node = refs_.object(v, base, at, "target");
    // List order decides between several components with the method, so reordering them can change
    // which one is called.
    if (!node) return nullptr;
    // Without a named component, the first one that has the method.
    for (auto& c : node->components)
        if (c.type->method(method)) return &c;
    errors_.add(at / "method",
                "no component of '" + node->name + "' has a method '" + method + "'");
    return nullptr;
}

bool CallBindingReader::readArg(const json& v, const MethodInfo& method, NodeDesc* base,
                                const Where& at, bool build, CallBinding& binding) {
    // The binding's argument is written only on success; a method without one leaves it as
    // constructed.
    auto a = v.find("arg");
    if (a == v.end()) {
        if (method.arg == ArgKind::None) return true;
        return errors_.add(at / "arg", method.name + " needs an argument");
    }
    const Where argAt = at / "arg";
    switch (method.arg) {
        case ArgKind::None:
            // The key alone is enough to be refused here, even as "arg": null.
            return errors_.add(argAt, method.name + " takes no argument");
        case ArgKind::Int: {
            // A number written 3.0 is a floating-point value in JSON and is refused; 3 passes.
            if (!a->is_number_integer())
                return errors_.add(argAt, method.name + " takes an integer");
            std::optional<int32_t> n = readInt32(*a, argAt, errors_);
            if (n) binding.arg = *n;
            return n.has_value();
        }
        case ArgKind::Float: {
            // Integers pass too, so 3 need not be written 3.0.
            if (!a->is_number()) return errors_.add(argAt, method.name + " takes a number");
            std::optional<float> x = readFloat32(*a, argAt, errors_);
            if (x) binding.arg = *x;
            return x.has_value();
        }
        case ArgKind::String:
            if (!a->is_string()) return errors_.add(argAt, method.name + " takes a string");
            binding.arg = a->get<std::string>();
            return true;
        case ArgKind::Object: {
            // The path is resolved while checking as well, so a bad one is refused before anything
            // is built.
            NodeDesc* node = refs_.object(*a, base, argAt);
            if (!node) return false;
            binding.arg = Ref<SceneObject>(build ? node->built : nullptr);
            return true;
        }
    }
    return false;
}

}  // namespace fw
