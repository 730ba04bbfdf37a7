#pragma once
// The world shader: flat colours lit by the sun and a sky/ground ambient, then distance fog.
// Colours arrive as sRGB; light is added in linear space and the result turned back to sRGB,
// so that shaded sides darken the way they do in daylight rather than turning muddy.

namespace fw {

inline constexpr const char* kWorldVertexSource = R"glsl(
#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aRow0;
layout(location = 3) in vec4 aRow1;
layout(location = 4) in vec4 aRow2;
layout(location = 5) in vec4 aColour;

uniform mat4 uViewProjection;
uniform vec3 uSunDirection;  // towards the sun
uniform vec3 uSunColour;     // linear
uniform vec3 uAmbientSky;    // linear
uniform vec3 uAmbientGround; // linear

out vec3 vLit;
out vec3 vWorld;

void main() {
    vec4 local = vec4(aPosition, 1.0);
    vWorld = vec3(dot(aRow0, local), dot(aRow1, local), dot(aRow2, local));

    // The cofactor matrix is the inverse transpose times the determinant: it keeps normals
    // square to their faces under any scale, without inverting a matrix per vertex.
    vec3 c0 = vec3(aRow0.x, aRow1.x, aRow2.x);
    vec3 c1 = vec3(aRow0.y, aRow1.y, aRow2.y);
    vec3 c2 = vec3(aRow0.z, aRow1.z, aRow2.z);
    mat3 cofactor = mat3(cross(c1, c2), cross(c2, c0), cross(c0, c1));
    float handedness = dot(c0, cross(c1, c2)) < 0.0 ? -1.0 : 1.0;
    vec3 normal = normalize(cofactor * aNormal * handedness);

    vec3 albedo = pow(aColour.rgb, vec3(2.2));
    float sun = max(dot(normal, uSunDirection), 0.0);
    vec3 ambient = mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    vLit = albedo * (uSunColour * sun + ambient);

    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)glsl";

inline constexpr const char* kWorldFragmentSource = R"glsl(
#version 330 core
in vec3 vLit;
in vec3 vWorld;

uniform vec3 uCameraPosition;
uniform vec3 uFogColour;  // linear
uniform vec2 uFogRange;   // start, 1 / (end - start)

out vec4 fragColour;

void main() {
    float fog = clamp((distance(vWorld, uCameraPosition) - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    vec3 colour = mix(vLit, uFogColour, fog);
    fragColour = vec4(pow(colour, vec3(1.0 / 2.2)), 1.0);
}
)glsl";

}  // namespace fw
