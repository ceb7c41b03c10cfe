#include "src/sksl/CompiledEffect.h"

#include "src/sksl/CodeGenerator.h"
#include "src/sksl/Compiler.h"

#include <algorithm>

namespace skc {

namespace {

using UniformType = SkRuntimeEffect::Uniform::Type;

UniformType uniformType(const sksl::Type& t) {
    if (t.isMatrix()) {
        return t.columns() == 2   ? UniformType::kFloat2x2
               : t.columns() == 3 ? UniformType::kFloat3x3
                                  : UniformType::kFloat4x4;
    }
    static constexpr UniformType kFloats[] = {UniformType::kFloat, UniformType::kFloat2, UniformType::kFloat3,
                                              UniformType::kFloat4};
    static constexpr UniformType kInts[] = {UniformType::kInt, UniformType::kInt2, UniformType::kInt3,
                                            UniformType::kInt4};
    return t.isFloat() ? kFloats[t.columns() - 1] : kInts[t.columns() - 1];
}

} // namespace

CompiledEffect::Outcome CompiledEffect::Compile(sksl::ProgramKind kind, std::string_view text) {
    sksl::CompileResult result = sksl::compileProgram(kind, text);
    if (!result.program) {
        return {nullptr, std::move(result.errorText)};
    }
    const sksl::ProgramIR& program = *result.program;
    std::shared_ptr<CompiledEffect> effect(new CompiledEffect());
    effect->fKind = kind;
    effect->fSource = std::string(text);
    effect->fCode = sksl::CodeGenerator::Generate(program);
    effect->fCost = static_cast<int>(std::min(effect->fCode->work, 1e8));

    effect->fNames.reserve(program.uniforms.size() + program.children.size());
    size_t offset = 0;
    for (const sksl::Variable* u : program.uniforms) {
        effect->fNames.push_back(u->name);
        const sksl::Type& whole = *u->type;
        const sksl::Type& element = whole.isArray() ? whole.componentType() : whole;
        SkRuntimeEffect::Uniform uniform;
        uniform.name = effect->fNames.back();
        uniform.offset = offset;
        uniform.type = uniformType(element);
        uniform.count = whole.isArray() ? whole.arraySize() : 1;
        uniform.flags = SkRuntimeEffect::Uniform::kFragment_Flag;
        if (whole.isArray()) {
            uniform.flags |= SkRuntimeEffect::Uniform::kArray_Flag;
        }
        if (u->modifiers.layoutColor) {
            uniform.flags |= SkRuntimeEffect::Uniform::kColor_Flag;
        }
        if (!element.highPrecision()) {
            uniform.flags |= SkRuntimeEffect::Uniform::kHalfPrecision_Flag;
        }
        effect->fUniforms.push_back(uniform);
        offset += uniform.sizeInBytes();
    }
    effect->fUniformSize = offset;
    for (const sksl::Variable* c : program.children) {
        effect->fNames.push_back(c->name);
        SkRuntimeEffect::Child child;
        child.name = effect->fNames.back();
        child.index = c->childIndex;
        switch (c->type->kind()) {
        case sksl::Type::Kind::kShader:
            child.type = SkRuntimeEffect::Child::Type::kShader;
            break;
        case sksl::Type::Kind::kColorFilter:
            child.type = SkRuntimeEffect::Child::Type::kColorFilter;
            break;
        default:
            child.type = SkRuntimeEffect::Child::Type::kBlender;
            break;
        }
        effect->fChildren.push_back(child);
    }
    return {std::move(effect), {}};
}

} // namespace skc
