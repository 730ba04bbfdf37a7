#include "scene/StartCalls.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(StartCalls)

void StartCalls::describe(Describe<StartCalls>& d) {
    d.field("calls", &StartCalls::calls);
}

void StartCalls::onFirstFrame() {
    // A call may change the list (a copy of this object made by it); walk a copy.
    const std::vector<CallBinding> stable = calls;
    for (const CallBinding& call : stable) call.invoke();
}

}  // namespace fw
