/*
 * Turns the contacts seen in each physics step into entry, stay and exit events by comparing them
 * with the step before. A step runs beginStep, then the add calls, then finishStep, which sorts
 * both new lists, compares them and keeps them for next time. Triggers report all three kinds of
 * event, collisions only their entry.
 */
#include "physics/internal/ContactTracker.h"

#include <algorithm>
#include <utility>

namespace fw {

// After the swap in finishStep these lists hold an older step's pairs, which would count as
// current if left in.
void ContactTracker::beginStep() {
    triggersNow_.clear();
    collisionsNow_.clear();
}

void ContactTracker::addTrigger(uint32_t stampA, const ContactSide& a, uint32_t stampB,
                                const ContactSide& b) {
    add(triggersNow_, stampA, a, stampB, b);
}

void ContactTracker::addCollision(uint32_t stampA, const ContactSide& a, uint32_t stampB,
                                  const ContactSide& b) {
    add(collisionsNow_, stampA, a, stampB, b);
}

void ContactTracker::finishStep(std::vector<PhysicsEvent>& events) {
    // The comparisons need sorted lists without repeats. The earlier lists already are, having
    // passed through here a step ago.
    sortUnique(triggersNow_);
    sortUnique(collisionsNow_);
    diffTriggers(triggersBefore_, triggersNow_, events);
    diffCollisions(collisionsBefore_, collisionsNow_, events);
    // Swapping keeps both vectors' capacity, so a steady step allocates nothing.
    std::swap(triggersBefore_, triggersNow_);
    std::swap(collisionsBefore_, collisionsNow_);
}

// With the earlier pairs forgotten, no exits follow for them, and pairs still touching enter
// again.
void ContactTracker::clear() {
    triggersBefore_.clear();
    triggersNow_.clear();
    collisionsBefore_.clear();
    collisionsNow_.clear();
}

// The side with the lower stamp goes first, so a pair has one key whichever way it was seen.
void ContactTracker::add(std::vector<Pair>& pairs, uint32_t stampA, const ContactSide& a,
                         uint32_t stampB, const ContactSide& b) {
    if (stampA > stampB) {
        // Stamps 7 and 3 give the key 3 in the high half and 7 in the low half, with the sides
        // swapped to match.
        pairs.push_back({(uint64_t{stampB} << 32) | stampA, b, a});
    } else {
        pairs.push_back({(uint64_t{stampA} << 32) | stampB, a, b});
    }
}

void ContactTracker::sortUnique(std::vector<Pair>& pairs) {
    auto byKey = [](const Pair& l, const Pair& r) { return l.key < r.key; };
    auto sameKey = [](const Pair& l, const Pair& r) { return l.key == r.key; };
    std::sort(pairs.begin(), pairs.end(), byKey);
    // A pair added several times in one step counts once; std::unique drops only neighbours, hence
    // the sort first.
    pairs.erase(std::unique(pairs.begin(), pairs.end(), sameKey), pairs.end());
}

// One merge walk over both sorted lists: a pair only before exits, a pair only now enters,
// and every pair now stays.
void ContactTracker::diffTriggers(const std::vector<Pair>& before, const std::vector<Pair>& now,
                                  std::vector<PhysicsEvent>& events) {
    size_t i = 0;
    size_t j = 0;
    while (i < before.size() || j < now.size()) {
        // Before {1, 2} and now {2, 3} give exit 1, stay 2, entry 3, stay 3. The end of the new
        // list is tested first, so now[j] is not read past it.
        if (j == now.size() || (i < before.size() && before[i].key < now[j].key)) {
            events.push_back({PhysicsEventKind::TriggerExit, before[i].a, before[i].b});
            ++i;
            continue;
        }
        const bool continued = i < before.size() && before[i].key == now[j].key;
        if (!continued) events.push_back({PhysicsEventKind::TriggerEntry, now[j].a, now[j].b});
        events.push_back({PhysicsEventKind::TriggerStay, now[j].a, now[j].b});
        i += continued ? 1 : 0;
        ++j;
    }
}

void ContactTracker::diffCollisions(const std::vector<Pair>& before, const std::vector<Pair>& now,
                                    std::vector<PhysicsEvent>& events) {
    auto i = before.begin();
    for (const Pair& pair : now) {
        while (i != before.end() && i->key < pair.key) ++i;
        // Pairs that ended are skipped without an event, and continuing ones stay silent.
        if (i == before.end() || i->key != pair.key) {
            events.push_back({PhysicsEventKind::CollisionEntry, pair.a, pair.b});
        }
    }
}

}  // namespace fw
