#pragma once
// The world shader: flat colours lit by the sun and a sky/ground ambient, then distance fog.
// Colours arrive as sRGB; light is added in linear space and the result turned back to sRGB,
// so that shaded sides darken the way they do in daylight rather than turning muddy.
//
// The sources carry no #version line: the renderer puts one in front with SHADOWS defined as
// 0 (none), 1 (round blobs from a darkness map over the ground) or 2 (a shadow map), so each
// shadow mode gets a program without the others' work. Shadows take away sunlight only; the
// sky's light stays, so a shadowed side is as light as a side turned from the sun.

namespace fw {

inline constexpr const char* kWorldVertexSource = R"glsl(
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
#if SHADOWS == 2
uniform mat4 uShadowMatrix;   // world to the shadow map's 0..1 cube
uniform float uNormalOffset;  // metres: the lookup starts off its own surface, against acne
#elif SHADOWS == 1
uniform vec3 uBlobArea;       // the darkness map's ground origin x, z and 1 / its size
#endif

out vec3 vAmbient;
out vec3 vSun;
out vec3 vWorld;
#if SHADOWS != 0
out vec3 vShadow;
#endif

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
    vAmbient = albedo * mix(uAmbientGround, uAmbientSky, normal.y * 0.5 + 0.5);
    vSun = albedo * uSunColour * sun;
#if SHADOWS == 2
    vShadow = (uShadowMatrix * vec4(vWorld + normal * uNormalOffset, 1.0)).xyz;
#elif SHADOWS == 1
    vShadow = vec3((vWorld.xz - uBlobArea.xy) * uBlobArea.z, vWorld.y);
#endif

    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)glsl";

inline constexpr const char* kWorldFragmentSource = R"glsl(
in vec3 vAmbient;
in vec3 vSun;
in vec3 vWorld;
#if SHADOWS != 0
in vec3 vShadow;
#endif

uniform vec3 uCameraPosition;
uniform vec3 uFogColour;  // linear
uniform vec2 uFogRange;   // start, 1 / (end - start)
uniform vec2 uShadowFade; // distance from the camera where shadows start to fade, 1 / fade span
#if SHADOWS == 2
uniform sampler2DShadow uShadowMap;
#elif SHADOWS == 1
uniform sampler2D uBlobMap;
#endif

out vec4 fragColour;

// How much of the sun reaches this point: 1 in full sun, 0 in full shadow.
float sunReaching() {
#if SHADOWS == 2
    // One filtered lookup: the sampler blends the answers of the four nearest texels, a soft
    // edge a texel wide. More lookups would cost a software renderer more than the frame has.
    return texture(uShadowMap, vec3(vShadow.xy, min(vShadow.z, 1.0)));
#elif SHADOWS == 1
    // Blobs lie on the ground: what stands above it is out of them.
    float onGround = 1.0 - smoothstep(0.25, 0.9, vShadow.z);
    return 1.0 - texture(uBlobMap, vShadow.xy).r * onGround;
#else
    return 1.0;
#endif
}

void main() {
    float away = distance(vWorld, uCameraPosition);
    vec3 lit = vAmbient;
#if SHADOWS != 0
    float fade = clamp((away - uShadowFade.x) * uShadowFade.y, 0.0, 1.0);
    if (fade < 1.0 && vSun != vec3(0.0)) {
        lit += vSun * mix(sunReaching(), 1.0, fade);
    } else {
        lit += vSun;
    }
#else
    lit += vSun;
#endif
    float fog = clamp((away - uFogRange.x) * uFogRange.y, 0.0, 1.0);
    vec3 colour = mix(lit, uFogColour, fog);
    fragColour = vec4(pow(colour, vec3(1.0 / 2.2)), 1.0);
}
)glsl";

}  // namespace fw
