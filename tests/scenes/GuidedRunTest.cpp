// Level 1 played in a real window by going where the on-screen guidance points, once with keys
// only and once with one pointer only: each frame the player reads the map's next-target marker
// (the guidance's marker object, wherever it stands now), the button the guidance asks for and
// its hint line, and answers with SDL key or mouse events, as a player at the keyboard or the
// mouse would.
// Nothing of the level's places is read from its files. FW_KEEP_SHOTS=1 keeps the screenshots
// taken on the way (the start, the gate, ploughing, the end).
#include <cmath>
#include <cstdio>
#include <set>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "GameWorld.h"
#include "WindowRunner.h"
#include "level/RouteGuide.h"
#include "scene/World.h"
#include "support/LevelOneWindowTest.h"
#include "ui/Button.h"
#include "ui/Canvas.h"
#include "ui/UiRect.h"
#include "ui/UiSystem.h"
#include "vehicle/VehicleController.h"

namespace {

constexpr float kFrame = 1.0f / 30;
constexpr double kLimit = 330;  // seconds of game time: the level's clock and a little more

class GuidedRun : public fwtest::LevelOneWindowTest {
  public:
    GuidedRun() : LevelOneWindowTest("guided") {}

  protected:
    void start() override {
        makeLevelWorld();
        fw::setUpBindings(*world_, FW_ASSET_DIR);
        ASSERT_NO_FATAL_FAILURE(openLevelOne(960, 540));
        frame();
    }

    void frame() { runner_->frame(kFrame); }
    Uint32 windowId() { return SDL_GetWindowID(runner_->window().sdlWindow()); }

    void key(const std::string& name, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = SDL_GetKeyFromName(name.c_str());
        e.key.keysym.scancode = SDL_GetScancodeFromKey(e.key.keysym.sym);
        e.key.windowID = windowId();
        SDL_PushEvent(&e);
    }
    void mouse(glm::vec2 at, Uint32 type) {
        if (type != SDL_MOUSEMOTION) return pushMouseButton(type, at);
        SDL_Event e{};
        e.type = type;
        e.motion.windowID = windowId();
        e.motion.x = static_cast<Sint32>(at.x);
        e.motion.y = static_cast<Sint32>(at.y);
        SDL_PushEvent(&e);
    }
    // The centre of an on-screen element, in window pixels.
    glm::vec2 pixelOf(const fw::SceneObject& o) {
        runner_->ui().layout(runner_->window().drawableSize());
        const fw::SceneObject* c = &o;
        while (c && !c->component<fw::Canvas>()) c = c->parent();
        if (!c) return {};
        return c->component<fw::Canvas>()->toView(fw::canvasRectOf(o).at({0.5f, 0.5f}));
    }

    RouteGuide* guide() { return world_->findComponent<RouteGuide>(); }
    bool complete() {
        const fw::SceneObject* d = world_->findPath("Gameplay/Dialogs/Complete");
        return d && d->activeInScene();
    }
    bool failed() {
        const fw::SceneObject* d = world_->findPath("Gameplay/Dialogs/Fail");
        return d && d->activeInScene();
    }

