#pragma once

#include "include/core/SkTypes.h"
#include "include/gpu/GrTypes.h"
#include "include/gpu/gl/GrGLTypes.h"

// A framebuffer made by the caller, for a GPU surface to draw into.
class SK_API GrBackendRenderTarget {
public:
    GrBackendRenderTarget() = default;
    GrBackendRenderTarget(int width, int height, int sampleCnt, int stencilBits,
                          const GrGLFramebufferInfo& glInfo);

    bool isValid() const { return fValid; }
    int width() const { return fWidth; }
    int height() const { return fHeight; }
    int sampleCnt() const { return fSampleCnt; }
    int stencilBits() const { return fStencilBits; }
    GrBackendApi backend() const { return GrBackendApi::kOpenGL; }
    bool getGLFramebufferInfo(GrGLFramebufferInfo* info) const;

private:
    bool fValid = false;
    int fWidth = 0;
    int fHeight = 0;
    int fSampleCnt = 0;
    int fStencilBits = 0;
    GrGLFramebufferInfo fGLInfo;
};
