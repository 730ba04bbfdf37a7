/*
 * Runs the ploughing task on the shared field counting and moves the implement with it. plowDown
 * and plowUp set the working flag along with the animation's PlowDown, and trigger entries pass
 * that flag on to decide whether a flower counts.
 */
#include "farm/PloughingHandler.h"

#include "anim/AnimationController.h"
#include "farm/FieldTask.h"

FW_DEFINE_BEHAVIOUR(PloughingHandler)
void PloughingHandler::describe(fw::Describe<PloughingHandler>& d) {
    d.inherit<TaskStatus>()
        .field("Ploug", &PloughingHandler::Ploug)
        .field("Crops", &PloughingHandler::Crops)
        .field("TotalCrop", &PloughingHandler::TotalCrop)
        .field("CurrentCrop", &PloughingHandler::CurrentCrop)
        .field("PlowBtn", &PloughingHandler::PlowBtn)
        .field("TaskProgress", &PloughingHandler::TaskProgress)
        .method("plowDown", &PloughingHandler::plowDown)
        .method("plowUp", &PloughingHandler::plowUp);
}

namespace {
// Of 100 flowers the 81st counted entry ends the task: its search finds 20, the text is set to 80%
// and then to 100%.
constexpr farm::FieldTaskRules kRules{"Flower", "Crop Gate", 20};
}

void PloughingHandler::onFirstFrame() {
    farm::takeFieldTotal(*this, kRules.fieldTag, Crops, TotalCrop, CurrentCrop);
}

void PloughingHandler::onTriggerEntry(fw::SceneObject& other) {
    farm::countFieldEntry(*this, other, kRules, Ploug, PlowBtn, TotalCrop, CurrentCrop,
                          TaskProgress);
}

void PloughingHandler::lowerPlough(bool down) {
    // Looked up on each call; when none is found, the working flag still changes.
    if (auto* anim = object().componentInChildren<fw::AnimationController>())
        anim->setBool("PlowDown", down);
}

void PloughingHandler::plowDown() {
    lowerPlough(true);
    Ploug = true;
}

void PloughingHandler::plowUp() {
    lowerPlough(false);
    Ploug = false;
}
