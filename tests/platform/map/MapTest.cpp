// The on-screen map: markers placed around the player, north up, hidden when off the map or
// when their flag is off.
#include <gtest/gtest.h>

#include "map/MapMarker.h"
#include "map/OnScreenMap.h"
#include "scene/World.h"
#include "ui/Image.h"
#include "ui/UiRect.h"

namespace {

TEST(OnScreenMap, PlacesActiveMarkersAroundThePlayer) {
    fw::World world;
    fw::SceneObject& player = world.createObject("Tractor");
    fw::SceneObject& field = world.createObject("Field");
    field.setPosition({50, 0, 25});
    auto& fieldMarker = field.addComponent<fw::MapMarker>();
    fw::SceneObject& far = world.createObject("FarAway");
    far.setPosition({500, 0, 0});
    far.addComponent<fw::MapMarker>();

    fw::SceneObject& mapObject = world.createObject("Map");
    mapObject.addComponent<fw::UiRect>().size = {200, 200};
    auto& map = mapObject.addComponent<fw::OnScreenMap>();
    map.player = &player;
    map.worldSize = 200;  // 1 canvas unit a metre
    world.runFrame(0.02f);
    world.runFrame(0.02f);

    auto shownDots = [&] {
        std::vector<fw::Vec2> at;
        for (size_t i = 0; i < mapObject.childCount(); ++i) {
            fw::SceneObject* dot = mapObject.child(i);
            if (dot->switchedOn() && dot->name() == "MarkerDot")
                at.push_back(dot->component<fw::UiRect>()->getAnchoredPosition());
        }
        return at;
    };
    EXPECT_EQ(shownDots(), (std::vector<fw::Vec2>{{50, 25}}));  // the far marker is off the map

    player.setPosition({40, 0, 25});  // the map follows the player
    world.runFrame(0.02f);
    EXPECT_EQ(shownDots(), (std::vector<fw::Vec2>{{10, 0}}));

    fieldMarker.active = false;
    world.runFrame(0.02f);
    EXPECT_TRUE(shownDots().empty());
    const size_t children = mapObject.childCount();
    for (int i = 0; i < 10; ++i) world.runFrame(0.02f);
    EXPECT_EQ(mapObject.childCount(), children);  // dots are reused, not made anew
}

}  // namespace
