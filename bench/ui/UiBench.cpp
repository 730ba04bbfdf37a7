// The test scene (ground, a box tractor, crops, a canvas with its widgets) drawn offscreen at
// 1280x720 in a hidden window, on a virtual display of our own when none is set (Xvfb, Mesa's
// software renderer), else on DISPLAY:
//   fw_bench_ui --benchmark_repetitions=5 --benchmark_report_aggregates_only
// Each frame ends with glFinish, so the time is the GPU's work as well as ours.
//
//   BM_TestScene/N        the whole view of the scene with N crops: scene objects gathered
//                         into the draw list, the world drawn, the interface over it
//   BM_BareInstanced/N    the floor: the same meshes from a ready draw list, world only
//   BM_DrivingCamera/N/S  the N-crop field seen low from the tractor's seat, in shadow mode S
//                         (0 off, 1 blobs, 2 the shadow map)
//   BM_LevelDriving/S     level 1 as it is played: the follow camera behind the tractor at the
//                         start, the farm, the HUD and the pedals, in shadow mode S
//   BM_UiPass/N           the interface alone, N widgets
//   BM_GameInterface/D/H  the interface alone, the game's own: level 1's HUD and pedals, with
//                         (D = 1) the objective dialog over them as a level starts; H = 0
//                         draws what the dialog's panel covers too

#include <fstream>
#include <memory>
#include <sstream>

#include <benchmark/benchmark.h>

#include "TypeList.h"
#include "WindowRunner.h"
#include "log/Log.h"
#include "nav/NavigationSystem.h"
#include "physics/PhysicsSystem.h"
#include "prefs/PreferenceStore.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/SceneRenderer.h"
#include "scene/World.h"
#include "support/VirtualDisplay.h"
#include "ui/UiRenderer.h"
#include "vehicle/VehicleSystem.h"

namespace fw {
namespace {

constexpr glm::ivec2 kFrameSize{1280, 720};

std::string readAsset(const std::string& relative) {
    std::ifstream in(std::string(FW_ASSET_DIR) + "/" + relative);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The test scene with a square field of `crops`, the grid's count replaced.
std::string sceneWithCrops(int crops) {
    std::string text = readAsset("scenes/UITest.json");
    // The squarest grid of exactly that many: 1,000 is 40 x 25, 10,000 is 100 x 100.
    int side = static_cast<int>(std::sqrt(static_cast<double>(crops)));
    while (side > 1 && crops % side != 0) --side;
    const std::string from = "\"count\": [40, 25]";
    const std::size_t at = text.find(from);
    if (at != std::string::npos) {
        text.replace(
            at, from.size(),
            "\"count\": [" + std::to_string(side) + ", " + std::to_string(crops / side) + "]");
    }
    return text;
}

// A canvas of `widgets` elements in a grid: images, labels, buttons with captions, sliders.
std::string widgetScene(int widgets, int size) {
    std::ostringstream s;
    s << R"({"objects": [{"name": "Canvas", "components": [{"type": "Canvas"}], "children": [)";
    for (int i = 0; i < widgets; ++i) {
        const int col = i % 20, row = i / 20;
        s << (i ? "," : "") << R"({"name": "W)" << i << R"(", "components": [
            {"type": "UiRect", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
             "size": [)"
          << size << ", " << size << R"(], "anchoredPosition": [)" << col * 96 << ", " << row * 104
          << "]}}";
        switch (i % 4) {
            case 0:
                s << R"(, {"type": "Image", "fields": {"colour": [0.2, 0.5, 0.8, 0.8], "cornerRadius": 12}}]})";
                break;
            case 1:
                s << R"(, {"type": "TextLabel", "fields": {"text": "Coins )" << i
                  << R"(", "fontSize": 24}}]})";
                break;
            case 2:
                s << R"(, {"type": "Image", "fields": {"colour": [0.2, 0.6, 0.3], "cornerRadius": 20}},
                      {"type": "Button"}], "children": [{"name": "Caption", "components": [
                      {"type": "TextLabel", "fields": {"text": "OK", "bold": true, "fontSize": 30}}]}]})";
                break;
            default:
                s << R"(, {"type": "Slider", "fields": {"value": 0.5}}]})";
                break;
        }
    }
    s << "]}]}";
    return s.str();
}

struct Gpu {
    std::unique_ptr<VirtualDisplay> display;
    PreferenceStore prefs;  // in memory, for the game's scenes
    std::unique_ptr<World> world;
    std::unique_ptr<WindowRunner> runner;
};

// Opened once for all benchmarks; a null runner when no display is to be had.
Gpu& gpu() {
    static Gpu gpu = [] {
        Gpu g;
        setLogToStderr(false);
        registerAllTypes();
        if (std::getenv("DISPLAY") == nullptr) g.display = VirtualDisplay::start();
        g.world = std::make_unique<World>();
        g.world->setAssetRoot(FW_ASSET_DIR);
        WindowRunner::Settings settings;
        settings.window.hidden = true;
        settings.window.vsync = false;
        settings.window.samples = 0;
        g.runner = WindowRunner::open(*g.world, settings);
        g.world->setService(&g.prefs);
        g.world->makeSystem<PhysicsSystem>();
        g.world->makeSystem<VehicleSystem>();
        g.world->makeSystem<NavigationSystem>();
        return g;
    }();
    return gpu;
}

