/*
 * Gives the walkable rectangle of a scene object to the mesh build as four world corners, and lets
 * game code ask for a new build.
 */
#include "nav/NavSurface.h"

#include <cmath>

#include "log/Log.h"
#include "nav/NavigationSystem.h"
#include "scene/World.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(NavSurface)

void NavSurface::describe(Describe<NavSurface>& d) {
    d.field("size", &NavSurface::size).method("rebuild", &NavSurface::rebuild);
}

bool NavSurface::addTo(NavGeometry& ground) const {
    const Mat4& m = object().worldMatrix();
    const Vec2 h = size * 0.5f;
    std::array<Vec3, 4> corners;
    // The second component of size runs along local z: unturned at the origin, size (10, 4) gives
    // corners at x ±5 and z ±2.
    const Vec2 local[4] = {{-h.x, -h.y}, {-h.x, h.y}, {h.x, h.y}, {h.x, -h.y}};
    bool usable = size.x > 0 && size.y > 0 && std::isfinite(size.x) && std::isfinite(size.y);
    for (int i = 0; i < 4 && usable; ++i) {
        corners[i] = Vec3(m * Vec4(local[i].x, 0, local[i].y, 1));
        usable = std::isfinite(corners[i].x) && std::isfinite(corners[i].y) &&
                 std::isfinite(corners[i].z);
    }
    if (!usable) {
        if (!warned_)
            log("NavSurface on '", object().name(), "': size (", size.x, ", ", size.y,
                ") is not a usable area; left out of the walkable ground");
        warned_ = true;
        return false;
    }
    ground.addQuad(corners);
    return true;
}

// This only marks a build as due, so several calls before the next frame cost one build. In a
// world without a navigation system it does nothing.
void NavSurface::rebuild() {
    if (auto* nav = world().service<NavigationSystem>()) nav->requestRebuild();
}

}  // namespace fw
