/*
 * Plays a timed fall of interface coins. onCreate saves their places, onEnable restores them and
 * resets the clock, and onFrame moves them until the time is up and hides the object, so the next
 * showing starts afresh.
 */
#include "menus/CoinShower.h"

FW_DEFINE_BEHAVIOUR(CoinShower)
void CoinShower::describe(fw::Describe<CoinShower>& d) {
    d.field("coins", &CoinShower::coins)
        .field("fallSpeed", &CoinShower::fallSpeed)
        .range(0, 100000)
        .field("seconds", &CoinShower::seconds)
        .range(0, 60);
}

void CoinShower::onCreate() {
    starts_.clear();
    // An unset coin still gets an entry, which keeps both lists aligned by index.
    for (const auto& coin : coins) starts_.push_back(coin ? coin->anchoredPosition : fw::Vec2(0));
}

void CoinShower::onEnable() {
    elapsed_ = 0;
    for (size_t i = 0; i < coins.size(); ++i)
        if (coins[i] && i < starts_.size()) coins[i]->anchoredPosition = starts_[i];
}

void CoinShower::onFrame(const fw::FrameTime& t) {
    elapsed_ += t.realDt;
    if (elapsed_ >= seconds) {
        object().setActive(false);
        return;
    }
    // Three paces and a slight drift to alternate sides, so the coins do not fall as one row.
    for (size_t i = 0; i < coins.size(); ++i) {
        if (!coins[i]) continue;
        // With fallSpeed 700 the three paces are 700, 910 and 1120 units per second.
        const float pace = 1.0f + 0.3f * static_cast<float>(i % 3);
        const float drift = (i % 2 ? 40.0f : -40.0f) * t.realDt;
        coins[i]->anchoredPosition += fw::Vec2(drift, -fallSpeed * pace * t.realDt);
    }
}
