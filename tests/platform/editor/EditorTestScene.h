#pragma once
// A component with a field of every kind the inspector shows, and a small scene around it: a
// camera, the ground, a crate carrying the sampler, a centre-of-mass marker and a handle on
// top, a red sphere marker and a plain cube marker.

#include <string>
#include <vector>

#include "render/MeshRenderer.h"
#include "scene/Describe.h"

namespace fwtest {

// An item of a list of small structs, which the inspector shows read-only.
struct Waypoint {
    enum class Mode { Walk, Run };
    Mode mode = Mode::Walk;
    fw::Vec3 at{0};
    fw::Ref<fw::SceneObject> marker;
    static void describe(fw::DescribeStruct<Waypoint>& d);
};

class FieldSampler : public fw::Behaviour {
    FW_BEHAVIOUR(FieldSampler)
  public:
    bool flag = false;
    int32_t count = 0;
    float speed = 0;
    std::string label;
    fw::Vec2 offset{0};
    fw::Vec3 direction{0};
    fw::Color tint;
    fw::Ref<fw::SceneObject> target;
    fw::Ref<fw::MeshRenderer> mesh;
    fw::CallBinding onDone;
    std::vector<float> weights;
    std::vector<std::string> names;
    std::vector<Waypoint> waypoints;

    void ping() {}
    void say(std::string) {}
};

// Registers every game type and the sampler, once.
void registerTestTypes();

// The scene's JSON text.
std::string editorTestScene();

}  // namespace fwtest
