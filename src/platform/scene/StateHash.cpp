/*
 * Folds the game clock and the scene tree into one 64-bit number. stateHash walks the roots depth
 * first through hashObject, which passes each component's reflected fields to hashValue and
 * hashScalar. One Hasher carries the running value through all of them, so the order of roots,
 * children, components and fields affects the result.
 */
#include "scene/StateHash.h"

#include <cstring>
#include <string_view>

#include "scene/World.h"

namespace fw {
namespace {

// FNV-1a over the bytes fed in.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    }
    template <class T>
    void pod(const T& v) {
        // Raw bytes go in, so floats must match bit for bit: 0.0 and -0.0 hash differently.
        bytes(&v, sizeof v);
    }
    // The length goes first to keep neighbouring texts apart: "ab", "c" and "a", "bc" would
    // otherwise feed the same bytes.
    void text(std::string_view s) {
        pod(s.size());
        bytes(s.data(), s.size());
    }
};

// The variant index separates alternatives whose bytes agree. Object and component references hash
// by object name, because addresses differ between runs.
void hashScalar(Hasher& h, const FieldScalar& s) {
    h.pod(s.index());
    std::visit(
        [&](const auto& v) {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::string>)
                h.text(v);
            else if constexpr (std::is_same_v<V, SceneObject*>)
                h.text(v ? v->name() : "");
            else if constexpr (std::is_same_v<V, Behaviour*>)
                h.text(v ? v->object().name() : "");
            else if constexpr (std::is_same_v<V, CallBinding>)
                h.text(v.method);
            else if constexpr (std::is_same_v<V, std::monostate>)
                h.pod(0);
            else
                h.pod(v);
        },
        s);
}

void hashValue(Hasher& h, const FieldValue& v) {
    hashScalar(h, v.scalar);
    h.pod(v.items.size());
    for (const FieldScalar& item : v.items) hashScalar(h, item);
    // Only arrays of structs have records: the other fields hash as they always did.
    if (v.records.empty()) return;
    h.pod(v.records.size());
    for (const auto& record : v.records)
        for (const FieldValue& member : record) hashValue(h, member);
}

void hashObject(Hasher& h, const SceneObject& o) {
    h.text(o.name());
    h.text(o.tag());
    h.pod(o.switchedOn());
    h.pod(o.localPosition());
    h.pod(o.localRotation());
    h.pod(o.localScale());
    for (const auto& c : o.components()) {
        h.text(c->type().name());
        h.pod(c->enabled());
        for (const FieldInfo& f : c->type().fields()) hashValue(h, f.get(*c));
    }
    // The child count marks where a subtree ends, so a child and a following sibling are told
    // apart.
    h.pod(o.childCount());
    for (size_t i = 0; i < o.childCount(); ++i) hashObject(h, *o.child(i));
}

}  // namespace

uint64_t stateHash(const World& world) {
    Hasher h;
    h.pod(world.time().gameTime);
    h.pod(world.time().frame);
    for (const auto& root : world.roots()) hashObject(h, *root);
    return h.h;
}

}  // namespace fw
