#include "farm/tractorScript.h"

#include <array>
#include <string_view>

#include "level/GamePlayScriptNew.h"
#include "log/Log.h"

FW_DEFINE_BEHAVIOUR(tractorScript)
void tractorScript::describe(fw::Describe<tractorScript>& d) {
    d.field("Machinary", &tractorScript::Machinary)
        .field("MachinaryTriggers", &tractorScript::MachinaryTriggers)
        .field("ToDeactiveObj", &tractorScript::ToDeactiveObj)
        .field("Temp", &tractorScript::Temp)
        .method("Detach", &tractorScript::Detach)
        .method("TurnOn", &tractorScript::TurnOn)
        .method("OffAllTriggers", &tractorScript::OffAllTriggers)
        .method("OnAllTriggers", &tractorScript::OnAllTriggers);
}

namespace {

struct Coupling {
    std::string_view tag;  // of the free implement's trigger object
    size_t copy;           // index in Machinary
};
constexpr std::array<Coupling, 5> kCouplings{
    {{"Trolly", 0}, {"Plow", 1}, {"Sprayer", 2}, {"Collector", 3}, {"Cutter", 4}}};

constexpr float kTurnOnDelay = 5;  // seconds after Detach

void showConnectButton(bool shown) {
    GamePlayScriptNew* level = GamePlayScriptNew::instance.get();
    if (level && level->ConnectBtn) level->ConnectBtn->setActive(shown);
}

}  // namespace

// The wiring is checked once, at load, so that a coupling that cannot work is named early; the
// entry then skips what is missing instead of reading past the array.
void tractorScript::onCreate() {
    if (Machinary.size() < kCouplings.size())
        fw::log("tractorScript on '", object().name(), "': Machinary has ", Machinary.size(),
                " mounted copies of the ", kCouplings.size(), " needed");
    for (size_t i = 0; i < Machinary.size(); ++i)
        if (!Machinary[i])
            fw::log("tractorScript on '", object().name(), "': Machinary ", i, " is empty");
    for (size_t i = 0; i < MachinaryTriggers.size(); ++i)
        if (!MachinaryTriggers[i])
            fw::log("tractorScript on '", object().name(), "': MachinaryTriggers ", i, " is empty");
}

// With an implement mounted, every entry keeps the other implements from coupling. An entry
// that couples nothing while none is mounted (a gate, the pump) leaves them as they are:
// switched off then, they would come on again only after a detach, and with nothing to detach
// the level could never be played.
void tractorScript::onTriggerEntry(fw::SceneObject& other) {
    for (const Coupling& c : kCouplings)
        if (other.tag() == c.tag) couple(other, c.copy);
    if (mounted()) OffAllTriggers();
}

void tractorScript::couple(fw::SceneObject& trigger, size_t copyIndex) {
    fw::SceneObject* implement = trigger.parent();
    fw::SceneObject* copy = copyIndex < Machinary.size() ? Machinary[copyIndex].get() : nullptr;
    // Coupling a second implement would leave the first one hidden for good.
    if (!implement || !copy || mounted()) {
        fw::log("tractorScript on '", object().name(), "': cannot couple '", trigger.name(), "': ",
                !implement ? "it has no parent implement"
                : !copy    ? "no mounted copy at that index of Machinary"
                           : "an implement is mounted already");
        return;
    }
    Temp = implement;
    implement->setActive(false);
    copy->setActive(true);
    ToDeactiveObj = copy;
    showConnectButton(true);
}

bool tractorScript::mounted() const {
    return ToDeactiveObj && ToDeactiveObj->switchedOn();
}

void tractorScript::Detach() {
    if (!Temp || !mounted()) {
        fw::log("tractorScript on '", object().name(), "': Detach with no implement mounted");
        return;
    }
    // Off until TurnOn: the dropped implement stands in the tractor's trigger volume.
    if (fw::BoxCollider* trigger = implementTrigger("Detach")) trigger->setEnabled(false);
    const fw::Vec3 at = ToDeactiveObj->position();
    Temp->setPosition({at.x, Temp->position().y, at.z});
    Temp->setRotation(ToDeactiveObj->rotation());
    ToDeactiveObj->setActive(false);
    Temp->setActive(true);
    showConnectButton(false);
    callLater("TurnOn", kTurnOnDelay);
}

void tractorScript::TurnOn() {
    if (fw::BoxCollider* trigger = implementTrigger("TurnOn")) trigger->setEnabled(true);
    OnAllTriggers();
}

fw::BoxCollider* tractorScript::implementTrigger(const char* doing) const {
    if (!Temp) {
        fw::log("tractorScript on '", object().name(), "': ", doing, ": no implement coupled yet");
        return nullptr;
    }
    fw::SceneObject* first = Temp->child(0);
    fw::BoxCollider* box = first ? first->component<fw::BoxCollider>() : nullptr;
    if (!box)
        fw::log("tractorScript on '", object().name(), "': ", doing, ": '", Temp->name(),
                "' has no box trigger volume on its first child");
    return box;
}

void tractorScript::OffAllTriggers() {
    setAllTriggers(false);
}
void tractorScript::OnAllTriggers() {
    setAllTriggers(true);
}

void tractorScript::setAllTriggers(bool on) {
    for (const fw::Ref<fw::Collider>& trigger : MachinaryTriggers)
        if (trigger) trigger->setEnabled(on);
}
