/*
 * Turns the box on a scene object into a footprint and a height range for the mesh build. While
 * gathering ground, NavigationSystem calls addTo on live obstacles and counts those that return
 * true.
 */
#include "nav/NavObstacle.h"

#include <algorithm>
#include <cmath>

#include "log/Log.h"
#include "scene/World.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(NavObstacle)

void NavObstacle::describe(Describe<NavObstacle>& d) {
    d.field("size", &NavObstacle::size);
}

bool NavObstacle::addTo(NavGeometry& ground) const {
    const Mat4& m = object().worldMatrix();
    const Vec3 h = size * 0.5f;
    NavGeometry::Obstacle o;
    o.bottom = INFINITY;
    o.top = -INFINITY;
    bool usable = size.x > 0 && size.y > 0 && size.z > 0;
    const Vec2 local[4] = {{-h.x, -h.z}, {-h.x, h.z}, {h.x, h.z}, {h.x, -h.z}};
    // An infinite size passes the test above but gives corners that are not finite, which ends the
    // loop here.
    for (int i = 0; i < 4 && usable; ++i) {
        o.footprint[i] = Vec3(m * Vec4(local[i].x, -h.y, local[i].y, 1));
        const float top = (m * Vec4(local[i].x, h.y, local[i].y, 1)).y;
        // Both faces count, since tilt or negative scale can put the local top lowest. Unturned,
        // height 2 centred at y 3 gives 2 to 4.
        o.bottom = std::min({o.bottom, o.footprint[i].y, top});
        o.top = std::max({o.top, o.footprint[i].y, top});
        usable = std::isfinite(o.footprint[i].x) && std::isfinite(o.footprint[i].z) &&
                 std::isfinite(top) && std::isfinite(o.footprint[i].y);
    }
    if (!usable) {
        if (!warned_)
            log("NavObstacle on '", object().name(), "': size (", size.x, ", ", size.y, ", ",
                size.z, ") is not a usable box; left out");
        warned_ = true;
        return false;
    }
    ground.obstacles.push_back(o);
    return true;
}

}  // namespace fw
