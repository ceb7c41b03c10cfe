#pragma once

#include "src/sksl/IR.h"

#include <memory>
#include <string>
#include <vector>

namespace skc::sksl {

// What a program is compiled as, which decides the form of main.
enum class ProgramKind : uint8_t {
    kShader,      // half4 main(float2 coords)
    kColorFilter, // half4 main(half4 color)
    kBlender,     // half4 main(half4 src, half4 dst)
};

// A checked program: every node it owns, the uniforms and children in declaration order, the
// global variables with their initial values, and main.
struct ProgramIR {
    ProgramKind kind = ProgramKind::kShader;
    std::vector<std::unique_ptr<Type>> types;
    std::vector<std::unique_ptr<Variable>> variables;
    std::vector<std::unique_ptr<FunctionDeclaration>> functions;
    std::vector<const Variable*> uniforms;
    std::vector<const Variable*> children;
    // Non-uniform globals in order: initialised before main runs.
    std::vector<std::unique_ptr<VarDeclaration>> globals;
    const FunctionDeclaration* main = nullptr;
};

} // namespace skc::sksl
