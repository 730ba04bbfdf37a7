#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "log/Log.h"
#include "render/Screenshot.h"
#include "render/ShadowShaderSource.h"
#include "render/WorldShaderSource.h"

namespace fw {
namespace {

glm::vec3 toLinear(const glm::vec3& srgb) {
    return glm::pow(glm::max(srgb, 0.0f), glm::vec3(2.2f));
}

std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

InstanceData toInstance(const glm::mat4& world, const glm::vec4& colour) {
    InstanceData data;
    for (int row = 0; row < 3; ++row) {
        data.rows[row] = {world[0][row], world[1][row], world[2][row], world[3][row]};
    }
    for (int c = 0; c < 4; ++c) data.colour[c] = toByte(colour[c]);
    return data;
}

InstanceData toInstance(const DrawItem& item) {
    return toInstance(item.world, item.colour);
}

// The six planes of the view volume, pointing inwards, from a view-projection matrix.
std::array<glm::vec4, 6> frustumPlanes(const glm::mat4& m) {
    auto row = [&](int r) { return glm::vec4(m[0][r], m[1][r], m[2][r], m[3][r]); };
    std::array<glm::vec4, 6> planes = {row(3) + row(0), row(3) - row(0), row(3) + row(1),
                                       row(3) - row(1), row(3) + row(2), row(3) - row(2)};
    for (glm::vec4& plane : planes) plane /= glm::length(glm::vec3(plane));
    return planes;
}

bool inside(const glm::vec3& centre, float radius, const std::array<glm::vec4, 6>& planes) {
    for (const glm::vec4& plane : planes) {
        if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) return false;
    }
    return true;
}

// A round primitive whose bounding sphere spans fewer pixels than this in radius is drawn
// with its distant mesh: a crop 30 m ahead at 720 lines, most of a field seen from a seat.
constexpr float kDistantPixels = 12.0f;

// The order of frustumPlanes: left, right, bottom, top, near, far.
constexpr std::size_t kNearPlane = 4;

bool mirrored(const glm::mat4& world) {
    return glm::dot(glm::vec3(world[0]), glm::cross(glm::vec3(world[1]), glm::vec3(world[2]))) <
           0.0f;
}

// Shadows fade out over the last quarter of their reach rather than ending in a line.
constexpr float kShadowFadeFrom = 0.75f;
// The lookup starts this many shadow-map texels off its surface, along the surface's normal,
// and the casters are pushed back by the driver's slope-scaled offset: together no surface
// shadows itself in speckles.
constexpr float kNormalOffsetTexels = 1.5f;
constexpr GLfloat kCasterSlopeOffset = 2.0f;
constexpr GLfloat kCasterUnitsOffset = 2.0f;
// Darkness at a blob's centre: the sun's light that a blob takes away.
constexpr float kBlobDarkness = 0.85f;
constexpr GLint kShadowTextureUnit = 1;

// The world's x and z onto the blob map's clip square, seen from straight above.
glm::mat4 groundProjection(const SunView& sun) {
    const float s = 2.0f * sun.groundScale;
    glm::mat4 m(0.0f);
    m[0][0] = s;
    m[2][1] = s;
    m[3] = glm::vec4(-s * sun.groundOrigin.x - 1.0f, -s * sun.groundOrigin.y - 1.0f, 0, 1);
    return m;
}

// From the sun's clip space (-1..1) to the shadow map's texture space (0..1).
glm::mat4 toMapSpace(const glm::mat4& clip) {
    const glm::mat4 half =
        glm::translate(glm::mat4(1), glm::vec3(0.5f)) * glm::scale(glm::mat4(1), glm::vec3(0.5f));
    return half * clip;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create() {
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->readyFor(ShadowMode::Off)) {
        log("renderer not started: the world shader does not build on this GL");
        return nullptr;
    }
    renderer->setShadowMode(ShadowMode::Auto);
    return renderer;
}

Renderer::WorldShader Renderer::makeWorldShader(ShadowMode mode) {
    const std::string head =
        "#version 330 core\n#define SHADOWS " + std::to_string(static_cast<int>(mode)) + "\n";
    WorldShader s;
    s.program = std::make_unique<ShaderProgram>(
        "world (shadows " + std::string(shadowModeName(mode)) + ")",
        (head + kWorldVertexSource).c_str(), (head + kWorldFragmentSource).c_str());
    const ShaderProgram& p = *s.program;
    s.viewProjection = p.uniform("uViewProjection");
    s.sunDirection = p.uniform("uSunDirection");
    s.sunColour = p.uniform("uSunColour");
    s.ambientSky = p.uniform("uAmbientSky");
    s.ambientGround = p.uniform("uAmbientGround");
    s.cameraPosition = p.uniform("uCameraPosition");
    s.fogColour = p.uniform("uFogColour");
    s.fogRange = p.uniform("uFogRange");
    s.shadowFade = p.uniform("uShadowFade");
    s.shadowMatrix = p.uniform("uShadowMatrix");
    s.normalOffset = p.uniform("uNormalOffset");
    s.blobArea = p.uniform("uBlobArea");
    if (p.ok()) {
        p.use();
        glUniform1i(p.uniform("uShadowMap"), kShadowTextureUnit);
        glUniform1i(p.uniform("uBlobMap"), kShadowTextureUnit);
        glUseProgram(0);
    }
    return s;
}

// Mesa's software renderers and Google's name themselves in the renderer string.
bool Renderer::softwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    if (name == nullptr) return false;
    const std::string renderer(name);
    for (const char* software : {"llvmpipe", "softpipe", "SwiftShader", "Software Rasterizer"}) {
        if (renderer.find(software) != std::string::npos) return true;
    }
    return false;
}

