#pragma once
// What the networks call back. Every callback is delivered on the main thread at the start of a
// frame (the ads service's input step), never from inside the call that caused it. Each goes to
// an owner (a component, or anything Handled) named when the ad object was made or subscribed:
// once the owner is destroyed (with its scene, or on its own), its callbacks are dropped and
// logged, and the ad objects it owned are released.

#include <functional>
#include <string>

namespace fw {

// Banner and interstitial of the request network.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

struct AdReward {
    std::string type;
    double amount = 0;
};

// The request network's shared rewarded video. `rewarded` comes when the video was watched to
// its end, before `closed`; a video closed early gets `closed` only.
struct RewardedVideoEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opened;
    std::function<void()> started;
    std::function<void(const AdReward& reward)> rewarded;
    std::function<void()> closed;
    std::function<void()> leftApplication;
};

// An interstitial of the callback network. At most one didLoad or didFailWithError per load, at
// most one didClose per show; activityDestroyed when the ad's screen goes away (after its close,
// or when the service ends while it shows).
struct CallbackAdCallbacks {
    std::function<void()> didLoad;
    std::function<void(const std::string& message)> didFailWithError;
    std::function<void()> willLogImpression;
    std::function<void()> didClick;
    std::function<void()> didClose;
    std::function<void()> activityDestroyed;
};

}  // namespace fw
