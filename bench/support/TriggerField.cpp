/*
 * Plants a grid of trigger boxes under one parent object, each with a Tally adding to one shared
 * count.
 */
#include "support/TriggerField.h"

#include <cmath>

#include "physics/BoxCollider.h"
#include "scene/World.h"

namespace fwbench {

FW_DEFINE_BEHAVIOUR(Tally)
void Tally::describe(fw::Describe<Tally>&) {}

int fieldSide(int crops) {
    // Rounds up, so the last row may be short: 1,000 crops give side 32 and 8 in the last row.
    return int(std::ceil(std::sqrt(float(crops))));
}

void plant(fw::World& world, int crops) {
    fw::SceneObject& field = world.createObject("Field");
    // Zero crops give side 0, but the loop that divides by it never runs.
    const int side = fieldSide(crops);
    for (int i = 0; i < crops; ++i) {
        fw::SceneObject& crop = world.createObject("Crop", &field);
        crop.setLocalPosition({float(i % side), 0.4f, float(i / side)});
        crop.setLocalScale({0.6f, 0.8f, 0.6f});
        crop.addComponent<fw::BoxCollider>().isTrigger = true;
        crop.addComponent<Tally>();
    }
}

}  // namespace fwbench
