#include "tween/TweenHandle.h"

#include "tween/TweenHost.h"

namespace fw {

bool TweenHandle::running() const {
    auto* host = static_cast<TweenHost*>(Handled::resolve(host_));
    return host && host->system().running(*this);
}

void TweenHandle::cancel() const {
    if (auto* host = static_cast<TweenHost*>(Handled::resolve(host_))) host->system().cancel(*this);
}

}  // namespace fw
