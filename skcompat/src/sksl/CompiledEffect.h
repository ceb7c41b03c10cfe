#pragma once

#include "include/effects/SkRuntimeEffect.h"
#include "src/sksl/ByteCode.h"
#include "src/sksl/ProgramIR.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skc {

// A runtime effect program after compiling: its bytecode and its reflection. Immutable and shared
// by every SkRuntimeEffect made from the same kind and text.
class CompiledEffect {
public:
    struct Outcome {
        std::shared_ptr<const CompiledEffect> effect;
        std::string errorText;
    };

    static Outcome Compile(sksl::ProgramKind kind, std::string_view text);

    sksl::ProgramKind kind() const { return fKind; }
    const std::string& source() const { return fSource; }
    const sksl::ByteCode& code() const { return *fCode; }
    const std::vector<SkRuntimeEffect::Uniform>& uniforms() const { return fUniforms; }
    const std::vector<SkRuntimeEffect::Child>& children() const { return fChildren; }
    size_t uniformSize() const { return fUniformSize; }
    // Instructions one run of sixteen pixels executes at most (capped), for deciding when to split
    // a draw into bands.
    int cost() const { return fCost; }

private:
    CompiledEffect() = default;

    sksl::ProgramKind fKind = sksl::ProgramKind::kShader;
    std::string fSource;
    std::unique_ptr<sksl::ByteCode> fCode;
    // Storage the reflection's names point into.
    std::vector<std::string> fNames;
    std::vector<SkRuntimeEffect::Uniform> fUniforms;
    std::vector<SkRuntimeEffect::Child> fChildren;
    size_t fUniformSize = 0;
    int fCost = 0;
};

} // namespace skc
