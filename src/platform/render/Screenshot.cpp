/*
 * Redraws the view into an offscreen target and saves it as a PNG. saveScreenshot checks the
 * request, draws through the caller's callback, reads the pixels back and hands them to writePng,
 * which turns them top row first and puts the file in place by a rename. Each step runs only if
 * the one before it succeeded, and a failed one logs its reason and returns false.
 */
#include "render/Screenshot.h"

#include <algorithm>
#include <system_error>

#include <stb_image_write.h>

#include "log/Log.h"
#include "render/OffscreenTarget.h"

namespace fw {
namespace {

// Drawing at more than one sample a pixel smooths the edges; past this many pixels the
// multisampled buffers cost more memory than a screenshot is worth, and the scale itself
// already gives fine edges.
constexpr long long kMultisamplePixelLimit = 4096LL * 4096LL;
// Used up to the pixel limit: a 1280x720 window at scale 4 has 14,745,600 pixels and gets four
// samples, at scale 5 it has 23,040,000 and gets none.
constexpr int kSamples = 4;

// Swaps rows from the outside in, so an odd middle row stays where it is. The rows must be packed
// at three bytes a pixel with no padding.
void flipRows(std::vector<std::uint8_t>& rgb, glm::ivec2 size) {
    const std::size_t stride = static_cast<std::size_t>(size.x) * 3;
    for (int top = 0, bottom = size.y - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(rgb.begin() + top * stride, rgb.begin() + (top + 1) * stride,
                         rgb.begin() + bottom * stride);
    }
}

// `imageSize` holds a usable size only when this returns true; the first two refusals leave it
// unwritten.
bool checkRequest(glm::ivec2 windowSize, int scale, glm::ivec2& imageSize) {
    if (windowSize.x <= 0 || windowSize.y <= 0) {
        log("screenshot refused: the window has no area (", windowSize.x, "x", windowSize.y, ")");
        return false;
    }
    if (scale < 1 || scale > kMaxScreenshotScale) {
        log("screenshot refused: scale ", scale, " is outside 1..", kMaxScreenshotScale);
        return false;
    }
    imageSize = windowSize * scale;
    const int limit = OffscreenTarget::maxDimension();
    if (imageSize.x > limit || imageSize.y > limit) {
        log("screenshot refused: ", imageSize.x, "x", imageSize.y,
            " is larger than the GPU draws (", limit, " a side)");
        return false;
    }
    return true;
}

}  // namespace

bool writePng(const std::filesystem::path& file, glm::ivec2 size,
              std::vector<std::uint8_t>& bottomUpRgb) {
    // flipRows and the PNG writer both trust the size to describe the buffer, so a mismatch has to
    // stop here. A 2x2 image needs exactly 12 bytes.
    if (size.x <= 0 || size.y <= 0 ||
        bottomUpRgb.size() != static_cast<std::size_t>(size.x) * size.y * 3) {
        log("screenshot not written to ", file.string(), ": pixel data does not match ", size.x,
            "x", size.y);
        return false;
    }
    flipRows(bottomUpRgb, size);
    std::filesystem::path partial = file;
    // Appended to the whole name (shot.png becomes shot.png.part), which keeps it in the same
    // folder, so the rename need not cross filesystems.
    partial += ".part";
    std::error_code error;
    if (stbi_write_png(partial.c_str(), size.x, size.y, 3, bottomUpRgb.data(), size.x * 3) == 0) {
        // The overload taking an error code does not throw, and its result is ignored: there may
        // be no partial file to remove.
        std::filesystem::remove(partial, error);
        log("screenshot not written: cannot write ", file.string());
        return false;
    }
    std::filesystem::rename(partial, file, error);
    if (error) {
        std::filesystem::remove(partial, error);
        log("screenshot not written: cannot move it into place at ", file.string());
        return false;
    }
    return true;
}

bool saveScreenshot(const std::filesystem::path& file, glm::ivec2 windowSize, int scale,
                    const std::function<void(glm::ivec2 imageSize)>& drawView) {
    glm::ivec2 imageSize;
    if (!checkRequest(windowSize, scale, imageSize)) return false;
    // Widened before multiplying, so the count is not limited to the range of int.
    const long long pixels = static_cast<long long>(imageSize.x) * imageSize.y;
    OffscreenTarget target(imageSize, pixels <= kMultisamplePixelLimit ? kSamples : 0);
    if (!target.ok()) {
        log("screenshot not taken: no offscreen framebuffer of ", imageSize.x, "x", imageSize.y);
        return false;
    }
    // Bound before the callback, which draws into whatever framebuffer is current.
    target.bind();
    drawView(imageSize);
    std::vector<std::uint8_t> rgb;
    if (!target.readPixels(rgb)) {
        log("screenshot not taken: the pixels could not be read back");
        return false;
    }
    if (!writePng(file, imageSize, rgb)) return false;
    log("screenshot saved: ", file.string(), " (", imageSize.x, "x", imageSize.y, ")");
    return true;
}

}  // namespace fw
