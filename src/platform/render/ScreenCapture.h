#pragma once
// Screenshots of the game view for game code (a developer's screenshot key): whoever runs the
// window sets one as a World service; headless runs have none.

#include <filesystem>

namespace fw {

class ScreenCapture {
  public:
    virtual ~ScreenCapture() = default;
    // The view as it is drawn now, world and interface, at `scale` times the window's size,
    // saved as PNG (an existing file is replaced whole). False, logged, on failure.
    virtual bool saveScreenshot(const std::filesystem::path& file, int scale) = 0;
    // The folder screenshots go into (the data folder's "screenshots"), made if missing.
    virtual std::filesystem::path screenshotFolder() const = 0;
};

}  // namespace fw
