// Fuzz target for the recording reader: any bytes give a recording that can be played, or one
// error, never a crash or a hang. A recording read has its entries in frame order within the
// furthest frame, frame steps above 0 and up to 1, input events whose text reads back as the
// same event, and an input state takes every one of them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "input/InputState.h"
#include "replay/Recording.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const std::optional<fw::Recording> r = fw::Recording::parse(text, error);
    if (!r) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (!r->header("scene")) std::abort();
    long long frame = 0;
    fw::InputState input;
    for (const fw::Recording::Entry& e : r->entries()) {
        if (e.frame < frame || e.frame > fw::Recording::kMaxFrames) std::abort();
        frame = e.frame;
        if (e.kind == fw::Recording::Entry::Kind::Step && !(e.step > 0 && e.step <= 1))
            std::abort();
        if (e.kind != fw::Recording::Entry::Kind::Input) continue;
        std::string why;
        const std::optional<fw::InputEvent> again = fw::InputEvent::parse(e.input.text(), why);
        if (!again || !(*again == e.input)) std::abort();
        input.apply(e.input);
        if (e.input.kind == fw::InputEvent::Kind::KeyUp) input.beginFrame();
    }
    if (r->lastFrame() < frame) std::abort();
    return 0;
}