bool load(benchmark::State& state, const std::string& text) {
    Gpu& g = gpu();
    if (!g.runner) {
        state.SkipWithError("no OpenGL 3.3 window (no display and no Xvfb)");
        return false;
    }
    g.world->setSceneSource(
        [text](std::string_view) -> std::optional<std::string> { return text; });
    if (!g.world->loadSceneNow("Bench")) {
        state.SkipWithError("the benchmark scene does not load");
        return false;
    }
    g.world->runFrame(1.0f / 60);                          // creation and first frames
    g.runner->renderer().setShadowMode(ShadowMode::Auto);  // as the game starts
    return true;
}

void report(benchmark::State& state) {
    const RenderStats& stats = gpu().runner->renderer().stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["drawn"] = static_cast<double>(stats.instances);
    state.counters["culled"] = static_cast<double>(stats.culled);
    state.counters["ktris"] = static_cast<double>(stats.triangles) / 1000.0;
    state.counters["casters"] = static_cast<double>(stats.shadowCasters);
}

// The whole view of the loaded scene, frame after frame: world, then interface.
void drawViews(benchmark::State& state) {
    OffscreenTarget target(kFrameSize, 0);
    for (auto _ : state) {
        target.bind();
        gpu().runner->drawView(kFrameSize);
        glFinish();
    }
    report(state);
}

void BM_TestScene(benchmark::State& state) {
    if (!load(state, sceneWithCrops(static_cast<int>(state.range(0))))) return;
    drawViews(state);
}

void BM_BareInstanced(benchmark::State& state) {
    if (!load(state, sceneWithCrops(static_cast<int>(state.range(0))))) return;
    WindowRunner& runner = *gpu().runner;
    DrawList list;
    runner.scene().collect(list);
    const Camera camera = runner.scene().camera();
    OffscreenTarget target(kFrameSize, 0);
    for (auto _ : state) {
        target.bind();
        runner.renderer().drawWorld(list, camera, runner.scene().lighting, kFrameSize);
        glFinish();
    }
    report(state);
}

void BM_DrivingCamera(benchmark::State& state) {
    if (!load(state, sceneWithCrops(static_cast<int>(state.range(0))))) return;
    gpu().runner->renderer().setShadowMode(static_cast<ShadowMode>(state.range(1)));
    // Behind the tractor a third of the way into the field, looking along its rows: what is
    // behind and beside the camera is culled.
    SceneObject* camera = gpu().world->findPath("Camera");
    camera->setPosition({37, 3.2f, 18});
    camera->setRotation(quatFromEulerDegrees({10, 0, 0}));
    drawViews(state);
}

void BM_LevelDriving(benchmark::State& state) {
    if (!load(state, readAsset("scenes/GamePlay_City.json"))) return;
    for (int i = 0; i < 30; ++i) gpu().world->runFrame(1.0f / 60);  // the camera has its machine
    gpu().world->findPath("Gameplay/Dialogs/Objective")->setActive(false);
    gpu().world->runFrame(1.0f / 60);
    gpu().runner->renderer().setShadowMode(static_cast<ShadowMode>(state.range(0)));
    drawViews(state);
}

// The interface of whatever scene is loaded, alone over a cleared frame; `dropHidden` leaves
// out what later opaque panels cover.
void drawInterface(benchmark::State& state, bool dropHidden = true) {
    WindowRunner& runner = *gpu().runner;
    OffscreenTarget target(kFrameSize, 0);
    const std::unique_ptr<UiRenderer> owned = UiRenderer::create();
    UiRenderer& ui = *owned;
    ui.setDropHiddenParts(dropHidden);
    for (auto _ : state) {
        target.bind();
        glClear(GL_COLOR_BUFFER_BIT);
        ui.draw(runner.ui(), kFrameSize);
        glFinish();
    }
    state.counters["shapes"] = static_cast<double>(ui.stats().shapes);
    state.counters["glyphs"] = static_cast<double>(ui.stats().glyphs);
    state.counters["draws"] = ui.stats().drawCalls;
    state.counters["kpx_hidden"] = ui.stats().hiddenPixels / 1000.0;
}

void BM_UiPass(benchmark::State& state) {
    if (!load(state,
              widgetScene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)))))
        return;
    drawInterface(state);
}

void BM_GameInterface(benchmark::State& state) {
    if (!load(state, readAsset("scenes/Gameplay.json"))) return;
    for (int i = 0; i < 30; ++i) gpu().world->runFrame(1.0f / 60);  // the level set up
    gpu().world->findPath("Gameplay/Dialogs/Objective")->setActive(state.range(0) == 1);
    drawInterface(state, state.range(1) == 1);
}

BENCHMARK(BM_TestScene)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareInstanced)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DrivingCamera)
    ->ArgsProduct({{10000}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_LevelDriving)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_UiPass)
    ->Args({200, 88})
    ->Args({200, 44})
    ->Args({1, 44})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();
BENCHMARK(BM_GameInterface)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
}  // namespace fw
