/*
 * Owns an off-screen framebuffer built from renderbuffers and copies colour between framebuffers.
 * The constructor only settles the sample count; the GL objects are made by the first Bind and
 * made again when the size changes, with Free clearing the old ones. CopyColour stands apart from
 * the class and works on bare framebuffer names, so either side can be the window's.
 */
#include "engine/render/gl/GlFrameTarget.h"

#define GL_GLEXT_PROTOTYPES 1
#include "engine/core/Exception.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <string>

namespace engine::gl {

namespace {

void Storage(unsigned renderbuffer, int samples, GLenum format, int width, int height) {
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    if (samples > 1)
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    else
        glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
}

} // namespace

GlFrameTarget::GlFrameTarget(int samples, bool withDepth) : _withDepth(withDepth) {
    GLint most = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &most);
    // Kept from 1 up to the driver's limit: with a limit of 8, asking for 4 gives 4, 16 gives 8
    // and 0 gives 1.
    _samples = std::max(1, std::min(samples, int(most)));
}

GlFrameTarget::~GlFrameTarget() { Free(); }

void GlFrameTarget::Free() {
    if (_framebuffer) glDeleteFramebuffers(1, &_framebuffer);
    if (_colour) glDeleteRenderbuffers(1, &_colour);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    _framebuffer = _colour = _depth = 0;
    _width = _height = 0;
}

void GlFrameTarget::Bind(int width, int height) {
    if (width != _width || height != _height || !_framebuffer) {
        // Also zeroes the stored size, which is set again only after the completeness check, so a
        // Bind that threw starts over next time.
        Free();
        glGenFramebuffers(1, &_framebuffer);
        glGenRenderbuffers(1, &_colour);
        Storage(_colour, _samples, GL_RGBA8, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colour);
        if (_withDepth) {
            glGenRenderbuffers(1, &_depth);
            Storage(_depth, _samples, GL_DEPTH_COMPONENT24, width, height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
        }
        const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
        if (status != GL_FRAMEBUFFER_COMPLETE)
            throw InvalidOperationException(
                "A framebuffer of " + std::to_string(width) + "x" + std::to_string(height) +
                " with " + std::to_string(_samples) + " samples is incomplete (status " +
                std::to_string(status) + ").");
        _width = width;
        _height = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
}

void CopyColour(unsigned from, unsigned to, int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to);
    if (from == 0) glReadBuffer(GL_BACK);
    // Blits obey the scissor rectangle, so one left by a pass would cut the copy.
    glDisable(GL_SCISSOR_TEST);
    // A multisample resolve needs source and destination rectangles of the same size.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, to);
}

} // namespace engine::gl
