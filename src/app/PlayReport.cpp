/*
 * Watches the LevelStatus of the loaded scene and logs its turning points. Each load looks it up
 * again and clears the two flags, which hold each report to once per load.
 */
#include "PlayReport.h"

#include "log/Log.h"
#include "scene/World.h"

namespace fw {

void PlayReport::afterSceneLoad(World& world) {
    line("scene: " + world.sceneName());
    LevelStatus* status = world.findComponent<LevelStatus>();
    // A scene without a LevelStatus leaves the reference empty, and afterUpdate then returns at
    // once.
    level_ = status ? Ref<LevelStatus>(status) : Ref<LevelStatus>();
    started_ = ended_ = false;
}

void PlayReport::afterUpdate(World&) {
    const LevelStatus* status = level_.get();
    if (!status || ended_) return;
    const std::string name = "level " + std::to_string(status->level());
    const LevelStatus::Stage stage = status->stage();
    // A level starts when its clock first runs: once its objective is read.
    if (!started_ && stage == LevelStatus::Stage::Playing && status->clockRunning()) {
        started_ = true;
        line(name + ": started, " + status->clockText() + " on the clock");
    }
    // Does not depend on started_: a level that ends before its clock ran still gets its end line.
    if (stage == LevelStatus::Stage::Complete || stage == LevelStatus::Stage::Failed) {
        ended_ = true;
        line(name + (stage == LevelStatus::Stage::Complete ? ": complete, " : ": failed, ") +
             std::to_string(status->coins()) + " coins");
    }
}

void PlayReport::line(const std::string& text) {
    ++lines_;
    log(text);
}

}  // namespace fw
