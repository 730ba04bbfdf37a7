#pragma once
// The full-screen overlay of a shown ad: "Test ad", the network, the placement, for a video its
// progress, and a close button that counts down in real time. Its objects are a canvas root kept
// across scene loads, drawn over every other canvas; the state lives here, so the overlay counts
// down and closes even when its objects are gone (a World being torn down).

#include <optional>
#include <string>

#include "ads/AdObjectId.h"
#include "scene/Ref.h"
#include "scene/SceneObject.h"

namespace fw {

class World;
class Button;
class TextLabel;
class Image;

namespace ads {

struct OverlayContent {
    AdObjectId source;
    std::string network;
    std::string placement;
    bool video = false;
    bool rewarded = false;
    float closeAfter = 5;    // real seconds before the close button takes presses
    float videoSeconds = 0;  // a video's length; 0 for a still interstitial
};

class OverlayView {
  public:
    static constexpr int kSortOrder = 32000;

    void open(World& world, OverlayContent content);
    // Ends the overlay. Its objects stay to the end of the frame and go at the next frame's
    // start (takeDown), so the key that closed it presses nothing under it in the same frame.
    void close();
    void takeDown();
    bool up() const { return up_; }

    // Real time passes: the countdown and the video run, the captions follow.
    void tick(float realSeconds);
    bool closeable() const { return up_ && closeIn_ <= 0; }
    bool watched() const { return up_ && content_.video && videoLeft_ <= 0; }
    const OverlayContent& content() const { return content_; }
    float closeIn() const { return closeIn_; }
    float videoLeft() const { return videoLeft_; }

  private:
    void build(World& world);
    void refreshCaption();

    OverlayContent content_;
    bool up_ = false;
    float closeIn_ = 0;
    float videoLeft_ = 0;
    int captionState_ = -1;  // what the caption shows now, so it is set only on a change
    Ref<SceneObject> root_;
    Ref<SceneObject> closing_;
    Ref<Button> close_;
    Ref<TextLabel> caption_;
    Ref<Image> progress_;
};

}  // namespace ads
}  // namespace fw
