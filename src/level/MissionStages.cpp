#include "level/MissionStages.h"

#include <algorithm>

FW_DEFINE_BEHAVIOUR(MissionStages)
void MissionStages::describe(fw::Describe<MissionStages>& d) {
    d.field("stages", &MissionStages::stages);
}

void MissionStages::onFirstFrame() {
    started_ = true;
    stage_ = 0;
    show();
}

// Enabled again once begun: the mission object was hidden and shown, a stage has ended.
void MissionStages::onEnable() {
    if (!started_) return;
    stage_ = std::min(stage_ + 1, std::max(0, static_cast<int>(stages.size()) - 1));
    show();
}

void MissionStages::show() {
    for (size_t i = 0; i < stages.size(); ++i)
        if (stages[i]) stages[i]->setActive(static_cast<int>(i) == stage_);
}
