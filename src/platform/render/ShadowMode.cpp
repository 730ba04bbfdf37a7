/*
 * Turns shadow modes into names and back; parsing compares against shadowModeName's own output, so
 * the two directions cannot disagree.
 */
#include "render/ShadowMode.h"

#include <array>
#include <cctype>

namespace fw {
namespace {

constexpr std::array kModes = {ShadowMode::Off, ShadowMode::Blobs, ShadowMode::Map,
                               ShadowMode::Auto};

// Only `a` is lowered, so `b` must already be lower case: "Map" matches "map", but not the other
// way round.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return true;
}

}  // namespace

std::optional<ShadowMode> parseShadowMode(std::string_view name) {
    for (ShadowMode mode : kModes) {
        if (sameLetters(name, shadowModeName(mode))) return mode;
    }
    return std::nullopt;
}

std::string_view shadowModeName(ShadowMode mode) {
    switch (mode) {
        case ShadowMode::Off:
            return "off";
        case ShadowMode::Blobs:
            return "blobs";
        case ShadowMode::Map:
            return "map";
        case ShadowMode::Auto:
            return "auto";
    }
    // Reached only by a value outside the enum.
    return "off";
}

}  // namespace fw
