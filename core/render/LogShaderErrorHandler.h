#pragma once

#include "include/gpu/GrContextOptions.h"

// Routes skia's shader compilation errors to the log; one process-wide instance serves every GPU
// context and holds no state.
class LogShaderErrorHandler : public GrContextOptions::ShaderErrorHandler {
public:
    void compileError(const char* shader, const char* errors) override;

    static LogShaderErrorHandler* instance();
};
