/*
 * Runs the grass cutting task on the shared field counting, with a plough animation tied to the
 * same switch. The first frame records the field, and trigger entries go through countFieldEntry,
 * which hides and counts grass only while `cutting` is true. startCuttingGreen and
 * stopCuttingGreen set that flag and the animation's PlowDown together.
 */
#include "farm/GreenFieldCuttingHandler.h"

#include "farm/FieldTask.h"

FW_DEFINE_BEHAVIOUR(GreenFieldCuttingHandler)
void GreenFieldCuttingHandler::describe(fw::Describe<GreenFieldCuttingHandler>& d) {
    d.inherit<TaskStatus>()
        .field("Bushes", &GreenFieldCuttingHandler::Bushes)
        .field("TotalBushes", &GreenFieldCuttingHandler::TotalBushes)
        .field("CurrentBushes", &GreenFieldCuttingHandler::CurrentBushes)
        .field("BushesBtn", &GreenFieldCuttingHandler::BushesBtn)
        .field("TaskProgress", &GreenFieldCuttingHandler::TaskProgress)
        .field("PlowAnimController", &GreenFieldCuttingHandler::PlowAnimController)
        .method("startCuttingGreen", &GreenFieldCuttingHandler::startCuttingGreen)
        .method("stopCuttingGreen", &GreenFieldCuttingHandler::stopCuttingGreen);
}

namespace {
// A threshold of 1 means the last object: the search still includes the one just entered, so of 50
// objects the 50th counted entry finds 1.
constexpr farm::FieldTaskRules kRules{"GreenField", "BushesGate", 1};
}

void GreenFieldCuttingHandler::onFirstFrame() {
    farm::takeFieldTotal(*this, kRules.fieldTag, Bushes, TotalBushes, CurrentBushes);
}

void GreenFieldCuttingHandler::onTriggerEntry(fw::SceneObject& other) {
    farm::countFieldEntry(*this, other, kRules, cutting, BushesBtn, TotalBushes, CurrentBushes,
                          TaskProgress);
}

void GreenFieldCuttingHandler::startCuttingGreen() {
    cutting = true;
    if (PlowAnimController) PlowAnimController->setBool("PlowDown", true);
}

void GreenFieldCuttingHandler::stopCuttingGreen() {
    cutting = false;
    if (PlowAnimController) PlowAnimController->setBool("PlowDown", false);
}
