#include "input/InputState.h"

namespace fw {

void InputState::beginFrame() {
    wentDown_.clear();
    wentUp_.clear();
}

void InputState::keyDown(std::string_view key) {
    if (held_.emplace(key).second) wentDown_.emplace(key);
}

void InputState::keyUp(std::string_view key) {
    if (held_.erase(std::string(key))) wentUp_.emplace(key);
}

}  // namespace fw
