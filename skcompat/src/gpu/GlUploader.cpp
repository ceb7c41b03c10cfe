#include "src/gpu/GlUploader.h"

#include "include/gpu/GrDirectContext.h"

#include <GL/glew.h>
#include <GL/glx.h>

namespace skc {

namespace {

// The OpenGL state an upload changes, saved and put back.
class SavedState {
public:
    SavedState() {
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fDrawFramebuffer);
        glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &fReadFramebuffer);
        glGetIntegerv(GL_ACTIVE_TEXTURE, &fActiveTexture);
        glActiveTexture(GL_TEXTURE0);
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &fTexture);
        glGetIntegerv(GL_PIXEL_UNPACK_BUFFER_BINDING, &fUnpackBuffer);
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &fUnpackAlignment);
        glGetIntegerv(GL_UNPACK_ROW_LENGTH, &fUnpackRowLength);
        fScissor = glIsEnabled(GL_SCISSOR_TEST);
        fSrgb = glIsEnabled(GL_FRAMEBUFFER_SRGB);
    }
    ~SavedState() {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(fDrawFramebuffer));
        glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(fReadFramebuffer));
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(fTexture));
        glActiveTexture(static_cast<GLenum>(fActiveTexture));
        glBindBuffer(GL_PIXEL_UNPACK_BUFFER, static_cast<GLuint>(fUnpackBuffer));
        glPixelStorei(GL_UNPACK_ALIGNMENT, fUnpackAlignment);
        glPixelStorei(GL_UNPACK_ROW_LENGTH, fUnpackRowLength);
        (fScissor ? glEnable : glDisable)(GL_SCISSOR_TEST);
        (fSrgb ? glEnable : glDisable)(GL_FRAMEBUFFER_SRGB);
    }
    SavedState(const SavedState&) = delete;
    SavedState& operator=(const SavedState&) = delete;

private:
    GLint fDrawFramebuffer = 0, fReadFramebuffer = 0, fActiveTexture = 0, fTexture = 0, fUnpackBuffer = 0;
    GLint fUnpackAlignment = 4, fUnpackRowLength = 0;
    GLboolean fScissor = GL_FALSE, fSrgb = GL_FALSE;
};

} // namespace

void* currentGLContext() {
    return glXGetCurrentContext();
}

GlUploader::~GlUploader() = default;

bool GlUploader::Upload(GrDirectContext& context, const SkPixmap& pixels, const GrGLFramebufferInfo& target,
                        GrSurfaceOrigin origin) {
    if (context.fAbandoned || !context.fGLContext || currentGLContext() != context.fGLContext) {
        return false;
    }
    if (!context.fUploader) {
        context.fUploader = std::make_unique<GlUploader>();
    }
    return context.fUploader->upload(pixels, target, origin);
}

bool GlUploader::upload(const SkPixmap& pixels, const GrGLFramebufferInfo& target, GrSurfaceOrigin origin) {
    GLenum format = pixels.colorType() == kBGRA_8888_SkColorType ? GL_BGRA : GL_RGBA;
    SavedState saved;
    if (!fTexture) {
        glGenTextures(1, &fTexture);
    }
    if (!fFramebuffer) {
        glGenFramebuffers(1, &fFramebuffer);
    }
    glBindTexture(GL_TEXTURE_2D, fTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindBuffer(GL_PIXEL_UNPACK_BUFFER, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, static_cast<GLint>(pixels.rowBytes() / 4));
    // Row 0 of the back store goes to texture row 0.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, pixels.width(), pixels.height(), 0, format, GL_UNSIGNED_BYTE,
                 pixels.addr());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fFramebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, fTexture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.fFBOID);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_FRAMEBUFFER_SRGB);
    int w = pixels.width(), h = pixels.height();
    // With the origin at the bottom left, the top row belongs at the framebuffer's top.
    if (origin == kBottomLeft_GrSurfaceOrigin) {
        glBlitFramebuffer(0, 0, w, h, 0, h, w, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        glBlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    return glGetError() == GL_NO_ERROR;
}

void GlUploader::release() {
    if (fTexture) {
        glDeleteTextures(1, &fTexture);
        fTexture = 0;
    }
    if (fFramebuffer) {
        glDeleteFramebuffers(1, &fFramebuffer);
        fFramebuffer = 0;
    }
}

} // namespace skc
