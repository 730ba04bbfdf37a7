/*
 * Saves numbered screenshots on a right click. Each frame polls the input service, and a press
 * takes the next number and passes a file path to the capture service.
 */
#include "monetisation/TakingScreenShots.h"

#include <string>

#include "input/InputState.h"
#include "log/Log.h"
#include "render/ScreenCapture.h"
#include "scene/World.h"

FW_DEFINE_BEHAVIOUR(TakingScreenShots)
void TakingScreenShots::describe(fw::Describe<TakingScreenShots>&) {}

void TakingScreenShots::onFrame(const fw::FrameTime&) {
    const fw::InputState* input = world().service<fw::InputState>();
    if (!input || !input->mouseWentDown(fw::MouseButton::Secondary)) return;
    const int n = current;
    // Moves on before the capture, so a press without a window also uses up its number.
    current = n + 1;
    if (fw::ScreenCapture* capture = world().service<fw::ScreenCapture>()) {
        capture->saveScreenshot(capture->screenshotFolder() / (std::to_string(n) + ".png"),
                                kSuperSize);
    } else {
        fw::log("TakingScreenShots: no window to capture; picture ", n, " not taken");
    }
    fw::log("TakingScreenShots: ", current);
}
