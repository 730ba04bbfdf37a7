/*
 * Finds what a reference in the scene data points at, working on descriptions alone, so it serves
 * before and after the objects exist. A component reference first goes through object() for its
 * node and then searches that node by type; object() in turn uses resolve() and descend() to walk
 * the names. Each failed lookup through object() or component() adds an error, while the two path
 * walkers just return null.
 */
#include "scene/load/ReferenceResolver.h"

#include "scene/TypeInfo.h"

namespace fw {

NodeDesc* ReferenceResolver::descend(NodeDesc& from, std::string_view path) {
    NodeDesc* at = &from;
    if (path == "." || path.empty()) return at;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        NodeDesc* next = nullptr;
        // The first child of that name is taken and there is no way back: if two children are
        // called "Arm", the second can't be reached.
        for (auto& ch : at->children)
            if (ch->name == name) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        // "Arm/Hand" leaves "Hand" for the next turn, and "Hand" leaves nothing, which ends the
        // loop.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at;
}

NodeDesc* ReferenceResolver::resolve(std::string_view path, NodeDesc* base) const {
    if (base) return descend(*base, path);
    const size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    // Roots that share a name are tried in turn until one holds the rest of the path.
    for (const auto& root : roots_) {
        if (root->name != first) continue;
        if (slash == std::string_view::npos) return root.get();
        if (NodeDesc* found = descend(*root, path.substr(slash + 1))) return found;
    }
    return nullptr;
}

NodeDesc* ReferenceResolver::object(const json& v, NodeDesc* base, const Where& at,
                                    const char* key) {
    auto p = v.is_object() ? v.find(key) : v.end();
    if (!v.is_object() || p == v.end() || !p->is_string()) {
        errors_.add(at, std::string("expected {\"") + key + "\": path}, got " + typeName(v));
        return nullptr;
    }
    const std::string& path = p->get_ref<const std::string&>();
    NodeDesc* target = resolve(path, base);
    if (!target) errors_.add(at / key, "no object at the path '" + path + "'");
    return target;
}

ComponentDesc* ReferenceResolver::component(const json& v, NodeDesc* base, const Where& at,
                                            const TypeInfo* wanted, const char* key) {
    NodeDesc* node = object(v, base, at, key);
    if (!node) return nullptr;
    const TypeInfo* type = wanted;
    if (auto c = v.find("component"); c != v.end()) {
        const TypeInfo* named =
            c->is_string() ? TypeRegistry::global().find(c->get<std::string>()) : nullptr;
        if (!named) {
            errors_.add(at / "component", "expected a component type name");
            return nullptr;
        }
        if (wanted && !named->isA(*wanted)) {
            errors_.add(at / "component",
                        std::string(named->name()) + " is not a " + std::string(wanted->name()));
            return nullptr;
        }
        // The named type is the same as wanted or derived from it, so it narrows the search.
        type = named;
    }
    for (auto& c : node->components)
        if (!type || c.type->isA(*type)) return &c;
    errors_.add(at, "the object '" + node->name + "' has no " +
                        (type ? std::string(type->name()) : std::string("component")));
    return nullptr;
}

}  // namespace fw
