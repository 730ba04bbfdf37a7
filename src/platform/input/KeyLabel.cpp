/*
 * Finds a key's label by a linear search through a fixed table, then falls back to the pad letter
 * rule and last to the name itself.
 */
#include "input/KeyLabel.h"

#include <array>
#include <utility>

namespace fw {
namespace {

using Label = std::pair<std::string_view, std::string_view>;

constexpr std::array<Label, 21> kLabels = {{
    {"Up", "↑"},
    {"Down", "↓"},
    {"Left", "←"},
    {"Right", "→"},
    {"Return", "Enter"},
    {"Escape", "Esc"},
    {"PadBack", "Back"},
    {"PadGuide", "Guide"},
    {"PadStart", "Start"},
    {"PadLeftStick", "LS"},
    {"PadRightStick", "RS"},
    {"PadLeftShoulder", "LB"},
    {"PadRightShoulder", "RB"},
    {"PadLeftTrigger", "LT"},
    {"PadRightTrigger", "RT"},
    {"PadDpUp", "D↑"},
    {"PadDpDown", "D↓"},
    {"PadDpLeft", "D←"},
    {"PadDpRight", "D→"},
    {"AC Back", "Back"},
    {"Keypad Enter", "Enter"},
}};

}  // namespace

// A result not found in the table points into the caller's text, so it must not outlive that text.
std::string_view keyLabel(std::string_view key) {
    for (const auto& [name, label] : kLabels)
        if (name == key) return label;
    // The face buttons by their letter: "PadA" is A.
    if (key.size() == 4 && key.substr(0, 3) == "Pad") return key.substr(3);
    return key;
}

}  // namespace fw
