#pragma once
// The interface shader: one program for every shape and glyph of a frame, so the whole
// interface is one draw. Shapes are rounded rectangles drawn from their distance to the edge
// (crisp at any scale, a circle when the radius is half the side), optionally cut to a
// radial fill; glyphs read their coverage from the atlas. Colours are sRGB with straight
// alpha, blended over the world.

namespace fw {

inline constexpr const char* kUiVertexSource = R"glsl(
#version 330 core
layout(location = 0) in vec2 aPosition;  // view pixels, y down
layout(location = 1) in vec2 aLocal;     // shape: pixels from its centre; glyph: atlas uv
layout(location = 2) in vec4 aShape;     // half width, half height, corner radius, kind
layout(location = 3) in vec2 aFill;      // radial: amount, direction (1 clockwise, -1 not)
layout(location = 4) in vec4 aColour;

uniform vec2 uViewSize;

out vec2 vLocal;
flat out vec4 vShape;
flat out vec2 vFill;
out vec4 vColour;

void main() {
    vLocal = aLocal;
    vShape = aShape;
    vFill = aFill;
    vColour = aColour;
    vec2 ndc = aPosition / uViewSize * 2.0 - 1.0;
    gl_Position = vec4(ndc.x, -ndc.y, 0.0, 1.0);
}
)glsl";

inline constexpr const char* kUiFragmentSource = R"glsl(
#version 330 core
in vec2 vLocal;
flat in vec4 vShape;
flat in vec2 vFill;
in vec4 vColour;

uniform sampler2D uAtlas;

out vec4 fragColour;

const float kTau = 6.28318530718;

float shapeCoverage() {
    vec2 halfSize = vShape.xy;
    float radius = min(vShape.z, min(halfSize.x, halfSize.y));
    vec2 q = abs(vLocal) - (halfSize - vec2(radius));
    float distance = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
    return clamp(0.5 - distance, 0.0, 1.0);
}

// Clockwise from the top (y grows downwards on screen).
float radialCoverage() {
    float turn = atan(vLocal.x * vFill.y, -vLocal.y) / kTau;
    if (turn < 0.0) turn += 1.0;
    return turn <= vFill.x ? 1.0 : 0.0;
}

// Kinds: 0 a glyph, 1 a rounded shape, 2 a rounded shape cut to a radial fill, 3 a plain
// rectangle (nothing to work out per pixel: the cheapest, and the most common).
void main() {
    float kind = vShape.w;
    float coverage = 1.0;
    if (kind > 2.5) {
        coverage = 1.0;
    } else if (kind < 0.5) {
        coverage = texture(uAtlas, vLocal).r;
    } else {
        coverage = shapeCoverage();
        if (kind > 1.5) coverage *= radialCoverage();
    }
    fragColour = vec4(vColour.rgb, vColour.a * coverage);
}
)glsl";

}  // namespace fw
