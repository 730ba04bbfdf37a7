#pragma once
// The on-screen map: a square of the interface (its object carries a UiRect, and usually an
// Image as the map's ground) that shows the land around `player`, north up. It draws, in this
// order: the pieces of land (MapShape: fields, roads, gates, buildings) cut to the square; a dot
// for every active marker within reach (MapMarker; one that keeps to the edge sits on the rim
// when beyond it); and the player as a dot with a nose that points where the player heads.
//
// What it draws are child objects it keeps and reuses, one group per kind so that the kinds
// stay in that order; nothing is made or freed once every piece has one.

#include <array>
#include <vector>

#include "scene/Describe.h"

namespace fw {

class Image;
class UiRect;

class OnScreenMap : public Behaviour {
    FW_BEHAVIOUR(OnScreenMap)
  public:
    Ref<SceneObject> player;  // the object the map centres on
    float worldSize = 200;    // metres from edge to edge
    Color playerColour{0.2f, 0.6f, 1, 1};
    Color playerOutline{1, 1, 1, 1};
    float playerSize = 22;

    // Where a world position falls on the map, in canvas units from its centre.
    Vec2 mapPosition(Vec3 world) const;
    // Half the map's side, in canvas units.
    float halfSide() const;

  protected:
    void onFrame(const FrameTime&) override;

  private:
    struct Piece {
        Ref<UiRect> rect;
        Ref<Image> image;
    };
    struct Group {
        Ref<SceneObject> root;
        std::vector<Piece> pieces;
        size_t used = 0;
    };
    enum GroupIndex { kLand, kMarks, kPlayer, kGroups };

    void makeGroups();
    void drawLand(float half);
    void drawMarkers(float half);
    void drawPlayer();
    // The next piece of the group, shown at `at` with `size`; finish() hides the rest.
    void put(Group& g, Vec2 at, Vec2 size, Color colour, float cornerRadius);
    void finish(Group& g);

    struct SeenShape {
        Vec2 centre, extent;  // metres
        Color colour;
        float cornerRadius;
        int32_t layer;
    };
    struct SeenMarker {
        Vec3 position;
        float size;
        Color colour, outline;
        bool edge;
    };

    std::array<Group, kGroups> groups_;
    std::vector<SeenShape> shapes_;  // this frame's, kept to reuse their room
    std::vector<SeenMarker> markers_;
};

}  // namespace fw
