/*
 * Gives the editor tests a component to inspect and a scene that carries it. The describe
 * functions tie names to members, registration puts the sampler in the global type registry beside
 * the game's types, and the JSON scene then refers to the component, its fields and its say method
 * by those names. Registration therefore has to come before the scene is loaded.
 */
#include "EditorTestScene.h"

#include "TypeList.h"
#include "scene/TypeInfo.h"

namespace fwtest {

void Waypoint::describe(fw::DescribeStruct<Waypoint>& d) {
    // The enum is written by name in scene text. The scene's second waypoint gives only "at", so
    // its mode stays Walk and its marker empty.
    d.member("mode", &Waypoint::mode, {{"walk", Mode::Walk}, {"run", Mode::Run}})
        .member("at", &Waypoint::at)
        .member("marker", &Waypoint::marker);
}

FW_DEFINE_BEHAVIOUR(FieldSampler)

void FieldSampler::describe(fw::Describe<FieldSampler>& d) {
    // These strings are the keys under "fields" in the scene below, so a rename has to be made in
    // both places.
    d.field("flag", &FieldSampler::flag)
        .field("count", &FieldSampler::count)
        .field("speed", &FieldSampler::speed)
        .field("label", &FieldSampler::label)
        .field("offset", &FieldSampler::offset)
        .field("direction", &FieldSampler::direction)
        .field("tint", &FieldSampler::tint)
        .field("target", &FieldSampler::target)
        .field("mesh", &FieldSampler::mesh)
        .field("onDone", &FieldSampler::onDone)
        .field("weights", &FieldSampler::weights)
        .field("names", &FieldSampler::names)
        .field("waypoints", &FieldSampler::waypoints)
        .method("ping", &FieldSampler::ping)
        .method("say", &FieldSampler::say);
}

void registerTestTypes() {
    // The static's initialiser runs on the first call only, so every test's setup may call this
    // function.
    static const bool registered = [] {
        fw::registerAllTypes();
        fw::TypeRegistry::global().add<FieldSampler>();
        return true;
    }();
    (void)registered;
}

std::string editorTestScene() {
    // The window test relies on this layout. Camera, Ground, Crate, COM and Handle in that order
    // make Handle the fifth hierarchy row, and the three Gizmos are the markers it counts.
    // Handle's centre is at 0.75 + 0.55 * 1.5 = 1.575 and its height 0.15, so it rests on the
    // crate's top at 1.5.
    return R"({"objects": [
  { "name": "Camera", "position": [0, 4, -10], "rotation": [18, 0, 0],
    "components": [ { "type": "CameraView" } ] },
  { "name": "Ground", "scale": [60, 1, 60],
    "components": [ { "type": "MeshRenderer",
                      "fields": { "shape": "plane", "colour": [0.45, 0.66, 0.31] } } ] },
  { "name": "Crate", "position": [0, 0.75, 0], "scale": [1.5, 1.5, 1.5],
    "components": [
      { "type": "MeshRenderer", "fields": { "shape": "box", "colour": [0.2, 0.35, 0.8] } },
      { "type": "FieldSampler", "fields": {
          "flag": true, "count": 7, "speed": 2.5, "label": "crate",
          "offset": [1, 2], "direction": [0, 1, 0], "tint": [0.9, 0.5, 0.1, 1],
          "target": { "object": "Ground" }, "mesh": { "object": "Crate" },
          "onDone": { "target": "Crate", "component": "FieldSampler", "method": "say",
                      "arg": "done" },
          "weights": [0.25, 0.5], "names": ["front", "back"],
          "waypoints": [ { "mode": "run", "at": [1, 2, 3], "marker": { "object": "Beacon" } },
                         { "at": [0, 0.5, 0] } ] } } ],
    "children": [
      { "name": "COM", "position": [0, -0.2, 0], "components": [ { "type": "Gizmo" } ] },
      { "name": "Handle", "position": [0, 0.55, 0], "scale": [0.4, 0.1, 0.4],
        "components": [ { "type": "MeshRenderer",
                          "fields": { "shape": "box", "colour": [0.35, 0.2, 0.1] } } ] } ] },
  { "name": "Beacon", "position": [-1.6, 1.2, -2],
    "components": [ { "type": "Gizmo",
                      "fields": { "shape": "sphere", "size": 0.3, "colour": [1, 0.1, 0.1] } } ] },
  { "name": "SpawnPoint", "position": [2.2, 0.5, -1.5], "rotation": [0, 30, 0],
    "components": [ { "type": "Gizmo" } ] }
]})";
}

}  // namespace fwtest