// Builds what the mode draws with the first time it is asked for; false when it cannot be.
bool Renderer::readyFor(ShadowMode mode) {
    WorldShader& world = worldShaders_[static_cast<std::size_t>(mode)];
    if (!world.program) world = makeWorldShader(mode);
    if (!world.program->ok()) return false;
    if (mode == ShadowMode::Map) {
        if (!casterShader_) {
            casterShader_ = std::make_unique<ShaderProgram>("shadow casters", kCasterVertexSource,
                                                            kCasterFragmentSource);
            shadowMap_ = std::make_unique<ShadowTarget>(ShadowTarget::Kind::Depth, kShadowMapSize);
        }
        return casterShader_->ok() && shadowMap_->ok();
    }
    if (mode == ShadowMode::Blobs) {
        if (!blobShader_) {
            blobShader_ = std::make_unique<ShaderProgram>("shadow blobs", kBlobVertexSource,
                                                          kBlobFragmentSource);
            blobMap_ = std::make_unique<ShadowTarget>(ShadowTarget::Kind::Darkness, kBlobMapSize);
        }
        return blobShader_->ok() && blobMap_->ok();
    }
    return true;
}

void Renderer::setShadowMode(ShadowMode mode) {
    if (mode == ShadowMode::Auto) mode = softwareRenderer() ? ShadowMode::Blobs : ShadowMode::Map;
    while (mode != ShadowMode::Off && !readyFor(mode)) {
        const ShadowMode simpler = mode == ShadowMode::Map ? ShadowMode::Blobs : ShadowMode::Off;
        log("shadows: '", shadowModeName(mode), "' cannot be drawn on this GL; using '",
            shadowModeName(simpler), "'");
        mode = simpler;
    }
    shadowMode_ = mode;
}

Renderer::Renderer() {
    glGenBuffers(1, &instanceBuffer_);
    for (std::size_t i = 0; i < kAllPrimitives.size(); ++i) {
        primitives_[i] = addMesh(makePrimitive(kAllPrimitives[i]));
        const MeshData distant = makeDistantPrimitive(kAllPrimitives[i]);
        if (!distant.indices.empty()) {
            distantOf_[static_cast<std::size_t>(primitives_[i])] =
                static_cast<std::uint32_t>(addMesh(distant));
        }
    }
}

Renderer::~Renderer() {
    meshes_.clear();
    glDeleteBuffers(1, &instanceBuffer_);
}

