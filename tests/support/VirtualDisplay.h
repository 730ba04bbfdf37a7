#pragma once

#include <memory>
#include <string>

#include <sys/types.h>

namespace fw {

// A virtual X display (Xvfb) of our own, for render tests and benchmarks on machines without a
// screen. While it lives, DISPLAY names it, so SDL opens windows there; OpenGL then runs on
// Mesa's software renderer. It is stopped, and DISPLAY restored, when this is destroyed, and it
// also ends if this process dies first.
class VirtualDisplay {
  public:
    // Null when Xvfb is not installed or did not come up within a few seconds; `whyNot` then
    // says which.
    static std::unique_ptr<VirtualDisplay> start(std::string* whyNot = nullptr);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Whether an Xvfb program is on the PATH at all.
    static bool installed();

    // As in DISPLAY, e.g. ":3".
    const std::string& name() const { return name_; }

  private:
    VirtualDisplay(pid_t server, std::string name);

    pid_t server_;
    std::string name_;
    bool hadDisplay_ = false;
    std::string previousDisplay_;
};

}  // namespace fw
