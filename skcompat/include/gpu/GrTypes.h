#pragma once

#include "include/core/SkTypes.h"

#include <cstddef>

// Which corner of a GPU surface pixel row 0 lies at.
enum GrSurfaceOrigin : int {
    kTopLeft_GrSurfaceOrigin,
    kBottomLeft_GrSurfaceOrigin,
};

enum class GrBackendApi : unsigned {
    kOpenGL,
};

// Parts of the GPU state a context may have cached, for GrDirectContext::resetContext.
enum GrBackendState {
    kAll_GrBackendState = 0xffffffff,
};

// Whether a surface's memory counts towards the context's budget.
enum class SkBudgeted : bool {
    kNo = false,
    kYes = true,
};

enum class GrSemaphoresSubmitted : bool {
    kNo = false,
    kYes = true,
};

typedef void* GrGpuFinishedContext;
typedef void (*GrGpuFinishedProc)(GrGpuFinishedContext finishedContext);
typedef void* GrGpuSubmittedContext;
typedef void (*GrGpuSubmittedProc)(GrGpuSubmittedContext submittedContext, bool success);

// What to do around a flush: callbacks once the work is submitted and once it is finished.
struct GrFlushInfo {
    GrGpuFinishedProc fFinishedProc = nullptr;
    GrGpuFinishedContext fFinishedContext = nullptr;
    GrGpuSubmittedProc fSubmittedProc = nullptr;
    GrGpuSubmittedContext fSubmittedContext = nullptr;
};
