#include "include/gpu/GrBackendSurface.h"

GrBackendRenderTarget::GrBackendRenderTarget(int width, int height, int sampleCnt, int stencilBits,
                                             const GrGLFramebufferInfo& glInfo)
    : fValid(width > 0 && height > 0 && sampleCnt >= 0 && stencilBits >= 0), fWidth(width), fHeight(height),
      fSampleCnt(sampleCnt), fStencilBits(stencilBits), fGLInfo(glInfo) {}

bool GrBackendRenderTarget::getGLFramebufferInfo(GrGLFramebufferInfo* info) const {
    if (!fValid) {
        return false;
    }
    if (info) {
        *info = fGLInfo;
    }
    return true;
}
