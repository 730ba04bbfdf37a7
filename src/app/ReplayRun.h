#pragma once
// The program's --replay: plays a recording (RunRecording.h) headless or in a window, from a
// store of its own that holds what the recorded run's store held (the player's is left as it
// was), and ends with the state the run reached: its state hash, and whether it is the one the
// recording ended with. A recording of other assets is played anyway, and says so.
//
// --seek T runs the frames before T headless, at full speed: headless the run stops there; in a
// window it then shows the frame at T and plays on. In a window the replay bar (editor/
// ReplayBar.h) pauses, steps a frame, sets the speed and seeks: a seek runs on, without drawing,
// from the latest playing at or before the time let go at, of the shown one and those kept
// aside at regular times of the recording (ReplayPlayings.h), else from the start.

#include <filesystem>
#include <optional>

#include "render/ShadowMode.h"

namespace fw {

struct ReplayRunOptions {
    std::filesystem::path file;
    std::filesystem::path assetDir;
    std::filesystem::path dataDir;  // a window's screenshots
    bool headless = true;
    std::optional<double> seek;        // seconds of the recording's time
    std::optional<double> seconds;     // stop at this time (else at the recording's end)
    std::filesystem::path screenshot;  // a window's last frame is saved here, then it closes
    ShadowMode shadows = ShadowMode::Auto;
};

// 0: played (to the end with the recorded state, or to where it was asked to stop, or to
// where a damaged recording breaks); 1: the state differs from the recorded one, or a window's
// screenshot was not saved; 2: no recording could be read.
int runReplay(const ReplayRunOptions& options);

}  // namespace fw
