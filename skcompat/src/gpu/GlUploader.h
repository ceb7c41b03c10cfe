#pragma once

#include "include/core/SkPixmap.h"
#include "include/gpu/GrTypes.h"
#include "include/gpu/gl/GrGLTypes.h"

class GrDirectContext;

namespace skc {

// Copies a GPU surface's CPU back store into its OpenGL framebuffer: the pixels go into a texture that
// is blitted onto the framebuffer, flipped for the bottom-left origin. The caller's OpenGL state is put
// back as it was.
class GlUploader {
public:
    ~GlUploader();

    // False when the context is abandoned or its OpenGL context is not current.
    static bool Upload(GrDirectContext& context, const SkPixmap& pixels, const GrGLFramebufferInfo& target,
                       GrSurfaceOrigin origin);
    // Frees the texture and framebuffer (the OpenGL context must be current).
    void release();

private:
    bool upload(const SkPixmap& pixels, const GrGLFramebufferInfo& target, GrSurfaceOrigin origin);

    GrGLuint fTexture = 0;
    GrGLuint fFramebuffer = 0;
};

// The OpenGL context current on this thread, or null.
void* currentGLContext();

} // namespace skc
