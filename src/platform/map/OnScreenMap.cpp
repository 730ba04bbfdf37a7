/*
 * Redraws the map each frame out of pooled child objects. Shapes and markers are first copied from
 * the world into lists, then converted to map units, clipped or moved to the rim, and handed to
 * put(), which takes the group's next piece. A group's used count starts the frame at zero, and
 * whatever lies beyond it at the end is switched off, so pieces are recycled, not destroyed.
 */
#include "map/OnScreenMap.h"

#include <algorithm>
#include <cmath>

#include "map/MapMarker.h"
#include "map/MapShape.h"
#include "scene/World.h"
#include "ui/Image.h"
#include "ui/UiRect.h"

namespace fw {

FW_DEFINE_BEHAVIOUR(OnScreenMap)
void OnScreenMap::describe(Describe<OnScreenMap>& d) {
    d.field("player", &OnScreenMap::player)
        .field("worldSize", &OnScreenMap::worldSize)
        .range(1, 100000)
        .field("playerColour", &OnScreenMap::playerColour)
        .field("playerOutline", &OnScreenMap::playerOutline)
        .field("playerSize", &OnScreenMap::playerSize);
}

namespace {

constexpr float kInset = 6;  // canvas units kept clear inside the map's (rounded) rim

}  // namespace

float OnScreenMap::halfSide() const {
    const UiRect* area = object().component<UiRect>();
    // The shorter side decides, so the square fits an oblong area; without a UiRect the half side
    // is 100.
    return area ? std::min(area->size.x, area->size.y) / 2 : 100;
}

Vec2 OnScreenMap::mapPosition(Vec3 world) const {
    const Vec3 centre = player ? player->position() : Vec3(0);
    // A 300-unit map showing 200 metres has 1.5 units to the metre, so a point 40 m east of the
    // player lands at x = 60. A worldSize of zero or less puts everything at the centre.
    const float scale = worldSize > 0 ? 2 * halfSide() / worldSize : 0;
    // North (+z) is up on the map, east (+x) to the right.
    return Vec2(world.x - centre.x, world.z - centre.z) * scale;
}

void OnScreenMap::onFrame(const FrameTime&) {
    makeGroups();
    const float half = halfSide() - kInset;
    drawLand(half);
    drawMarkers(half);
    drawPlayer();
    // Hiding waits until all drawing is done, as only then is each used count final.
    for (Group& g : groups_) finish(g);
}

// The groups are made together, in drawing order, before any piece.
void OnScreenMap::makeGroups() {
    static constexpr const char* kNames[kGroups] = {"Land", "Markers", "Player"};
    for (int i = 0; i < kGroups; ++i) {
        Group& g = groups_[i];
        g.used = 0;
        // Runs on the first frame, or when the root is gone; the old pieces hung under it, so
        // their list starts afresh.
        if (!g.root) {
            g.root = &world().createObject(kNames[i], &object());
            g.pieces.clear();
        }
    }
}

void OnScreenMap::drawLand(float half) {
    // The shapes are read first, then drawn: making a piece adds components, which must not
    // happen while the shapes are walked.
    shapes_.clear();
    world().forEachComponent(MapShape::staticType(), [&](const Behaviour& b) {
        const auto& s = static_cast<const MapShape&>(b);
        const Vec3 p = s.object().position();
        shapes_.push_back({Vec2(p.x, p.z), s.extent(), s.colour, s.cornerRadius, s.layer});
    });
    // Stable, so shapes on the same layer keep the order they were found in.
    std::stable_sort(shapes_.begin(), shapes_.end(),
                     [](const SeenShape& a, const SeenShape& b) { return a.layer < b.layer; });
    const float scale = worldSize > 0 ? 2 * halfSide() / worldSize : 0;
    for (const SeenShape& s : shapes_) {
        const Vec2 centre = mapPosition(Vec3(s.centre.x, 0, s.centre.y));
        const Vec2 h = s.extent * scale / 2.0f;
        // Cut to the map's square.
        const Vec2 lo = glm::max(centre - h, Vec2(-half));
        const Vec2 hi = glm::min(centre + h, Vec2(half));
        // Skips shapes wholly outside, and all of them when the scale is zero. With half = 94, a
        // shape from 50 to 110 is cut to 50 to 94, giving centre 72 and width 44.
        if (lo.x >= hi.x || lo.y >= hi.y) continue;
        put(groups_[kLand], (lo + hi) / 2.0f, hi - lo, s.colour, s.cornerRadius);
    }
}

void OnScreenMap::drawMarkers(float half) {
    markers_.clear();
    world().forEachComponent(MapMarker::staticType(), [&](const Behaviour& b) {
        const auto& m = static_cast<const MapMarker&>(b);
        if (m.active)
            markers_.push_back({m.object().position(), m.size, m.colour, m.outline, m.edge});
    });
    for (const SeenMarker& m : markers_) {
        Vec2 at = mapPosition(m.position);
        // The larger of the two offsets is the distance that matters on a square map.
        const float reach = std::max(std::abs(at.x), std::abs(at.y));
        // Half the dot's size is held back so that the whole dot stays inside.
        const float room = half - m.size / 2;
        if (reach > room) {
            if (!m.edge || room <= 0) continue;
            // With room 85, a marker at (170, 85) is halved to (85, 42.5). Here reach exceeds a
            // positive room, so the division is never by zero.
            at *= room / reach;  // on the rim, in its direction
        }
        if (m.outline.a > 0) put(groups_[kMarks], at, Vec2(m.size + 8), m.outline, 1000);
        put(groups_[kMarks], at, Vec2(m.size), m.colour, 1000);
    }
}

// A round body with a smaller dot ahead of it: a drop shape pointing where the player heads.
void OnScreenMap::drawPlayer() {
    if (!player) return;
    const Vec3 f = player->forward();
    const float len = std::hypot(f.x, f.z);
    // A player facing straight up or down has no heading on the ground; the nose then points
    // north.
    const Vec2 ahead = len > 1e-4f ? Vec2(f.x, f.z) / len : Vec2(0, 1);
    const float d = playerSize;
    const Vec2 nose = ahead * (d * 0.55f);
    Group& g = groups_[kPlayer];
    // Both outlines go before both fills, so neither outline crosses the other dot's fill. The
    // body sits at zero because the map is centred on the player.
    put(g, nose, Vec2(d * 0.62f + 6), playerOutline, 1000);
    put(g, Vec2(0), Vec2(d + 6), playerOutline, 1000);
    put(g, nose, Vec2(d * 0.62f), playerColour, 1000);
    put(g, Vec2(0), Vec2(d), playerColour, 1000);
}

void OnScreenMap::put(Group& g, Vec2 at, Vec2 size, Color colour, float cornerRadius) {
    if (!g.root) return;
    // The pool grows only when this frame needs more pieces than any before it.
    if (g.used == g.pieces.size()) {
        SceneObject& o = world().createObject("Piece", g.root.get());
        auto& rect = o.addComponent<UiRect>();
        auto& image = o.addComponent<Image>();
        image.blocksPointer = false;
        g.pieces.push_back({&rect, &image});
    }
    Piece& p = g.pieces[g.used++];
    if (!p.rect || !p.image) return;
    SceneObject& o = p.rect->object();
    if (!o.switchedOn()) o.setActive(true);
    p.rect->setAnchoredPosition(at);
    p.rect->size = size;
    p.image->setColour(colour);
    p.image->cornerRadius = cornerRadius;
}

void OnScreenMap::finish(Group& g) {
    for (size_t i = g.used; i < g.pieces.size(); ++i)
        if (g.pieces[i].rect && g.pieces[i].rect->object().switchedOn())
            g.pieces[i].rect->object().setActive(false);
}

}  // namespace fw
