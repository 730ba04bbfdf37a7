// The on-screen map: land cut to the square, markers placed around the player, north up,
// hidden when off the map or when their flag is off, or kept on the rim; the player's nose.
#include <gtest/gtest.h>

#include "map/MapMarker.h"
#include "map/MapShape.h"
#include "map/OnScreenMap.h"
#include "scene/World.h"
#include "ui/Image.h"
#include "ui/UiRect.h"

namespace {

struct Drawn {
    fw::Vec2 at, size;
    bool operator==(const Drawn&) const = default;
};

// The pieces a group of the map shows now.
std::vector<Drawn> shown(const fw::SceneObject& map, std::string_view group) {
    std::vector<Drawn> out;
    const fw::SceneObject* g = map.find(group);
    for (size_t i = 0; g && i < g->childCount(); ++i) {
        const fw::SceneObject* piece = g->child(i);
        if (!piece->switchedOn()) continue;
        const auto* rect = piece->component<fw::UiRect>();
        out.push_back({rect->getAnchoredPosition(), rect->size});
    }
    return out;
}

struct MapRig {
    fw::World world;
    fw::SceneObject& player = world.createObject("Tractor");
    fw::SceneObject& mapObject = world.createObject("Map");
    fw::OnScreenMap& map = [this]() -> fw::OnScreenMap& {
        mapObject.addComponent<fw::UiRect>().size = {200, 200};
        auto& m = mapObject.addComponent<fw::OnScreenMap>();
        m.player = &player;
        m.worldSize = 200;  // 1 canvas unit a metre
        return m;
    }();
    void frame() { world.runFrame(0.02f); }
};

TEST(OnScreenMap, PlacesActiveMarkersAroundThePlayer) {
    MapRig rig;
    fw::SceneObject& field = rig.world.createObject("Field");
    field.setPosition({50, 0, 25});
    auto& fieldMarker = field.addComponent<fw::MapMarker>();
    fieldMarker.size = 10;
    fw::SceneObject& far = rig.world.createObject("FarAway");
    far.setPosition({500, 0, 0});
    far.addComponent<fw::MapMarker>();
    rig.frame();
    rig.frame();
    EXPECT_EQ(shown(rig.mapObject, "Markers"), (std::vector<Drawn>{{{50, 25}, {10, 10}}}))
        << "the far marker is off the map";

    rig.player.setPosition({40, 0, 25});  // the map follows the player
    rig.frame();
    EXPECT_EQ(shown(rig.mapObject, "Markers"), (std::vector<Drawn>{{{10, 0}, {10, 10}}}));

    fieldMarker.active = false;
    rig.frame();
    EXPECT_TRUE(shown(rig.mapObject, "Markers").empty());
    const size_t pieces = rig.mapObject.find("Markers")->childCount();
    for (int i = 0; i < 10; ++i) rig.frame();
    EXPECT_EQ(rig.mapObject.find("Markers")->childCount(), pieces) << "pieces are reused";
}

TEST(OnScreenMap, KeepsAnEdgeMarkerOnTheRimInItsDirection) {
    MapRig rig;
    fw::SceneObject& goal = rig.world.createObject("Goal");
    goal.setPosition({0, 0, 400});
    auto& marker = goal.addComponent<fw::MapMarker>();
    marker.edge = true;
    marker.size = 20;
    rig.frame();
    // Half the side (100) less the rim's inset (6) and half the dot (10), straight north.
    EXPECT_EQ(shown(rig.mapObject, "Markers"), (std::vector<Drawn>{{{0, 84}, {20, 20}}}));
}

TEST(OnScreenMap, DrawsLandCutToTheSquareAndTurnedByQuarterTurns) {
    MapRig rig;
    fw::SceneObject& road = rig.world.createObject("Road");
    road.setPosition({0, 0, 150});  // 300 m long north-south: it passes the map's top
    road.setLocalScale({6, 1, 300});
    road.addComponent<fw::MapShape>();
    fw::SceneObject& shed = rig.world.createObject("Shed");
    shed.setPosition({-50, 0, -50});
    shed.setLocalAngles({0, 80, 0});  // nearly a quarter turn: its 20 x 10 m lie east-west
    shed.addComponent<fw::MapShape>().size = {10, 20};
    rig.frame();
    const auto land = shown(rig.mapObject, "Land");
    ASSERT_EQ(land.size(), 2u);
    EXPECT_EQ(land[0], (Drawn{{0, 47}, {6, 94}})) << "from the player to the top, less the inset";
    EXPECT_NEAR(land[1].at.x, -50, 1e-3);
    EXPECT_NEAR(land[1].size.x, 20, 1e-3);
    EXPECT_NEAR(land[1].size.y, 10, 1e-3);
}

TEST(OnScreenMap, ThePlayersNosePointsWhereItHeads) {
    MapRig rig;
    rig.player.setLocalAngles({0, 90, 0});  // heading east
    rig.frame();
    const auto player = shown(rig.mapObject, "Player");
    ASSERT_FALSE(player.empty());
    EXPECT_GT(player.front().at.x, 5);  // the nose, drawn first, lies to the east
    EXPECT_NEAR(player.front().at.y, 0, 1e-3);
}

}  // namespace
