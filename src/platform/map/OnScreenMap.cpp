#include "map/OnScreenMap.h"

#include <cmath>

#include "map/MapMarker.h"
#include "scene/World.h"
#include "ui/Image.h"
#include "ui/UiRect.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(OnScreenMap)
void OnScreenMap::describe(Describe<OnScreenMap>& d) {
    d.field("player", &OnScreenMap::player)
        .field("worldSize", &OnScreenMap::worldSize)
        .field("playerColour", &OnScreenMap::playerColour)
        .field("playerSize", &OnScreenMap::playerSize);
}

Vec2 OnScreenMap::mapPosition(Vec3 world) const {
    const UiRect* area = object().component<UiRect>();
    const float side = area ? std::min(area->size.x, area->size.y) : 200;
    const Vec3 centre = player ? player->position() : Vec3(0);
    const float scale = worldSize > 0 ? side / worldSize : 0;
    // North (+z) is up on the map, east (+x) to the right.
    return Vec2(world.x - centre.x, world.z - centre.z) * scale;
}

void OnScreenMap::onFrame(const FrameTime&) {
    const UiRect* area = object().component<UiRect>();
    const float half = area ? std::min(area->size.x, area->size.y) / 2 : 100;
    // The markers first, then their dots: making a dot adds components, which must not happen
    // while the markers are walked.
    seen_.clear();
    world().forEachComponent(MapMarker::staticType(), [&](const Behaviour& b) {
        const auto& marker = static_cast<const MapMarker&>(b);
        seen_.push_back({marker.object().position(), marker.size, marker.colour, marker.active});
    });
    size_t used = 1;
    for (const Seen& m : seen_) {
        const Vec2 at = mapPosition(m.position);
        const bool inside = std::abs(at.x) <= half && std::abs(at.y) <= half;
        place(dot(used++), at, m.size, m.colour, m.active && inside);
    }
    for (size_t i = used; i < dots_.size(); ++i) place(dots_[i], Vec2(0), 0, {}, false);
    // The player's dot is made after the first markers' dots, so it is drawn above them.
    place(dot(0), Vec2(0), playerSize, playerColour, static_cast<bool>(player));
}

OnScreenMap::Dot& OnScreenMap::dot(size_t i) {
    while (dots_.size() <= i || !dots_[i].rect) {
        SceneObject& o = world().createObject(i == 0 ? "PlayerDot" : "MarkerDot", &object());
        auto& rect = o.addComponent<UiRect>();
        auto& image = o.addComponent<Image>();
        image.cornerRadius = 1000;  // a round dot
        image.blocksPointer = false;
        Dot d{&rect, &image};
        if (dots_.size() <= i) dots_.resize(i + 1);
        dots_[i] = d;
    }
    return dots_[i];
}

void OnScreenMap::place(Dot& d, Vec2 at, float size, Color colour, bool shown) {
    if (!d.rect) return;
    SceneObject& o = d.rect->object();
    if (o.switchedOn() != shown) o.setActive(shown);
    if (!shown) return;
    d.rect->setAnchoredPosition(at);
    d.rect->size = Vec2(size);
    d.image->setColour(colour);
}

}  // namespace fw
