#pragma once
// The shadow passes' shaders. Both place an instance as the world shader does (three rows of
// its world matrix per instance).
//   caster: depth only, as the sun sees the casters
//   blob:   a soft disc of darkness on the plane primitive's square, seen from straight above;
//           the instance colour's red is the darkness at its centre

namespace fw {

inline constexpr const char* kCasterVertexSource = R"glsl(
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;

uniform mat4 uSunViewProjection;

void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, local), dot(aRow1, local), dot(aRow2, local));
    gl_Position = uSunViewProjection * vec4(world, 1.0);
}
)glsl";

inline constexpr const char* kCasterFragmentSource = R"glsl(
#version 330 core
void main() {}
)glsl";

inline constexpr const char* kBlobVertexSource = R"glsl(
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aColour;

uniform mat4 uGroundProjection;

out vec2 vAcross;
out float vDarkness;

void main() {
    vec4 local = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aRow0, local), dot(aRow1, local), dot(aRow2, local));
    vAcross = aPosition.xz * 2.0;  // -1..1 over the square
    vDarkness = aColour.r;
    gl_Position = uGroundProjection * vec4(world, 1.0);
}
)glsl";

inline constexpr const char* kBlobFragmentSource = R"glsl(
#version 330 core
in vec2 vAcross;
in float vDarkness;

out vec4 darkness;

void main() {
    float fromCentre = length(vAcross);
    darkness = vec4(vDarkness * (1.0 - smoothstep(0.45, 1.0, fromCentre)), 0.0, 0.0, 0.0);
}
)glsl";

}  // namespace fw
