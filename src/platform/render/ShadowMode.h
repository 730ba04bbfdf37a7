#pragma once

#include <optional>
#include <string_view>

namespace fw {

// How the world's things darken the ground and each other in the sun:
//   Map    a shadow map: every caster's true shape, on the ground, the crops and each other
//   Blobs  a soft round shadow on the ground under each caster, for GPUs that cannot afford
//          the map (a small darkness map, drawn from a disc per caster)
//   Off    sunlight everywhere
//   Auto   the map on a graphics card, blobs on a software renderer (Mesa's llvmpipe and the
//          like), where the map costs the frame rate more than it is worth
enum class ShadowMode { Off, Blobs, Map, Auto };

// "off", "blobs", "map" or "auto" (any case); none for another name.
std::optional<ShadowMode> parseShadowMode(std::string_view name);
std::string_view shadowModeName(ShadowMode mode);

}  // namespace fw