MeshId Renderer::addMesh(const MeshData& data) {
    meshes_.emplace_back(data, instanceBuffer_);
    distantOf_.push_back(kNoDistant);
    return MeshId{static_cast<std::uint32_t>(meshes_.size() - 1)};
}

MeshId Renderer::primitive(Primitive shape) const {
    return primitives_[static_cast<std::size_t>(shape)];
}

// Planes lie flat on what is under them: their shadow would only fall on themselves.
bool Renderer::castsShadow(const DrawItem& item) const {
    return item.castsShadow && static_cast<std::size_t>(item.mesh) < meshes_.size() &&
           item.mesh != primitive(Primitive::Plane);
}

float Renderer::boundingRadius(const DrawItem& item) const {
    const glm::mat4& w = item.world;
    const float scale2 = std::max({glm::dot(glm::vec3(w[0]), glm::vec3(w[0])),
                                   glm::dot(glm::vec3(w[1]), glm::vec3(w[1])),
                                   glm::dot(glm::vec3(w[2]), glm::vec3(w[2]))});
    return meshes_[static_cast<std::size_t>(item.mesh)].boundingRadius() * std::sqrt(scale2);
}

// The items in view, in batches; each becomes an instance in batch order.
void Renderer::gatherBatches(const DrawList& list, const Camera& camera, glm::ivec2 size) {
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const auto planes = frustumPlanes(camera.projection(aspect) * camera.view());
    // Pixels per metre at one metre away; an item of radius r at distance d spans
    // r * focal / d pixels.
    const float focal =
        0.5f * static_cast<float>(size.y) / std::tan(0.5f * camera.verticalFovFor(aspect));
    const float distantRatio2 = (kDistantPixels / focal) * (kDistantPixels / focal);
    const auto& items = list.items();
    view_.clear(meshes_.size() * 2);
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        auto mesh = static_cast<std::size_t>(items[i].mesh);
        if (mesh >= meshes_.size()) {
            ++stats_.skipped;
            continue;
        }
        const glm::vec3 centre(items[i].world[3]);
        const float radius = boundingRadius(items[i]);
        if (!inside(centre, radius, planes)) {
            ++stats_.culled;
            continue;
        }
        if (distantOf_[mesh] != kNoDistant) {
            const glm::vec3 away = centre - camera.position;
            if (radius * radius < distantRatio2 * glm::dot(away, away)) {
                mesh = distantOf_[mesh];
                ++stats_.distant;
            }
        }
        view_.add(i, static_cast<std::uint32_t>(mesh * 2 + (mirrored(items[i].world) ? 1 : 0)));
    }
    view_.sort();
    instances_.clear();
    for (std::uint32_t i : view_.items()) instances_.push_back(toInstance(items[i]));
}

// The casters within the sun's box, by mesh (the shadow pass draws both faces, so mirrored
// ones need no batch of their own). Nearer the sun than the box is no bound: those still cast.
void Renderer::gatherCasters(const DrawList& list, const SunView& sun) {
    auto planes = frustumPlanes(sun.viewProjection);
    const auto& items = list.items();
    casters_.clear(meshes_.size());
    for (std::uint32_t i = 0; i < items.size(); ++i) {
        if (!castsShadow(items[i])) continue;
        const glm::vec3 centre(items[i].world[3]);
        const float radius = boundingRadius(items[i]);
        bool within = true;
        for (std::size_t p = 0; p < planes.size() && within; ++p) {
            if (p == kNearPlane) continue;
            within = glm::dot(glm::vec3(planes[p]), centre) + planes[p].w >= -radius;
        }
        if (within) casters_.add(i, static_cast<std::uint32_t>(items[i].mesh));
    }
    casters_.sort();
    castersFrom_ = instances_.size();
    for (std::uint32_t i : casters_.items()) instances_.push_back(toInstance(items[i]));
    stats_.shadowCasters = casters_.items().size();
}

