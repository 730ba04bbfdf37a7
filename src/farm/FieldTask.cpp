#include "farm/FieldTask.h"

#include <cmath>

#include "core/Services.h"
#include "core/StoredNumber.h"
#include "format/NumberFormat.h"
#include "level/GamePlayScriptNew.h"
#include "log/Log.h"
#include "scene/World.h"

namespace farm {

void takeFieldTotal(const fw::Behaviour& task, std::string_view fieldTag,
                    std::vector<fw::Ref<fw::SceneObject>>& objects, float& total, float& current) {
    const auto found = task.world().findWithTag(fieldTag);
    objects.assign(found.begin(), found.end());
    current = 0;
    total = static_cast<float>(found.size());
}

namespace {

constexpr int kCoinsPerObject = 2;

// The percentage shown when `found` objects are left of `total`: the whole part, truncated, of
// (total - found) / total * 100, in single precision in that order. A field without objects
// (total 0) shows 100.
float fieldPercentage(float total, float found) {
    // An empty field would divide by zero: there is nothing left to do, so it shows 100.
    if (total == 0) return 100;
    const float done = total - found;
    const float share = done / total;
    return std::trunc(share * 100.0f);
}

}  // namespace

void countFieldEntry(fw::Behaviour& task, fw::SceneObject& entered, const FieldTaskRules& rules,
                     bool working, const fw::Ref<fw::SceneObject>& startButton, float total,
                     float& current, const fw::Ref<fw::TextLabel>& progress,
                     const FieldTaskExtras& extras) {
    if (entered.tag() == rules.gateTag && !working && startButton) startButton->setActive(true);
    if (entered.tag() != rules.fieldTag || !working) return;

    // The entered object is still active, so the count includes it.
    const float found = static_cast<float>(task.world().countWithTag(rules.fieldTag));
    entered.setActive(false);
    if (extras.afterHiding) extras.afterHiding(total - found);
    current = fieldPercentage(total, found);
    const fw::Culture& c = culture(task);
    if (progress) progress->setText(fw::formatGeneral(static_cast<int64_t>(current), c) + "%");

    GamePlayScriptNew* level = GamePlayScriptNew::instance.get();
    if (!level) {
        fw::log(task.type().name(), ": no level controller in play; nothing is paid");
        return;
    }
    level->Coins(stored::add(level->Coins(), kCoinsPerObject));
    if (found > rules.endThreshold) return;
    if (progress) progress->setText(fw::formatGeneral(100, c) + "%");
    if (extras.beforeCompleting) extras.beforeCompleting();
    if (extras.end)
        extras.end();
    else
        level->ShowGameComplete();
}

}  // namespace farm
