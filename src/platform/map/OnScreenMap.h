#pragma once
// The on-screen map: a square of the interface (its object carries a UiRect, and usually an
// Image as the map's ground) that shows the land around `player`, north up, with a dot for every
// active marker within reach and an arrow-coloured dot for the player in the middle. The dots
// are child objects it keeps and reuses; nothing is made or freed once every marker has one.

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
    float playerSize = 22;

    // Where a world position falls on the map, in canvas units from its centre.
    Vec2 mapPosition(Vec3 world) const;

  protected:
    void onFrame(const FrameTime&) override;

  private:
    struct Dot {
        Ref<UiRect> rect;
        Ref<Image> image;
    };
    Dot& dot(size_t i);
    void place(Dot& d, Vec2 at, float size, Color colour, bool shown);

    struct Seen {
        Vec3 position;
        float size;
        Color colour;
        bool active;
    };

    std::vector<Dot> dots_;   // dots_[0] is the player's
    std::vector<Seen> seen_;  // this frame's markers, kept to reuse its room
};

}  // namespace fw
