// Fuzz target for the scene loader: any bytes as a scene file must give a scene or a list of
// errors, never a crash or a hang. Built with libFuzzer under the fuzz preset; in every other
// build, fw_fuzz_scene_replay runs the seed corpus through the same entry point as a test.
#include <cstddef>
#include <cstdint>
#include <string>

#include "TestBehaviours.h"
#include "log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = [] {
        fwtest::registerTestTypes();
        fw::setLogToStderr(false);
        return true;
    }();
    (void)ready;
    const std::string text(reinterpret_cast<const char*>(data), size);
    fw::World world;
    world.setAssetRoot(FW_FUZZ_ASSET_DIR);
    world.setSceneSource([&](std::string_view) { return text; });
    if (world.loadSceneNow("Fuzz")) world.runFrame(0.02f);
    return 0;
}
