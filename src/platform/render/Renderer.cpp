#include "render/Renderer.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "log/Log.h"
#include "render/Screenshot.h"
#include "render/WorldShaderSource.h"

namespace fw {
namespace {

glm::vec3 toLinear(const glm::vec3& srgb) {
    return glm::pow(glm::max(srgb, 0.0f), glm::vec3(2.2f));
}

std::uint8_t toByte(float channel) {
    return static_cast<std::uint8_t>(std::clamp(channel, 0.0f, 1.0f) * 255.0f + 0.5f);
}

InstanceData toInstance(const DrawItem& item) {
    InstanceData data;
    for (int row = 0; row < 3; ++row) {
        data.rows[row] = {item.world[0][row], item.world[1][row], item.world[2][row],
                          item.world[3][row]};
    }
    for (int c = 0; c < 4; ++c) data.colour[c] = toByte(item.colour[c]);
    return data;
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

bool mirrored(const glm::mat4& world) {
    return glm::dot(glm::vec3(world[0]), glm::cross(glm::vec3(world[1]), glm::vec3(world[2]))) <
           0.0f;
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create() {
    std::unique_ptr<Renderer> renderer(new Renderer());
    if (!renderer->shader_->ok()) {
        log("renderer not started: the world shader does not build on this GL");
        return nullptr;
    }
    return renderer;
}

Renderer::Renderer()
    : shader_(std::make_unique<ShaderProgram>("world", kWorldVertexSource, kWorldFragmentSource)) {
    glGenBuffers(1, &instanceBuffer_);
    for (std::size_t i = 0; i < kAllPrimitives.size(); ++i) {
        primitives_[i] = addMesh(makePrimitive(kAllPrimitives[i]));
        const MeshData distant = makeDistantPrimitive(kAllPrimitives[i]);
        if (!distant.indices.empty()) {
            distantOf_[static_cast<std::size_t>(primitives_[i])] =
                static_cast<std::uint32_t>(addMesh(distant));
        }
    }
    uniforms_ = {shader_->uniform("uViewProjection"), shader_->uniform("uSunDirection"),
                 shader_->uniform("uSunColour"),      shader_->uniform("uAmbientSky"),
                 shader_->uniform("uAmbientGround"),  shader_->uniform("uCameraPosition"),
                 shader_->uniform("uFogColour"),      shader_->uniform("uFogRange")};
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

float Renderer::boundingRadius(const DrawItem& item) const {
    const glm::mat4& w = item.world;
    const float scale2 = std::max({glm::dot(glm::vec3(w[0]), glm::vec3(w[0])),
                                   glm::dot(glm::vec3(w[1]), glm::vec3(w[1])),
                                   glm::dot(glm::vec3(w[2]), glm::vec3(w[2]))});
    return meshes_[static_cast<std::size_t>(item.mesh)].boundingRadius() * std::sqrt(scale2);
}

// Sorts the visible items into batches by counting: one pass to count each batch, one to
// place each item at its batch's next free slot. Linear in the items, and allocation-free
// once the vectors have grown to the scene's size.
void Renderer::gatherBatches(const DrawList& list, const Camera& camera, glm::ivec2 size) {
    const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
    const auto planes = frustumPlanes(camera.projection(aspect) * camera.view());
    // Pixels per metre at one metre away; an item of radius r at distance d spans
    // r * focal / d pixels.
    const float focal =
        0.5f * static_cast<float>(size.y) / std::tan(0.5f * camera.verticalFovFor(aspect));
    const float distantRatio2 = (kDistantPixels / focal) * (kDistantPixels / focal);
    const auto& items = list.items();
    visibleItems_.clear();
    batchOf_.clear();
    batchStart_.assign(meshes_.size() * 2 + 1, 0);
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
        const auto batch =
            static_cast<std::uint32_t>(mesh * 2 + (mirrored(items[i].world) ? 1 : 0));
        visibleItems_.push_back(i);
        batchOf_.push_back(batch);
        ++batchStart_[batch + 1];
    }
    for (std::size_t b = 1; b < batchStart_.size(); ++b) batchStart_[b] += batchStart_[b - 1];
    batchFill_.assign(batchStart_.begin(), batchStart_.end() - 1);
    instances_.resize(visibleItems_.size());
    for (std::size_t v = 0; v < visibleItems_.size(); ++v) {
        instances_[batchFill_[batchOf_[v]]++] = toInstance(items[visibleItems_[v]]);
    }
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

void Renderer::setUniforms(const Camera& camera, const Lighting& lighting, float aspect) {
    const glm::mat4 viewProjection = camera.projection(aspect) * camera.view();
    glm::vec3 towardsSun = -lighting.sunDirection;
    towardsSun = glm::length(towardsSun) > 0.0f ? glm::normalize(towardsSun) : glm::vec3(0, 1, 0);
    const float fogSpan = std::max(lighting.fogEnd - lighting.fogStart, 0.001f);

    shader_->use();
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3fv(uniforms_.sunDirection, 1, glm::value_ptr(towardsSun));
    glUniform3fv(uniforms_.sunColour, 1, glm::value_ptr(toLinear(lighting.sunColour)));
    glUniform3fv(uniforms_.ambientSky, 1, glm::value_ptr(toLinear(lighting.ambientSky)));
    glUniform3fv(uniforms_.ambientGround, 1, glm::value_ptr(toLinear(lighting.ambientGround)));
    glUniform3fv(uniforms_.cameraPosition, 1, glm::value_ptr(camera.position));
    glUniform3fv(uniforms_.fogColour, 1, glm::value_ptr(toLinear(lighting.fogColour)));
    glUniform2f(uniforms_.fogRange, lighting.fogStart, 1.0f / fogSpan);
}

void Renderer::drawBatches() {
    for (std::size_t batch = 0; batch + 1 < batchStart_.size(); ++batch) {
        const std::size_t count = batchStart_[batch + 1] - batchStart_[batch];
        if (count == 0) continue;
        const bool mirroredBatch = batch % 2 == 1;
        glFrontFace(mirroredBatch != flipWinding_ ? GL_CW : GL_CCW);
        const GpuMesh& mesh = meshes_[batch / 2];
        mesh.drawInstanced(instanceBuffer_, batchStart_[batch], count);
        ++stats_.drawCalls;
        stats_.instances += count;
        stats_.triangles += count * static_cast<std::size_t>(mesh.indexCount() / 3);
    }
    glFrontFace(GL_CCW);
    glBindVertexArray(0);
}

void Renderer::drawWorld(const DrawList& list, const Camera& camera, const Lighting& lighting,
                         glm::ivec2 size) {
    stats_ = {};
    const float aspect = size.y > 0 ? static_cast<float>(size.x) / size.y : 0.0f;
    glViewport(0, 0, size.x, size.y);
    glClearColor(lighting.sky.r, lighting.sky.g, lighting.sky.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (size.x <= 0 || size.y <= 0) return;
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);

    flipWinding_ = camera.leftHanded;
    gatherBatches(list, camera, size);
    if (!reportedUnknownMesh_ && stats_.skipped > 0) {
        log("renderer: ", stats_.skipped, " draw items name no known mesh and are skipped");
        reportedUnknownMesh_ = true;
    }
    uploadInstances();
    setUniforms(camera, lighting, aspect);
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
