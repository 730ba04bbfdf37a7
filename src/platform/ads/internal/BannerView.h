#pragma once
// The banner on screen: a strip of the banner's size, centred at the bottom or top edge, on a
// canvas drawn over the game's interface (and under a full-screen overlay). It never covers an
// on-screen control: a button or slider that the strip would cover (a pedal) pushes it away from
// its edge, past that control; a strip that would have to pass the middle of the screen is not
// shown until there is room. While it is up it reserves its strip at its edge in the interface
// (UiSystem::reserveEdges), so the elements laid out clear of it (a menu's) make that room;
// those do not push it, as they only pass under it while they slide in.

#include <optional>
#include <string>

#include "ads/AdObjectId.h"
#include "ads/RequestAdNetwork.h"
#include "scene/Ref.h"
#include "scene/SceneObject.h"
#include "ui/Rect.h"

namespace fw {

class World;
class UiRect;

namespace ads {

class BannerView {
  public:
    // Canvas units per point: the reference screen (1920x1080) is 960x540 points.
    static constexpr float kUnitsPerPoint = 2;
    static constexpr int kSortOrder = 31000;

    void show(World& world, AdObjectId source, const std::string& unit, AdSize size,
              AdPosition position);
    void hide();
    AdObjectId source() const { return source_; }
    bool up() const { return source_ && root_.alive(); }

    // Keeps the strip clear of the controls on screen now.
    void place(World& world);
    // Where the strip is, in canvas units, while it shows.
    std::optional<Rect> rect() const;

  private:
    AdObjectId source_;
    AdPosition position_ = AdPosition::Bottom;
    glm::vec2 size_{0};
    Ref<SceneObject> root_;
    Ref<SceneObject> strip_;
    Ref<UiRect> rect_;
};

}  // namespace ads
}  // namespace fw
