/*
 * Turns a count of field objects into bales. The first frame has a farm helper take the total, and
 * each trigger entry goes to the shared counter along with cutting, the flag set by the start and
 * stop methods. Two callbacks lead from the counter to makeBale, one at a fixed interval and one
 * at completion.
 */
#include "farm/BundleMakerMachine.h"

#include <cmath>

#include "anim/AnimationController.h"
#include "farm/FieldTask.h"
#include "log/Log.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(BundleMakerMachine)
void BundleMakerMachine::describe(fw::Describe<BundleMakerMachine>& d) {
    d.inherit<TaskStatus>()
        .field("Bushes", &BundleMakerMachine::Bushes)
        .field("TotalBushes", &BundleMakerMachine::TotalBushes)
        .field("CurrentBushes", &BundleMakerMachine::CurrentBushes)
        .field("BushesBtn", &BundleMakerMachine::BushesBtn)
        .field("TaskProgress", &BundleMakerMachine::TaskProgress)
        .field("Bundle", &BundleMakerMachine::Bundle)
        .method("startBundleMaker", &BundleMakerMachine::startBundleMaker)
        .method("stopBundleMaker", &BundleMakerMachine::stopBundleMaker);
}

namespace {
constexpr farm::FieldTaskRules kRules{"Flower", "BushesGate", 1};
}

void BundleMakerMachine::onFirstFrame() {
    farm::takeFieldTotal(*this, kRules.fieldTag, Bushes, TotalBushes, CurrentBushes);
}

void BundleMakerMachine::onTriggerEntry(fw::SceneObject& other) {
    farm::FieldTaskExtras extras;
    // A bale on the 1st counted object, then the 16th, the 31st, ...; one more at the end.
    extras.afterHiding = [this](float countedBefore) {
        // The count leaves out the present object, so 0, 15 and 30 give remainder 0. A field of 30
        // makes bales at the 1st and 16th objects and one at completion, three in all.
        if (std::fmod(countedBefore, 15.0f) == 0) makeBale();
    };
    extras.beforeCompleting = [this] { makeBale(); };
    farm::countFieldEntry(*this, other, kRules, cutting, BushesBtn, TotalBushes, CurrentBushes,
                          TaskProgress, extras);
}

void BundleMakerMachine::makeBale() {
    fw::SceneObject* tpl = Bundle.get();
    // A missing template costs only the bale; the counting goes on.
    if (!tpl) {
        fw::log("BundleMakerMachine on '", object().name(), "': no bale template; no bale made");
        return;
    }
    fw::SceneObject& bale = world().copy(*tpl);
    bale.setParent(&object(), true);
    // Enabled on the copy alone; the template's own controller is not touched.
    if (auto* anim = bale.component<fw::AnimationController>()) anim->setEnabled(true);
}
