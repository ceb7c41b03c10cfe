#pragma once

#include "include/core/SkRefCnt.h"
#include "include/gpu/gl/GrGLTypes.h"

// The OpenGL functions a context calls, for the context current when it was made.
struct SK_API GrGLInterface : public SkRefCnt {
    struct Functions {
        const GrGLubyte* (*fGetString)(GrGLenum name) = nullptr;
    };

    // Whether every function is there.
    bool validate() const { return fFunctions.fGetString != nullptr; }

    Functions fFunctions;
};

// The interface of the OpenGL context current on this thread (loaded through GLEW); null without one.
SK_API sk_sp<const GrGLInterface> GrGLMakeNativeInterface();
