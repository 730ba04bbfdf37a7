/*
 * Draws into renderbuffers of a fixed size and copies the picture back to memory. The constructor
 * builds the drawing framebuffer and, when multisampling, a second plain one. After checking ok(),
 * a caller uses bind(), draws, then calls readPixels(), which resolves the samples first if
 * needed. Construction and a read that goes ahead both end with the default framebuffer bound, so
 * bind() is needed again before more drawing.
 */
#include "render/OffscreenTarget.h"

#include <algorithm>

#include "log/Log.h"

namespace fw {
namespace {

GLuint makeRenderbuffer(GLenum format, glm::ivec2 size, int samples) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    // Zero samples gives ordinary single-sampled storage, so one call serves both kinds.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, size.x, size.y);
    return buffer;
}

GLuint makeFramebuffer(GLuint colour, GLuint depth) {
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    // Stays bound on return: complete() checks whichever framebuffer is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    // The resolve framebuffer passes 0 here, as it receives colour alone.
    if (depth != 0) {
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    }
    return framebuffer;
}

}  // namespace

int OffscreenTarget::maxDimension() {
    GLint renderbuffer = 0;
    GLint viewport[2] = {0, 0};
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    glGetIntegerv(GL_MAX_VIEWPORT_DIMS, viewport);
    // The viewport limit has separate width and height values; the smallest of the three holds for
    // either side.
    return std::min({renderbuffer, viewport[0], viewport[1]});
}

OffscreenTarget::OffscreenTarget(glm::ivec2 size, int samples) : size_(size) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // A request for 16 samples where the driver allows 8 becomes 8, and a negative one becomes 0.
    samples = std::clamp(samples, 0, static_cast<int>(maxSamples));
    // One sample has nothing to average, so it takes the plain path and skips the resolve.
    if (samples == 1) samples = 0;

    colour_ = makeRenderbuffer(GL_RGBA8, size, samples);
    depth_ = makeRenderbuffer(GL_DEPTH_COMPONENT24, size, samples);
    drawFramebuffer_ = makeFramebuffer(colour_, depth_);
    ok_ = complete("offscreen framebuffer");
    if (ok_ && samples > 0) {
        resolveColour_ = makeRenderbuffer(GL_RGBA8, size, 0);
        resolveFramebuffer_ = makeFramebuffer(resolveColour_, 0);
        ok_ = complete("resolve framebuffer");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

OffscreenTarget::~OffscreenTarget() {
    const GLuint framebuffers[] = {drawFramebuffer_, resolveFramebuffer_};
    const GLuint renderbuffers[] = {colour_, depth_, resolveColour_};
    // GL ignores the name 0, so parts that were never made need no test.
    glDeleteFramebuffers(2, framebuffers);
    glDeleteRenderbuffers(3, renderbuffers);
}

bool OffscreenTarget::complete(const char* what) {
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status == GL_FRAMEBUFFER_COMPLETE) return true;
    log(what, " is not usable (GL status 0x", std::hex, status, ")");
    return false;
}

void OffscreenTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, drawFramebuffer_);
    glViewport(0, 0, size_.x, size_.y);
}

bool OffscreenTarget::readPixels(std::vector<std::uint8_t>& rgb) const {
    if (!ok_) return false;
    GLuint source = drawFramebuffer_;
    if (resolveFramebuffer_ != 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
        // Resolving samples needs source and target rectangles of the same size, which these are.
        glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, size_.x, size_.y, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        source = resolveFramebuffer_;
    }
    while (glGetError() != GL_NO_ERROR) {
    }  // so that only the read's own errors count below
    // Widened before multiplying, so that a large picture does not overflow int.
    rgb.resize(static_cast<std::size_t>(size_.x) * static_cast<std::size_t>(size_.y) * 3);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, source);
    // GL's default pads rows to 4 bytes: at width 5 a row of 15 bytes would take 16, and the read
    // would run past the buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size_.x, size_.y, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return glGetError() == GL_NO_ERROR;
}

}  // namespace fw
