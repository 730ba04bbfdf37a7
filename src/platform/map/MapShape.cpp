#include "map/MapShape.h"

#include <cmath>

namespace fw {

FW_DEFINE_BEHAVIOUR(MapShape)
void MapShape::describe(Describe<MapShape>& d) {
    d.field("size", &MapShape::size)
        .field("colour", &MapShape::colour)
        .field("cornerRadius", &MapShape::cornerRadius)
        .range(0, 1000)
        .field("layer", &MapShape::layer);
}

Vec2 MapShape::extent() const {
    const SceneObject& o = object();
    Vec2 s = size;
    if (s.x <= 0 || s.y <= 0) {
        const Vec3 scale = o.lossyScale();
        s = Vec2(std::abs(scale.x), std::abs(scale.z));
    }
    const Vec3 ahead = o.forward();
    // Turned nearer a quarter turn than straight: its sides swap on the map.
    return std::abs(ahead.x) > std::abs(ahead.z) ? Vec2(s.y, s.x) : s;
}

}  // namespace fw
