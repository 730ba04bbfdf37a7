#include "FrameTimeDisplay.h"

#include <algorithm>
#include <cstdio>

#include "core/PrefKeys.h"
#include "prefs/PreferenceStore.h"
#include "scene/World.h"
#include "ui/Canvas.h"
#include "ui/Image.h"
#include "ui/TextLabel.h"
#include "ui/UiRect.h"

namespace fw {
namespace {

// Over every canvas of the game, the ads' included: it measures them all.
constexpr int32_t kSortOrder = 32700;
constexpr Color kPanel{0.05f, 0.07f, 0.05f, 0.72f};
constexpr Color kText{0.92f, 1.0f, 0.80f, 1};

double ms(double seconds, int frames) {
    return frames > 0 ? seconds * 1000 / frames : 0;
}

}  // namespace

FrameTimeDisplay::FrameTimeDisplay(World& world) : world_(world) {
    const PreferenceStore* store = world.service<PreferenceStore>();
    if (store && store->getInt(PrefKeys::ShowFrameTimes.name, PrefKeys::ShowFrameTimes.fallback))
        setShown(true);
}

FrameTimeDisplay::~FrameTimeDisplay() {
    if (SceneObject* root = root_.get()) root->destroy();
}

void FrameTimeDisplay::setShown(bool shown) {
    shown_ = shown;
    if (PreferenceStore* store = world_.service<PreferenceStore>())
        store->setInt(PrefKeys::ShowFrameTimes.name, shown ? 1 : 0);
    if (shown && !root_) build();
    if (SceneObject* root = root_.get()) root->setActive(shown);
    sum_ = {};
    frames_ = 0;
}

void FrameTimeDisplay::build() {
    SceneObject& root = world_.createObject("FrameTimes");
    root.keepAcrossSceneLoads();
    root.addComponent<Canvas>().sortOrder = kSortOrder;
    SceneObject& panel = world_.createObject("Panel", &root);
    UiRect& rect = panel.addComponent<UiRect>();
    rect.anchorMin = rect.anchorMax = rect.pivot = {0.5f, 0};
    // At the bottom, in the middle: between a level's steering buttons and its pedals, and
    // between the settings panel's BACK and CONTROLS, so it hides no control.
    rect.size = {440, 172};
    rect.anchoredPosition = {0, 12};
    Image& back = panel.addComponent<Image>();
    back.colour = kPanel;
    back.cornerRadius = 10;
    back.blocksPointer = false;
    SceneObject& text = world_.createObject("Text", &panel);
    UiRect& inset = text.addComponent<UiRect>();
    inset.anchorMin = {0, 0};
    inset.anchorMax = {1, 1};
    inset.size = {-24, -16};
    TextLabel& label = text.addComponent<TextLabel>();
    label.fontSize = 24;
    label.colour = kText;
    label.align = TextAlign::Left;
    label.verticalAlign = TextVerticalAlign::Top;
    label.wrap = false;
    label.shrinkToFit = true;
    label.text = "frame times\n...";
    root_ = root;
    label_ = label;
}

void FrameTimeDisplay::add(const Frame& f) {
    if (!shown_) return;
    sum_.seconds += f.seconds;
    sum_.simulation += f.simulation;
    sum_.physics += f.physics;
    sum_.drawing += f.drawing;
    sum_.interface += f.interface;
    sum_.drawCalls += f.drawCalls;
    ++frames_;
    if (sum_.seconds < kAveragingSeconds) return;
    char line[320];
    // What the four parts leave of the frame: showing it (the swap, where a software renderer
    // does its drawing), waiting for the screen or the frame cap, reading the input.
    const double rest = std::max(
        0.0, sum_.seconds - sum_.simulation - sum_.physics - sum_.drawing - sum_.interface);
    std::snprintf(line, sizeof line,
                  "%.0f fps  \xC2\xB7  %.2f ms a frame\n"
                  "simulation %.2f  \xC2\xB7  physics %.2f\n"
                  "drawing %.2f  \xC2\xB7  interface %.2f\n"
                  "showing, waiting %.2f\n"
                  "%d draw calls",
                  frames_ / sum_.seconds, ms(sum_.seconds, frames_), ms(sum_.simulation, frames_),
                  ms(sum_.physics, frames_), ms(sum_.drawing, frames_), ms(sum_.interface, frames_),
                  ms(rest, frames_), (sum_.drawCalls + frames_ / 2) / frames_);
    text_ = line;
    if (TextLabel* label = label_.get()) label->text = text_;
    sum_ = {};
    frames_ = 0;
}

}  // namespace fw
