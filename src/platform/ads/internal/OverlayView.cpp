/*
 * Builds the full-screen ad's interface in code and runs its countdown. open() clears what an
 * earlier overlay left, loads the timers from the content and builds the objects; tick() lowers
 * the timers, and refreshCaption() turns them into the caption and the button's readiness. close()
 * ends the state at once but only parks the root in closing_, which takeDown() destroys later. The
 * widgets are reached through Refs checked before use, so the timers run on without them.
 */
#include "ads/internal/OverlayView.h"

#include <algorithm>
#include <cmath>

#include "ads/AdOverlayView.h"
#include "ads/internal/UiParts.h"
#include "scene/World.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UiRect.h"

namespace fw::ads {
namespace {

constexpr Color kBackdrop{0.06f, 0.07f, 0.10f, 1};
constexpr Color kCard{0.15f, 0.17f, 0.23f, 1};
constexpr Color kText{1, 1, 1, 1};
constexpr Color kSoftText{0.72f, 0.76f, 0.84f, 1};
constexpr Color kAccent{0.98f, 0.78f, 0.18f, 1};
constexpr Color kCloseFace{0.92f, 0.93f, 0.96f, 1};
constexpr Color kCloseText{0.08f, 0.09f, 0.12f, 1};

// Negative, so they cannot clash with the whole seconds of a countdown (1 or more) or with -1,
// which stands for no caption set yet.
constexpr int kSkipCaption = -2;
constexpr int kCloseCaption = -3;

const Placement kStretch{.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {0, 0}};

}  // namespace

void OverlayView::open(World& world, OverlayContent content) {
    // close() moves a root that is still up into closing_ and takeDown() destroys it now;
    // otherwise build() would overwrite root_ and lose the old objects.
    close();
    takeDown();
    content_ = std::move(content);
    up_ = true;
    closeIn_ = content_.closeAfter;
    videoLeft_ = content_.videoSeconds;
    // Matches no state, so the refresh after build() sets the new, still empty label and its
    // button even when the last ad ended on the same caption.
    captionState_ = -1;
    build(world);
    refreshCaption();
}

void OverlayView::build(World& world) {
    SceneObject& root = makeCanvasRoot(world, "AdOverlay", kSortOrder);
    root.component<Canvas>()->takesKeys = true;  // the keys close the ad, not what is under it
    AdOverlayView& view = root.addComponent<AdOverlayView>();
    SceneObject& panel = makeChild(root, "Panel", kStretch);
    addImage(panel, kBackdrop, 0, true);

    // A video needs the taller card: its progress bar runs from 470 to 498 below the top edge,
    // past the 460 of a still ad.
    SceneObject& card =
        makeChild(panel, "Card", {.size = {1120, content_.video ? 600.0f : 460.0f}});
    addImage(card, kCard, 36, true);
    const auto line = [&](const char* name, float y, float height) -> SceneObject& {
        return makeChild(card, name,
                         {.anchorMin = {0, 1},
                          .anchorMax = {1, 1},
                          .pivot = {0.5f, 1},
                          .size = {-80, height},
                          .position = {0, y}});
    };
    addLabel(line("Title", -60, 130), "Test ad", 110, kAccent, true);
    addLabel(line("Network", -210, 80), content_.network, 60, kText, true);
    addLabel(line("Placement", -300, 60), content_.placement, 44, kSoftText);
    if (content_.rewarded)
        addLabel(line("Reward", -370, 50), "Watch to the end for the reward", 36, kSoftText);
    if (content_.video) {
        SceneObject& bar = line("Progress", -470, 28);
        bar.component<UiRect>()->size = {-240, 28};
        addImage(bar, {0.30f, 0.33f, 0.42f, 1}, 14, false);
        SceneObject& fill = makeChild(bar, "Played", kStretch);
        Image& played = addImage(fill, kAccent, 14, false);
        played.fillMode = FillMode::Horizontal;
        played.setFillAmount(0);
        progress_ = played;
    }

    SceneObject& closeObject = makeChild(panel, "Close",
                                         {.anchorMin = {1, 1},
                                          .anchorMax = {1, 1},
                                          .pivot = {1, 1},
                                          .size = {300, 96},
                                          .position = {-40, -36}});
    addImage(closeObject, kCloseFace, 48, true);
    Button& button = closeObject.addComponent<Button>();
    button.keys = {"Return", "Space", "PadA", "PadB"};
    // The press is bound by name to the AdOverlayView component on the root, not to this class.
    button.onPress.push_back(CallBinding{Ref<Behaviour>(view), "close", {}});
    close_ = button;
    SceneObject& captionObject = makeChild(
        closeObject, "Caption", {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = {-48, -16}});
    TextLabel& caption = addLabel(captionObject, "", 38, kCloseText, true);
    caption.wrap = false;
    caption_ = caption;
    root_ = root;
    // Made inactive by makeCanvasRoot; shown only once the whole tree is in place.
    root.setActive(true);
}

void OverlayView::close() {
    up_ = false;
    // The check keeps a second close() from replacing a root that still waits for takeDown() with
    // an empty one.
    if (root_) closing_ = root_;
    root_.reset();
    close_.reset();
    caption_.reset();
    progress_.reset();
}

void OverlayView::takeDown() {
    if (SceneObject* root = closing_.get()) root->destroy();
    closing_.reset();
}

void OverlayView::tick(float seconds) {
    if (!up_) return;
    closeIn_ = std::max(0.0f, closeIn_ - seconds);
    if (content_.video) {
        videoLeft_ = std::max(0.0f, videoLeft_ - seconds);
        // With 7.5 of 30 seconds left the bar is at 0.75. The lower bound on the divisor keeps a
        // video of zero length from dividing by zero; its bar is simply full.
        if (Image* played = progress_.get())
            played->setFillAmount(1 - videoLeft_ / std::max(content_.videoSeconds, 1e-3f));
    }
    refreshCaption();
}

void OverlayView::refreshCaption() {
    // Seconds are rounded up, so 4.2 left reads "Close in 5" and the count never shows 0 while the
    // button is still shut.
    int state = kCloseCaption;
    if (closeIn_ > 0)
        state = static_cast<int>(std::ceil(closeIn_));
    else if (content_.rewarded && videoLeft_ > 0)
        state = kSkipCaption;
    // The button's readiness can wait behind this return too: the state turns from 1 to a negative
    // one just when closeIn_ reaches 0.
    if (state == captionState_) return;
    captionState_ = state;
    if (Button* button = close_.get()) button->setInteractable(closeIn_ <= 0);
    TextLabel* caption = caption_.get();
    if (!caption) return;
    if (state == kCloseCaption)
        caption->setText("Close");
    else if (state == kSkipCaption)
        caption->setText("Skip: no reward");
    else
        caption->setText("Close in " + std::to_string(state));
}

}  // namespace fw::ads
