#include "farm/UnParentBundle.h"

#include "anim/AnimationController.h"
#include "log/Log.h"
#include "physics/Collider.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(UnParentBundle)
void UnParentBundle::describe(fw::Describe<UnParentBundle>& d) {
    d.method("Unparent", &UnParentBundle::Unparent)
        .method("RemoveBody", &UnParentBundle::RemoveBody);
}

namespace {
constexpr fw::Vec3 kLyingScale{3.5f, 1.7f, 1.0f};
constexpr float kFallSeconds = 3;
}  // namespace

void UnParentBundle::Unparent() {
    fw::SceneObject& bale = object();
    bale.setParent(nullptr, true);
    // A second release adds no second body: one is falling already.
    if (bale.component<fw::RigidBody>()) {
        fw::log("UnParentBundle on '", bale.name(), "': it has a rigid body already");
    } else {
        body_ = &bale.addComponent<fw::RigidBody>();
        callLater("RemoveBody", kFallSeconds);
    }
    if (auto* anim = bale.component<fw::AnimationController>()) anim->setEnabled(false);
    bale.setLocalScale(kLyingScale);
}

void UnParentBundle::RemoveBody() {
    if (fw::RigidBody* body = body_.get()) world().destroy(*body);
    body_.reset();
    // At rest the bale stops nothing: the baler's later lanes overlap the ones it dropped bales
    // on (its pick-up is wider than a lane), and a solid bale would stop it in its own field.
    for (const auto& c : object().components())
        if (auto* collider = dynamic_cast<fw::Collider*>(c.get());
            collider && !collider->isTrigger) {
            collider->setEnabled(false);
            collider->isTrigger = true;
            collider->setEnabled(true);
        }
}
