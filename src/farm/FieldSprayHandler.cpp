/*
 * Runs the sunflower task on the shared field counting: the first frame records the field, and
 * each trigger entry is handed on with the spraying flag. startSpray and stopSpray flip that flag,
 * so sunflowers entered while it is false are neither hidden nor counted.
 */
#include "farm/FieldSprayHandler.h"

#include "farm/FieldTask.h"

FW_DEFINE_BEHAVIOUR(FieldSprayHandler)
void FieldSprayHandler::describe(fw::Describe<FieldSprayHandler>& d) {
    d.inherit<TaskStatus>()
        .field("SunFlower", &FieldSprayHandler::SunFlower)
        .field("TotalSunFlower", &FieldSprayHandler::TotalSunFlower)
        .field("CurrentSunFlower", &FieldSprayHandler::CurrentSunFlower)
        .field("sprayBtn", &FieldSprayHandler::sprayBtn)
        .field("TaskProgress", &FieldSprayHandler::TaskProgress)
        .field("sprayParticle", &FieldSprayHandler::sprayParticle)
        .method("startSpray", &FieldSprayHandler::startSpray)
        .method("stopSpray", &FieldSprayHandler::stopSpray);
}

namespace {
// The search still finds the object just entered, so with 200 sunflowers the 141st counted entry
// finds 60 and ends the task.
constexpr farm::FieldTaskRules kRules{"SunFlower", "SunFlowerGate", 60};
}

void FieldSprayHandler::onFirstFrame() {
    farm::takeFieldTotal(*this, kRules.fieldTag, SunFlower, TotalSunFlower, CurrentSunFlower);
}

void FieldSprayHandler::onTriggerEntry(fw::SceneObject& other) {
    farm::countFieldEntry(*this, other, kRules, spraying, sprayBtn, TotalSunFlower,
                          CurrentSunFlower, TaskProgress);
}

void FieldSprayHandler::startSpray() {
    if (sprayParticle) sprayParticle->setActive(true);
    spraying = true;
}

void FieldSprayHandler::stopSpray() {
    if (sprayParticle) sprayParticle->setActive(false);
    spraying = false;
}
