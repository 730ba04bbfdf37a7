#pragma once
// A World with an input state and the interface service, on a view of the reference size, so
// canvas units are view pixels (with y turned over). Pointers are fed straight to the
// interface, as a frame's input phase would.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "input/InputState.h"
#include "scene/Describe.h"
#include "scene/World.h"
#include "ui/UiSystem.h"

namespace fwtest {

// Records its calls in one journal shared by every recorder, so the order across components
// shows.
class Recorder : public fw::Behaviour {
    FW_BEHAVIOUR(Recorder)
  public:
    static std::vector<std::string>& journal();
    void first() { journal().push_back(object().name() + ".first"); }
    void second() { journal().push_back(object().name() + ".second"); }
    void note(std::string text) { journal().push_back(object().name() + ":" + text); }
};

class UiFixture : public ::testing::Test {
  protected:
    static constexpr glm::ivec2 kView{1920, 1080};

    UiFixture();
    ~UiFixture() override;
    // Loads a scene given as the "objects" array's contents.
    void load(const std::string& objects);

    // Canvas units to the view pixel the pointer is given at.
    static glm::vec2 pixel(glm::vec2 canvas) { return {canvas.x, kView.y - canvas.y}; }
    // One input phase each.
    void down(std::int64_t finger, glm::vec2 canvas);
    void move(std::int64_t finger, glm::vec2 canvas);
    void up(std::int64_t finger, glm::vec2 canvas);
    void click(glm::vec2 canvas);
    std::string targetName(glm::vec2 canvas);

    template <class T>
    T& component(const std::string& path) {
        fw::SceneObject* o = world.findPath(path);
        EXPECT_NE(o, nullptr) << path;
        T* c = o ? o->component<T>() : nullptr;
        EXPECT_NE(c, nullptr) << path;
        return *c;
    }

    fw::World world;
    fw::InputState input;
    fw::UiSystem ui;

  private:
    void phase();
};

}  // namespace fwtest
