#include "include/gpu/GrDirectContext.h"

#include "include/gpu/gl/GrGLInterface.h"
#include "src/gpu/GlUploader.h"

GrDirectContext::GrDirectContext(const GrContextOptions& options, void* glContext)
    : fOptions(options), fGLContext(glContext) {}

// Without the OpenGL context current its objects cannot be freed here; they go with that context.
GrDirectContext::~GrDirectContext() = default;

sk_sp<GrDirectContext> GrDirectContext::MakeGL(sk_sp<const GrGLInterface> interface,
                                               const GrContextOptions& options) {
    if (!interface) {
        interface = GrGLMakeNativeInterface();
    }
    void* glContext = skc::currentGLContext();
    if (!interface || !interface->validate() || !glContext) {
        return nullptr;
    }
    return sk_sp<GrDirectContext>(new GrDirectContext(options, glContext));
}

sk_sp<GrDirectContext> GrDirectContext::MakeGL(sk_sp<const GrGLInterface> interface) {
    return MakeGL(std::move(interface), GrContextOptions());
}

sk_sp<GrDirectContext> GrDirectContext::MakeGL(const GrContextOptions& options) {
    return MakeGL(nullptr, options);
}

sk_sp<GrDirectContext> GrDirectContext::MakeGL() {
    return MakeGL(nullptr, GrContextOptions());
}

void GrDirectContext::resetContext(uint32_t) {}

void GrDirectContext::abandonContext() {
    fAbandoned = true;
}

void GrDirectContext::releaseResourcesAndAbandonContext() {
    if (fUploader && !fAbandoned && skc::currentGLContext() == fGLContext) {
        fUploader->release();
    }
    fUploader.reset();
    fAbandoned = true;
}

GrSemaphoresSubmitted GrDirectContext::flush(const GrFlushInfo& info) {
    if (info.fSubmittedProc) {
        info.fSubmittedProc(info.fSubmittedContext, !fAbandoned);
    }
    if (info.fFinishedProc) {
        info.fFinishedProc(info.fFinishedContext);
    }
    return GrSemaphoresSubmitted::kNo;
}
