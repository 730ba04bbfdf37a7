/*
 * Walks one character between two destinations by handing positions to the NavigationAgent on its
 * own object and starting or stopping the AnimationPlayer beside it. The first frame sends it to
 * targetPos, a "Ramp" trigger halts both components, and SetDes redirects the walker to DummyBus
 * and resumes both. The components are looked up on each use through agent() and clip(), which may
 * return null, so walking and animation carry on independently when one is missing.
 */
#include "level/TargetDestinationScript.h"

#include "log/Log.h"
#include "scene/SceneObject.h"
#include "scene/Singleton.h"

fw::Ref<TargetDestinationScript> TargetDestinationScript::instance;

FW_DEFINE_BEHAVIOUR(TargetDestinationScript)
void TargetDestinationScript::describe(fw::Describe<TargetDestinationScript>& d) {
    d.field("targetPos", &TargetDestinationScript::targetPos)
        .field("DummyBus", &TargetDestinationScript::DummyBus)
        .method("SetDes", &TargetDestinationScript::SetDes);
}

void TargetDestinationScript::onCreate() {
    fw::claimInstance(instance, *this, fw::SingletonRule::WhenEmpty);
}

void TargetDestinationScript::onFirstFrame() {
    walkTo(targetPos, "targetPos");
}

void TargetDestinationScript::onTriggerEntry(fw::SceneObject& other) {
    if (other.tag() == "Player") object().setActive(false);
    if (other.tag() == "Ramp") {
        if (fw::NavigationAgent* a = agent()) a->setStopped(true);
        if (fw::AnimationPlayer* p = clip()) p->stop();
    }
}

void TargetDestinationScript::SetDes() {
    // Replaces the reference set in the scene, so the first destination is no longer known after
    // this call.
    targetPos = DummyBus;
    walkTo(DummyBus, "DummyBus");
    // walkTo only sets a destination; the stop made at a ramp is lifted separately here.
    if (fw::NavigationAgent* a = agent()) a->setStopped(false);
    if (fw::AnimationPlayer* p = clip()) p->play();
}

void TargetDestinationScript::walkTo(const fw::Ref<fw::SceneObject>& target, const char* name) {
    fw::NavigationAgent* a = agent();
    // The agent is tested first, so a walker without one never reports a missing target. A missing
    // target is logged on each call and leaves the agent's destination as it was.
    if (!a) return;
    if (const fw::SceneObject* t = target.get())
        a->setDestination(t->position());
    else
        fw::log("TargetDestinationScript on ", object().name(), ": no ", name, " to walk to");
}

fw::NavigationAgent* TargetDestinationScript::agent() {
    fw::NavigationAgent* a = object().component<fw::NavigationAgent>();
    if (!a && !warnedNoAgent_) {
        warnedNoAgent_ = true;
        fw::log("TargetDestinationScript on ", object().name(),
                ": no NavigationAgent to walk with");
    }
    return a;
}

fw::AnimationPlayer* TargetDestinationScript::clip() {
    fw::AnimationPlayer* p = object().component<fw::AnimationPlayer>();
    if (!p && !warnedNoClip_) {
        warnedNoClip_ = true;
        fw::log("TargetDestinationScript on ", object().name(), ": no AnimationPlayer to play");
    }
    return p;
}
