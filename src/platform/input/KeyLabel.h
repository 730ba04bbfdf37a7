#pragma once
// The short label a key is shown by on screen, as a hint beside the on-screen button it
// presses: "W", "↑" for "Up", "Enter" for "Return", "RB" for a pad's right shoulder button,
// "A" for its A button. A key without a label of its own shows its name.

#include <string_view>

namespace fw {

// A view of a fixed text or of `key` itself.
std::string_view keyLabel(std::string_view key);

}  // namespace fw
