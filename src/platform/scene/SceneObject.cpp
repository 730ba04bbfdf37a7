/*
 * Keeps the tree of scene objects and their transforms. Each object is owned by its parent's child
 * list or, without a parent, by the World's roots. World transforms are cached: a setter changes
 * local values and marks the subtree dirty, and the next read recomputes what it needs from the
 * parents down. Tags, activity and destruction are handed to the World.
 */
#include "scene/SceneObject.h"

#include <algorithm>

#include "scene/World.h"

namespace fw {

SceneObject::SceneObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::setTag(std::string tag) {
    world_->retag(*this, std::move(tag));
}

void SceneObject::setActive(bool active) {
    world_->setActive(*this, active);
}

void SceneObject::destroy() {
    world_->requestDestroy(*this);
}

// The mark goes on the topmost parent, so a call on a child keeps the whole tree it is in.
void SceneObject::keepAcrossSceneLoads() {
    SceneObject* root = this;
    while (root->parent_) root = root->parent_;
    root->keep_ = true;
}

// An empty path gives this object itself. Each step takes the first living child of that name and
// does not go back: with two children "Barn", "Barn/Door" looks for the door only in the first.
SceneObject* SceneObject::find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const SceneObject* next = nullptr;
        for (const auto& ch : at->children_)
            if (ch->name_ == name && !ch->dying_) {
                next = ch.get();
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

void SceneObject::setParent(SceneObject* parent, bool keepWorld) {
    if (parent == parent_) return;
    for (SceneObject* p = parent; p; p = p->parent_)
        if (p == this) return;  // never under its own subtree
    // Taken before the move, because both are computed through the old parent.
    const Mat4 world = worldMatrix();
    const Quat worldRot = rotation();

    auto& from = parent_ ? parent_->children_ : world_->roots_;
    auto it = std::find_if(from.begin(), from.end(), [&](auto& p) { return p.get() == this; });
    if (it == from.end()) return;
    // Ownership is held here between the two lists; erasing the entry without moving it out first
    // would destroy this object.
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent_ = parent;
    (parent ? parent->children_ : world_->roots_).push_back(std::move(self));

    if (keepWorld) {
        // World = parent * local, so local = inverse(parent) * world: at world x 10, under an
        // unrotated, unscaled parent at x 4, local x becomes 6. Without keepWorld the local values
        // stay and the object moves with its new parent.
        const Mat4 toParent = parent ? glm::inverse(parent->worldMatrix()) : Mat4(1);
        const Mat4 local = toParent * world;
        localPosition_ = Vec3(local[3]);
        localRotation_ = parent ? glm::inverse(parent->rotation()) * worldRot : worldRot;
        localScale_ = Vec3(glm::length(Vec3(local[0])), glm::length(Vec3(local[1])),
                           glm::length(Vec3(local[2])));
    }
    markTransformDirty();

    // Moving under an inactive parent, or out from under one, changes activity.
    const bool nowActive = switchedOn_ && (!parent || parent->activeInScene_);
    // Runs after the move, and only when the activity really changes.
    if (attached_ && !dying_ && nowActive != activeInScene_)
        world_->propagateActivation(*this, nowActive);
}

Vec3 SceneObject::localAngles() const {
    return eulerDegreesFromQuat(localRotation_);
}

void SceneObject::setLocalPosition(Vec3 p) {
    localPosition_ = p;
    markTransformDirty();
}

void SceneObject::setLocalRotation(Quat r) {
    // Normalizing keeps rounding errors from building up when rotateLocal multiplies rotations
    // again and again.
    localRotation_ = glm::normalize(r);
    markTransformDirty();
}

void SceneObject::setLocalAngles(Vec3 degrees) {
    setLocalRotation(quatFromEulerDegrees(degrees));
}

void SceneObject::setLocalScale(Vec3 s) {
    localScale_ = s;
    markTransformDirty();
}

const Mat4& SceneObject::worldMatrix() const {
    if (worldDirty_) refreshWorld();
    return worldMatrix_;
}

Quat SceneObject::rotation() const {
    if (worldDirty_) refreshWorld();
    return worldRotation_;
}

Vec3 SceneObject::lossyScale() const {
    const Mat4& m = worldMatrix();
    return Vec3(glm::length(Vec3(m[0])), glm::length(Vec3(m[1])), glm::length(Vec3(m[2])));
}

void SceneObject::setPosition(Vec3 p) {
    // The w of 1 makes the parent's translation count; with 0 only its rotation and scale would.
    setLocalPosition(parent_ ? Vec3(glm::inverse(parent_->worldMatrix()) * Vec4(p, 1)) : p);
}

void SceneObject::setRotation(Quat r) {
    setLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * r : r);
}

void SceneObject::rotateLocal(Vec3 axis, float degrees) {
    // Multiplying on the right turns about the object's own axis; on the left it would be the
    // parent's. The axis may have any length except zero.
    setLocalRotation(localRotation_ * glm::angleAxis(glm::radians(degrees), glm::normalize(axis)));
}

// On an object not yet attached the component is only stored. Otherwise it is registered first and
// then activated, if the object is active and not being destroyed.
void SceneObject::attachComponent(std::unique_ptr<Behaviour> component) {
    Behaviour& c = *component;
    c.object_ = this;
    components_.push_back(std::move(component));
    if (!attached_) return;
    world_->registerComponent(c);
    if (activeInScene_ && !dying_) world_->activateComponent(c);
}

void SceneObject::markTransformDirty() {
    // A subtree already dirty has dirty descendants too: stop there.
    if (worldDirty_) return;
    worldDirty_ = true;
    for (auto& ch : children_) ch->markTransformDirty();
}

// Reading the parent refreshes its dirty ancestors first, so a clean object never has a dirty
// parent. markTransformDirty relies on this when it stops early.
void SceneObject::refreshWorld() const {
    Mat4 local = glm::translate(Mat4(1), localPosition_) * glm::mat4_cast(localRotation_) *
                 glm::scale(Mat4(1), localScale_);
    if (parent_) {
        worldMatrix_ = parent_->worldMatrix() * local;
        // Rotation is cached apart from the matrix, where scale is mixed into the axes.
        worldRotation_ = parent_->rotation() * localRotation_;
    } else {
        worldMatrix_ = local;
        worldRotation_ = localRotation_;
    }
    worldDirty_ = false;
}

}  // namespace fw
