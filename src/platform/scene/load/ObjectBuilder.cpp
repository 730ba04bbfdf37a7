/*
 * Turns descriptions into scene objects in two passes over the whole tree. The first makes
 * objects, components and children and notes each one's address in its description's built
 * pointer; the second converts the JSON values and follows those pointers, so a reference may
 * point forward or into another root.
 */
#include "scene/load/ObjectBuilder.h"

#include "scene/SceneObject.h"
#include "scene/TypeInfo.h"
#include "scene/World.h"
#include "scene/load/ValueConverter.h"

namespace fw {

std::vector<SceneObject*> ObjectBuilder::build(SceneDesc& roots) {
    std::vector<SceneObject*> out;
    out.reserve(roots.size());
    for (auto& root : roots) {
        SceneObject& o = world_.createDetached(root->name);
        buildNode(*root, o);
        out.push_back(&o);
    }
    // Waits until the loop above has built the last root: a field of the first root may refer to
    // it.
    for (auto& root : roots) setFields(*root);
    return out;
}

void ObjectBuilder::buildNode(NodeDesc& desc, SceneObject& o) {
    desc.built = &o;
    o.tag_ = desc.tag;
    o.switchedOn_ = desc.active;
    o.localPosition_ = desc.position;
    o.localRotation_ = quatFromEulerDegrees(desc.rotation);
    o.localScale_ = desc.scale;
    for (auto& c : desc.components) {
        std::unique_ptr<Behaviour> b = c.type->create();
        b->setEnabled(c.enabled);
        // The address stays good after the move below, which hands over ownership only.
        c.built = b.get();
        o.attachComponent(std::move(b));
    }
    o.children_.reserve(desc.children.size());
    for (auto& ch : desc.children) {
        auto child = std::unique_ptr<SceneObject>(new SceneObject(world_, ch->name));
        child->parent_ = &o;
        SceneObject& ref = *child;
        o.children_.push_back(std::move(child));
        buildNode(*ch, ref);
    }
}

void ObjectBuilder::setFields(NodeDesc& desc) {
    for (auto& c : desc.components)
        for (auto& f : c.fields)
            if (auto v = values_.convert(*f.info, *f.value, f.where, f.base, true))
                f.info->set(*c.built, *v);
    for (auto& ch : desc.children) setFields(*ch);
}

}  // namespace fw
