/*
 * Makes the texture a shadow pass draws into, together with the framebuffer around it. The kind
 * picks the format, the attachment point, the border and the clear value, which have to agree on
 * what "no shadow" means: depth 1 or darkness 0.
 */
#include "render/ShadowTarget.h"

#include "log/Log.h"

namespace fw {

ShadowTarget::ShadowTarget(Kind kind, int size) : kind_(kind), size_(size) {
    const bool depth = kind == Kind::Depth;
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    if (depth) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT,
                     GL_UNSIGNED_INT, nullptr);
        // A lookup now compares instead of returning depth: it passes where the reference depth is
        // at most the stored one, so nothing nearer the sun covers that point.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, size, size, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    }
    // The default minifying filter expects mipmaps; with only level 0 present the texture would be
    // incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_BORDER);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_BORDER);
    // Beyond the square: the farthest depth (nothing in front) or no darkness.
    const GLfloat border[4] = {depth ? 1.0f : 0.0f, 0, 0, 0};
    glTexParameterfv(GL_TEXTURE_2D, GL_TEXTURE_BORDER_COLOR, border);
    glBindTexture(GL_TEXTURE_2D, 0);

    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, depth ? GL_DEPTH_ATTACHMENT : GL_COLOR_ATTACHMENT0,
                           GL_TEXTURE_2D, texture_, 0);
    if (depth) glDrawBuffer(GL_NONE);
    // A refusal keeps both GL names, which the destructor deletes as usual.
    ok_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!ok_)
        log("shadow ", depth ? "map" : "blob map", " not made: the GL refused its framebuffer");
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

ShadowTarget::~ShadowTarget() {
    glDeleteFramebuffers(1, &framebuffer_);
    glDeleteTextures(1, &texture_);
}

// The framebuffer and viewport stay set afterwards, so the caller must restore its own before
// drawing elsewhere. Depth writes must be enabled, since glClear obeys the depth mask.
void ShadowTarget::bindCleared() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    if (kind_ == Kind::Depth) {
        glClearDepth(1.0);
        glClear(GL_DEPTH_BUFFER_BIT);
    } else {
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT);
    }
}

}  // namespace fw