    // Which way the guidance's marker lies from the machine: -1 left, 0 ahead, 1 right; and how
    // far off the heading, in degrees. False when the guidance shows no place.
    bool bearing(int& turn, float& off) {
        RouteGuide* g = guide();
        if (!g || !g->map || !g->map->player || !g->marker || !g->marker->activeInScene())
            return false;
        const fw::SceneObject& machine = *g->map->player;
        const fw::Vec3 to = g->marker->position() - machine.position();
        const fw::Vec3 f = machine.forward(), r = machine.right();
        off = glm::degrees(std::atan2(to.x * r.x + to.z * r.z, to.x * f.x + to.z * f.z));
        turn = off > 6 ? 1 : off < -6 ? -1 : 0;
        return true;
    }
};

TEST_F(GuidedRun, KeysOnlyFinishLevelOne) {
    std::set<std::string> held;
    auto hold = [&](const std::string& k, bool on) {
        if (on == static_cast<bool>(held.count(k))) return;
        key(k, on);
        on ? (void)held.insert(k) : (void)held.erase(k);
    };
    shoot("start");
    bool atGate = false;
    double sweepingSince = -1;
    double backUntil = -1, behindSince = -1;  // seconds of game time
    while (!complete() && !failed() && world_->time().gameTime < kLimit) {
        RouteGuide* g = guide();
        ASSERT_NE(g, nullptr);
        if (fw::SceneObject* button = g->buttonToPress()) {
            // The button's own key, as its hint names it.
            const auto* b = button->component<fw::Button>();
            ASSERT_TRUE(b && b->hasKeys()) << button->name() << " names no key";
            std::string first;
            b->forEachKey([&](const std::string& k) {
                if (first.empty()) first = k;
            });
            for (const char* k : {"W", "R", "A", "D"}) hold(k, false);
            if (!atGate && button->name() == "Start") {
                shoot("gate");
                atGate = true;
            }
            key(first, true);
            frame();
            key(first, false);
            frame();
            continue;
        }
        int turn = 0;
        float off = 0;
        const bool go = bearing(turn, off);
        // Towards the marker, turning as it lies; backing away, the wheel the other way, when
        // the hint says the machine is blocked or the marker has stayed behind a while (the
        // machine circling it).
        const double now = world_->time().gameTime;
        behindSince = go && std::abs(off) > 100 ? (behindSince < 0 ? now : behindSince) : -1;
        const bool blocked = g->hint && g->hint->text == g->blockedHint;
        if (go && now > backUntil && (blocked || (behindSince >= 0 && now - behindSince > 4))) {
            backUntil = now + 1.5;
            behindSince = -1;
        }
        const bool back = now < backUntil;
        hold("W", go && !back);
        hold("R", go && back);
        hold("A", go && (back ? turn > 0 : turn < 0));
        hold("D", go && (back ? turn < 0 : turn > 0));
        // A picture of the work, some seconds into it.
        const bool sweeping = g->route() && g->nextStep() < g->route()->steps.size() &&
                              g->route()->steps[g->nextStep()].kind == RouteStep::Kind::Sweep;
        if (sweeping && sweepingSince < 0) sweepingSince = world_->time().gameTime;
        if (sweepingSince > 0 && world_->time().gameTime - sweepingSince > 10) {
            shoot("working");
            sweepingSince = 0;
        }
        frame();
    }
    shoot("end");
    std::printf("level 1 finished by keys after %.1f s of game time\n", world_->time().gameTime);
    EXPECT_TRUE(complete()) << "after " << world_->time().gameTime << " s, guidance step "
                            << (guide() ? guide()->nextStep() : 0);
    EXPECT_TRUE(atGate) << "the start button never showed";
}

TEST_F(GuidedRun, OnePointerOnlyFinishesLevelOne) {
    const fw::SceneObject* cruise = world_->findPath("Gameplay/Hud/Controls/Cruise");
    if (!cruise) GTEST_SKIP() << "no latching gas on screen: one pointer cannot drive and steer";
    auto click = [&](const fw::SceneObject& o) {
        const glm::vec2 at = pixelOf(o);
        mouse(at, SDL_MOUSEMOTION);
        mouse(at, SDL_MOUSEBUTTONDOWN);
        frame();
        mouse(at, SDL_MOUSEBUTTONUP);
        frame();
    };
    const fw::SceneObject* left = world_->findPath("Gameplay/Hud/Controls/Left");
    const fw::SceneObject* right = world_->findPath("Gameplay/Hud/Controls/Right");
    const fw::SceneObject* on = world_->findPath("Gameplay/Hud/Controls/Cruise/On");
    ASSERT_TRUE(left && right && on);
    int holding = 0;  // the steering button the pointer holds: -1 left, 1 right
    auto steer = [&](int turn) {
        if (turn == holding) return;
        if (holding != 0) mouse(pixelOf(holding < 0 ? *left : *right), SDL_MOUSEBUTTONUP);
        holding = turn;
        if (turn != 0) {
            const glm::vec2 at = pixelOf(turn < 0 ? *left : *right);
            mouse(at, SDL_MOUSEMOTION);
            mouse(at, SDL_MOUSEBUTTONDOWN);
        }
    };
    bool atGate = false;
    while (!complete() && !failed() && world_->time().gameTime < kLimit) {
        RouteGuide* g = guide();
        ASSERT_NE(g, nullptr);
        if (fw::SceneObject* button = g->buttonToPress()) {
            steer(0);
            if (button->name() == "Start") atGate = true;
            click(*button);
            continue;
        }
        int turn = 0;
        float off = 0;
        const bool go = bearing(turn, off);
        if (go && !on->activeInScene() && cruise->activeInScene()) {
            steer(0);
            click(*cruise);
            continue;
        }
        steer(go ? turn : 0);
        frame();
    }
    steer(0);
    frame();
    shoot("end");
    std::printf("level 1 finished by one pointer after %.1f s of game time\n",
                world_->time().gameTime);
    EXPECT_TRUE(complete()) << "after " << world_->time().gameTime << " s, guidance step "
                            << (guide() ? guide()->nextStep() : 0);
    EXPECT_TRUE(atGate) << "the start button never showed";
}

}  // namespace

// A windowed run given a frame step plays exactly the frames a headless run at that step plays,
// however fast the software renderer draws them.
TEST_F(GuidedRun, AGivenFrameStepReplacesTheRealClock) {
    const long long before = world_->time().frame;
    ASSERT_EQ(runner_->run(2.0, {}, kFrame), 0);
    EXPECT_EQ(world_->time().frame - before, 60);
}
