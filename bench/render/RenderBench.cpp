// Frames of the demo farm drawn offscreen at 1280x720 in a hidden window, on a virtual display
// of our own when none is set (Xvfb, Mesa's software renderer), else on DISPLAY:
//   fw_bench_render --benchmark_repetitions=5 --benchmark_report_aggregates_only
// Each frame ends with glFinish, so the time is the GPU's work as well as ours. The driving
// view is drawn in each shadow mode (the second argument: 0 off, 1 blobs, 2 the shadow map).

#include <memory>

#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>

#include "log/Log.h"
#include "render/OffscreenTarget.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "support/DemoScene.h"
#include "support/VirtualDisplay.h"

namespace fw {
namespace {

constexpr glm::ivec2 kFrameSize{1280, 720};
constexpr int kOtherObjects = 200;

struct Gpu {
    std::unique_ptr<VirtualDisplay> display;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
};

// Opened once for all benchmarks; null members when no display is to be had.
Gpu& gpu() {
    static Gpu gpu = [] {
        Gpu g;
        setLogToStderr(false);
        if (std::getenv("DISPLAY") == nullptr) g.display = VirtualDisplay::start();
        WindowSettings settings;
        settings.hidden = true;
        settings.vsync = false;
        settings.samples = 0;
        g.window = Window::open(settings);
        if (g.window) g.renderer = Renderer::create();
        return g;
    }();
    return gpu;
}

// A crop field of `crops` (a square grid) and 200 other objects.
DrawList farm(Renderer& renderer, int crops) {
    const int side = static_cast<int>(std::lround(std::sqrt(static_cast<double>(crops))));
    DrawList list;
    fillDemoScene(list, renderer, {side, crops / side, kOtherObjects});
    return list;
}

// Low behind the tractor looking down the track, as the vehicle-following camera sees it.
Camera drivingCamera() {
    return Camera::lookingAt({-12, 3.2f, 4.5f}, {10, 1.0f, 2.0f});
}

void drawFrames(benchmark::State& state, const Camera& camera, int samples,
                ShadowMode shadows = ShadowMode::Map) {
    Gpu& g = gpu();
    if (!g.renderer) {
        state.SkipWithError("no OpenGL 3.3 window (no display and no Xvfb)");
        return;
    }
    g.renderer->setShadowMode(shadows);
    const DrawList list = farm(*g.renderer, static_cast<int>(state.range(0)));
    OffscreenTarget target(kFrameSize, samples);
    const Lighting lighting;
    for (auto _ : state) {
        target.bind();
        g.renderer->drawWorld(list, camera, lighting, kFrameSize);
        glFinish();
    }
    const RenderStats& stats = g.renderer->stats();
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = stats.drawCalls;
    state.counters["drawn"] = static_cast<double>(stats.instances);
    state.counters["culled"] = static_cast<double>(stats.culled);
    state.counters["ktris"] = static_cast<double>(stats.triangles) / 1000.0;
    state.counters["casters"] = static_cast<double>(stats.shadowCasters);
}

void BM_FarmOverview(benchmark::State& state) {
    drawFrames(state, demoCamera(), 0);
}
void BM_FarmDriving(benchmark::State& state) {
    drawFrames(state, drivingCamera(), 0, static_cast<ShadowMode>(state.range(1)));
}
void BM_FarmOverviewMsaa4(benchmark::State& state) {
    drawFrames(state, demoCamera(), 4);
}

BENCHMARK(BM_FarmOverview)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FarmDriving)
    ->Args({10000, static_cast<int>(ShadowMode::Off)})
    ->Args({10000, static_cast<int>(ShadowMode::Blobs)})
    ->Args({10000, static_cast<int>(ShadowMode::Map)})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_FarmOverviewMsaa4)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace fw
