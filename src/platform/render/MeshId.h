#pragma once

#include <cstdint>

namespace fw {

// Names a mesh uploaded to a Renderer. A distinct type so that it cannot be mixed up with a
// count or an index; values are only meaningful to the renderer that handed them out.
enum class MeshId : std::uint32_t {};

}  // namespace fw
