/*
 * Runs the menu scene without a window and lets tests name its elements by path, press them and
 * read what they show. Tests call start or load first, since the lookups need a scene; tap then
 * presses a button and runs one frame for the effect to show.
 */
#pragma once
// The shipped menu scene, headless, on a fresh store; paths into it, and what its panels show.

#include <string>

#include "Harness.h"
#include "TypeList.h"
#include "ui/Button.h"
#include "ui/TextLabel.h"
#include "ui/UiRect.h"

namespace fwtest {

inline const std::string kCanvas = "Canvas/";
inline const std::string kMain = kCanvas + "MenuScene/";
inline const std::string kVehicles = kCanvas + "VehicleSelection/";
inline const std::string kLevels = kCanvas + "LevelSelection/Board/";
inline const std::string kConsent = kCanvas + "GDPRPopup";

class MenuHarness : public Harness {
  public:
    // The types are registered before any scene is loaded, because scenes name their components by
    // type.
    explicit MenuHarness(std::string assets = FW_ASSET_DIR, float step = 1.0f / 60)
        : Harness(std::move(assets), step) {
        fw::registerAllTypes();
    }

    // Loads the menu and runs its first frame.
    void start() {
        ASSERT_TRUE(load("MyMenu"));
        runFrames(1);
    }
    template <class T>
    T& menu() {
        return *find("Menu")->component<T>();
    }
    // A wrong path fails the test and counts as not shown, so the test carries on.
    bool shown(const std::string& path) {
        const fw::SceneObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->activeInScene();
    }
    bool switchedOn(const std::string& path) {
        const fw::SceneObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->switchedOn();
    }
    std::string text(const std::string& path) {
        const fw::SceneObject* o = find(path);
        EXPECT_NE(o, nullptr) << path;
        return o ? o->component<fw::TextLabel>()->getText() : "";
    }
    // Unlike the checks above, this and anchored dereference the lookup directly: the path must
    // exist and carry the component.
    bool interactable(const std::string& path) {
        return find(path)->component<fw::Button>()->interactable;
    }
    fw::Vec2 anchored(const std::string& path) {
        return find(path)->component<fw::UiRect>()->anchoredPosition;
    }
    void tap(const std::string& path) {
        EXPECT_TRUE(press(path)) << path;
        runFrames(1);
    }
};

}  // namespace fwtest
