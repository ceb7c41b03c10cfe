#pragma once

#include "include/core/SkTypes.h"

// Options of a GPU context.
struct SK_API GrContextOptions {
    // Receives the errors of shaders that fail to compile.
    class ShaderErrorHandler {
    public:
        virtual ~ShaderErrorHandler() = default;
        virtual void compileError(const char* shader, const char* errors) = 0;
    };

    ShaderErrorHandler* fShaderErrorHandler = nullptr;
    bool fAvoidStencilBuffers = false;
};
