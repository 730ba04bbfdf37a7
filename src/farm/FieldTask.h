#pragma once
// The counting pattern every field task shares: a gate shows the start button, and while the
// task works each field object entered is hidden and counted, the progress text shows the share
// done as a whole percentage, each object pays 2 coins, and when few enough are left the level
// is complete. The remaining count always comes from a fresh tag search (the per-tag index: O(1)
// in the field's size), never from a counter of our own.

#include <functional>
#include <string_view>
#include <vector>

#include "scene/Behaviour.h"
#include "scene/SceneObject.h"
#include "ui/TextLabel.h"

namespace farm {

struct FieldTaskRules {
    std::string_view fieldTag;  // the field objects
    std::string_view gateTag;   // the field's gate
    int endThreshold;           // the task ends on an entry whose search finds at most this many
};

// What a task adds to the pattern: the bale maker makes bales; the bale collector loads each
// bale and ends by moving the mission on instead of completing the level.
struct FieldTaskExtras {
    std::function<void(float countedBefore)> afterHiding;  // after the entered object is hidden
    std::function<void()> beforeCompleting;                // before the level completes
    std::function<void()> end;  // in place of the level's ShowGameComplete
};

// The first frame: the field objects found and their number, the percentage at 0.
void takeFieldTotal(const fw::Behaviour& task, std::string_view fieldTag,
                    std::vector<fw::Ref<fw::SceneObject>>& objects, float& total, float& current);

// A trigger entry into `entered`: the gate step, then the counting steps while working; the
// level controller's ShowGameComplete (or the extras' end) ends the task.
void countFieldEntry(fw::Behaviour& task, fw::SceneObject& entered, const FieldTaskRules& rules,
                     bool working, const fw::Ref<fw::SceneObject>& startButton, float total,
                     float& current, const fw::Ref<fw::TextLabel>& progress,
                     const FieldTaskExtras& extras = {});

}  // namespace farm
