#pragma once

#include "include/core/SkRefCnt.h"
#include "include/gpu/GrContextOptions.h"
#include "include/gpu/GrRecordingContext.h"
#include "include/gpu/GrTypes.h"

#include <cstdint>
#include <memory>

struct GrGLInterface;

namespace skc {
class GlUploader;
}

// A GPU context over an OpenGL context. Its surfaces draw into CPU memory with the raster code and
// reach their framebuffers when flushed, so their pixels equal the raster backend's.
class SK_API GrDirectContext : public GrRecordingContext {
public:
    // Null without a current OpenGL context (or when interface cannot be had).
    static sk_sp<GrDirectContext> MakeGL(sk_sp<const GrGLInterface> interface,
                                         const GrContextOptions& options);
    static sk_sp<GrDirectContext> MakeGL(sk_sp<const GrGLInterface> interface);
    static sk_sp<GrDirectContext> MakeGL(const GrContextOptions& options);
    static sk_sp<GrDirectContext> MakeGL();

    ~GrDirectContext() override;

    bool abandoned() override { return fAbandoned; }
    // Forgets OpenGL state the context may rely on, after others changed it; nothing is cached.
    void resetContext(uint32_t state = kAll_GrBackendState);
    // Stops using OpenGL without touching it (the context may be gone).
    void abandonContext();
    // Frees the context's OpenGL objects (its OpenGL context must be current), then abandons it.
    void releaseResourcesAndAbandonContext();

    // Drawing is finished when each call returns: these only run the callbacks.
    GrSemaphoresSubmitted flush(const GrFlushInfo& info);
    void flushAndSubmit() { this->flush(GrFlushInfo()); }
    bool submit(bool syncCpu = false) { return !fAbandoned; }

    const GrContextOptions& options() const { return fOptions; }

private:
    friend class skc::GlUploader;

    GrDirectContext(const GrContextOptions& options, void* glContext);

    GrContextOptions fOptions;
    // The OpenGL context the context was made for; uploads happen only while it is current.
    void* fGLContext;
    std::unique_ptr<skc::GlUploader> fUploader;
    bool fAbandoned = false;
};