// A blob for each caster whose shadow falls within the sphere's square on the ground.
void Renderer::gatherBlobs(const DrawList& list, const SunView& sun, const Lighting& lighting) {
    blobsFrom_ = instances_.size();
    const glm::vec2 lo = sun.groundOrigin;
    const glm::vec2 hi = lo + glm::vec2(1.0f / sun.groundScale);
    const glm::vec4 darkness(kBlobDarkness, 0, 0, 1);
    for (const DrawItem& item : list.items()) {
        if (!castsShadow(item)) continue;
        const glm::mat4 blob = blobOnGround(item.world, lighting.sunDirection);
        const float reach = std::abs(blob[0][0]) + std::abs(blob[2][0]) + std::abs(blob[0][2]) +
                            std::abs(blob[2][2]);
        const glm::vec2 at(blob[3].x, blob[3].z);
        if (at.x + reach < lo.x || at.y + reach < lo.y || at.x - reach > hi.x ||
            at.y - reach > hi.y) {
            continue;
        }
        instances_.push_back(toInstance(blob, darkness));
    }
    stats_.shadowCasters = instances_.size() - blobsFrom_;
}

void Renderer::uploadInstances() {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const std::size_t bytes = instances_.size() * sizeof(InstanceData);
    // A fresh store each frame lets the driver keep drawing from last frame's data meanwhile.
    instanceCapacity_ = std::max(instanceCapacity_, bytes);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_), nullptr,
                 GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances_.data());
}

