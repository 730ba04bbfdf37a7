#pragma once
// Turns the pairs that touch after each step into entry, stay and exit events by comparing
// them with the pairs of the step before. Each collider gets a fresh stamp whenever it joins
// the world, so a collider that left and came back between two steps ends its old pairs (exit)
// and starts new ones (entry) even though its handle stayed the same.

#include <cstdint>
#include <vector>

#include "physics/PhysicsEvent.h"

namespace fw {

class ContactTracker {
  public:
    // Starts collecting the pairs of a new step.
    void beginStep();

    // Records a pair seen in this step; duplicates (several contact points) are fine.
    void addTrigger(uint32_t stampA, const ContactSide& a, uint32_t stampB, const ContactSide& b);
    void addCollision(uint32_t stampA, const ContactSide& a, uint32_t stampB, const ContactSide& b);

    // Compares this step's pairs with the last step's, appends the events in a fixed order
    // (by pair, trigger events first) and keeps this step's pairs for the next comparison.
    void finishStep(std::vector<PhysicsEvent>& events);

    // Forgets every pair: the next step reports all overlaps as new.
    void clear();

  private:
    struct Pair {
        uint64_t key = 0;
        ContactSide a;
        ContactSide b;
    };

    static void add(std::vector<Pair>& pairs, uint32_t stampA, const ContactSide& a,
                    uint32_t stampB, const ContactSide& b);
    static void sortUnique(std::vector<Pair>& pairs);
    static void diffTriggers(const std::vector<Pair>& before, const std::vector<Pair>& now,
                             std::vector<PhysicsEvent>& events);
    static void diffCollisions(const std::vector<Pair>& before, const std::vector<Pair>& now,
                               std::vector<PhysicsEvent>& events);

    std::vector<Pair> triggersBefore_;
    std::vector<Pair> triggersNow_;
    std::vector<Pair> collisionsBefore_;
    std::vector<Pair> collisionsNow_;
};

}  // namespace fw
