#pragma once
// A small farm built in code from primitives: ground, a crop field, a tractor on a track,
// trees, a fence, bales and a barn. The render smoke test and the benchmark draw it; it is
// also a guide to composing the game's objects from primitives.

#include "render/Camera.h"
#include "render/DrawList.h"
#include "render/Lighting.h"

namespace fw {

class Renderer;

struct DemoSceneSize {
    int cropRows = 20;
    int cropColumns = 50;
    // At least this many items besides the crops: more trees are planted around the farm to
    // make up the number.
    int otherObjects = 0;
};

// Adds the farm's items to `list` (which is not cleared first).
void fillDemoScene(DrawList& list, const Renderer& renderer, const DemoSceneSize& size);

// Looks over the tractor across the field, as a player would see the farm at a level start.
Camera demoCamera();

// The sky and ground colours the demo's defaults show, for checks of screenshots.
inline constexpr glm::vec3 kDemoGroundColour{0.45f, 0.66f, 0.31f};

}  // namespace fw