void Renderer::drawShadowMap(const SunView& sun) {
    shadowMap_->bindCleared();
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    // Both faces: a caster's shape, however it is turned or mirrored; clamped depth: casters
    // between the sun and the box still shadow it.
    glDisable(GL_CULL_FACE);
    glEnable(GL_DEPTH_CLAMP);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(kCasterSlopeOffset, kCasterUnitsOffset);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    casterShader_->use();
    glUniformMatrix4fv(casterShader_->uniform("uSunViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(sun.viewProjection));
    for (std::size_t mesh = 0; mesh < casters_.batchCount(); ++mesh) {
        const std::size_t count = casters_.count(mesh);
        if (count == 0) continue;
        meshes_[mesh].drawInstanced(instanceBuffer_, castersFrom_ + casters_.first(mesh), count);
        ++stats_.shadowDrawCalls;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_DEPTH_CLAMP);
}

void Renderer::drawBlobMap(const SunView& sun) {
    blobMap_->bindCleared();
    // Where blobs overlap the darker one holds: parts of one machine do not add up.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendEquation(GL_MAX);
    blobShader_->use();
    glUniformMatrix4fv(blobShader_->uniform("uGroundProjection"), 1, GL_FALSE,
                       glm::value_ptr(groundProjection(sun)));
    const std::size_t count = instances_.size() - blobsFrom_;
    if (count > 0) {
        meshes_[static_cast<std::size_t>(primitive(Primitive::Plane))].drawInstanced(
            instanceBuffer_, blobsFrom_, count);
        ++stats_.shadowDrawCalls;
    }
    glBlendEquation(GL_FUNC_ADD);
    glDisable(GL_BLEND);
}

void Renderer::setUniforms(const Camera& camera, const Lighting& lighting, float aspect,
                           const SunView& sun) {
    const glm::mat4 viewProjection = camera.projection(aspect) * camera.view();
    glm::vec3 towardsSun = -lighting.sunDirection;
    towardsSun = glm::length(towardsSun) > 0.0f ? glm::normalize(towardsSun) : glm::vec3(0, 1, 0);
    const float fogSpan = std::max(lighting.fogEnd - lighting.fogStart, 0.001f);
    const WorldShader& s = worldShaders_[static_cast<std::size_t>(shadowMode_)];

    s.program->use();
    glUniformMatrix4fv(s.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(s.sunDirection, 1, glm::value_ptr(towardsSun));
    glUniform3fv(s.sunColour, 1, glm::value_ptr(toLinear(lighting.sunColour)));
    glUniform3fv(s.ambientSky, 1, glm::value_ptr(toLinear(lighting.ambientSky)));
    glUniform3fv(s.ambientGround, 1, glm::value_ptr(toLinear(lighting.ambientGround)));
    glUniform3fv(s.cameraPosition, 1, glm::value_ptr(camera.position));
    glUniform3fv(s.fogColour, 1, glm::value_ptr(toLinear(lighting.fogColour)));
    glUniform2f(s.fogRange, lighting.fogStart, 1.0f / fogSpan);
    if (shadowMode_ == ShadowMode::Off) return;

    const float fadeFrom = kShadowDistance * kShadowFadeFrom;
    glUniform2f(s.shadowFade, fadeFrom, 1.0f / (kShadowDistance - fadeFrom));
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    if (shadowMode_ == ShadowMode::Map) {
        const float texelMetres = 2.0f * sun.radius / kShadowMapSize;
        glUniformMatrix4fv(s.shadowMatrix, 1, GL_FALSE,
                           glm::value_ptr(toMapSpace(sun.viewProjection)));
        glUniform1f(s.normalOffset, kNormalOffsetTexels * texelMetres);
        glBindTexture(GL_TEXTURE_2D, shadowMap_->texture());
    } else {
        glUniform3f(s.blobArea, sun.groundOrigin.x, sun.groundOrigin.y, sun.groundScale);
        glBindTexture(GL_TEXTURE_2D, blobMap_->texture());
    }
    glActiveTexture(GL_TEXTURE0);
}

void Renderer::drawBatches() {
    for (std::size_t batch = 0; batch < view_.batchCount(); ++batch) {
        const std::size_t count = view_.count(batch);
        if (count == 0) continue;
        const bool mirroredBatch = batch % 2 == 1;
        glFrontFace(mirroredBatch != flipWinding_ ? GL_CW : GL_CCW);
        const GpuMesh& mesh = meshes_[batch / 2];
        mesh.drawInstanced(instanceBuffer_, view_.first(batch), count);
        ++stats_.drawCalls;
        stats_.instances += count;
        stats_.triangles += count * static_cast<std::size_t>(mesh.indexCount() / 3);
    }
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
    if (shadowMode_ == ShadowMode::Off) return;
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
}

// Everything before the view is drawn: the items gathered into instances, uploaded, and the
// shadow pass drawn into its own target.
SunView Renderer::prepareFrame(const DrawList& list, const Camera& camera, const Lighting& lighting,
                               glm::ivec2 size) {
    flipWinding_ = camera.leftHanded;
    gatherBatches(list, camera, size);
    if (!reportedUnknownMesh_ && stats_.skipped > 0) {
        log("renderer: ", stats_.skipped, " draw items name no known mesh and are skipped");
        reportedUnknownMesh_ = true;
    }
    SunView sun;
    const bool map = shadowMode_ == ShadowMode::Map;
    if (shadowMode_ != ShadowMode::Off) {
        const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
        sun = fitSunView(camera, aspect, lighting.sunDirection, kShadowDistance,
                         map ? kShadowMapSize : kBlobMapSize);
        map ? gatherCasters(list, sun) : gatherBlobs(list, sun, lighting);
    }
    uploadInstances();
    if (map) drawShadowMap(sun);
    if (shadowMode_ == ShadowMode::Blobs) drawBlobMap(sun);
    return sun;
}

void Renderer::drawWorld(const DrawList& list, const Camera& camera, const Lighting& lighting,
                         glm::ivec2 size) {
    stats_ = {};
    const bool hasArea = size.x > 0 && size.y > 0;
    SunView sun;
    if (hasArea) {
        // The shadow pass draws elsewhere; the view goes where the caller bound.
        GLint drawTarget = 0, readTarget = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawTarget);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readTarget);
        sun = prepareFrame(list, camera, lighting, size);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawTarget));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readTarget));
    }
    glViewport(0, 0, size.x, size.y);
    glClearColor(lighting.sky.r, lighting.sky.g, lighting.sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (!hasArea) return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    setUniforms(camera, lighting, static_cast<float>(size.x) / static_cast<float>(size.y), sun);
    drawBatches();
}

bool Renderer::saveScreenshot(const std::filesystem::path& file, glm::ivec2 windowSize, int scale,
                              const DrawList& list, const Camera& camera,
                              const Lighting& lighting) {
    return fw::saveScreenshot(file, windowSize, scale, [&](glm::ivec2 imageSize) {
        drawWorld(list, camera, lighting, imageSize);
    });
}

}  // namespace fw
