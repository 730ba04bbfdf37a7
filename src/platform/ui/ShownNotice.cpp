/*
 * Logs its line at the first frame and again at each later enabling.
 */
#include "ui/ShownNotice.h"

#include "log/Log.h"
#include "scene/SceneObject.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(ShownNotice)

void ShownNotice::describe(Describe<ShownNotice>& d) {
    d.field("prefix", &ShownNotice::prefix).field("text", &ShownNotice::text);
}

void ShownNotice::onEnable() {
    // Silent before the first frame, as onFirstFrame reports that showing.
    if (started_) say();
}

void ShownNotice::onFirstFrame() {
    started_ = true;
    say();
}

void ShownNotice::say() const {
    log(prefix, text.empty() ? object().name() : text);
}

}  // namespace fw
