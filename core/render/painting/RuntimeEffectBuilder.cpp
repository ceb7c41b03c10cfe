#include "core/render/painting/RuntimeEffectBuilder.h"

#include "include/core/SkData.h"
#include "include/core/SkShader.h"
#include "include/effects/SkRuntimeEffect.h"

#include <spdlog/spdlog.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace orrery {

sk_sp<SkRuntimeEffect> makeRuntimeShaderEffect(std::string_view sksl) {
    SkRuntimeEffect::Result result = SkRuntimeEffect::MakeForShader(SkString(std::string(sksl).c_str()));
    if (!result.effect)
        spdlog::error("SkSL Error:\n{}", result.errorText.c_str());
    return result.effect;
}

namespace {

bool bindFloats(RuntimeEffectBuilder& builder, const char* name, std::initializer_list<float> values) {
    builder.ensureUniformData();
    const SkRuntimeEffect::Uniform* uniform = builder.effect ? builder.effect->findUniform(name) : nullptr;
    if (uniform) {
        const size_t expected = 4 * values.size();
        if (uniform->sizeInBytes() == expected) {
            auto* block = static_cast<char*>(builder.uniforms->writable_data());
            std::memcpy(block + uniform->offset, values.begin(), expected);
            builder.boundUniforms.insert(uniform->offset);
            return true;
        }
        spdlog::debug("SkRuntimeEffect variable size mismatch ({} vs {}).", expected, uniform->sizeInBytes());
    }
    spdlog::debug("SkSL Error: Could not bind uniform, '{}'.", name);
    return false;
}

} // namespace

bool setUniform(RuntimeEffectBuilder& builder, const char* name, float value) {
    return bindFloats(builder, name, {value});
}

bool setUniform(RuntimeEffectBuilder& builder, const char* name, float x, float y) {
    return bindFloats(builder, name, {x, y});
}

bool setUniform(RuntimeEffectBuilder& builder, const char* name, unsigned r, unsigned g, unsigned b,
                unsigned a) {
    return bindFloats(
        builder, name,
        {static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a)});
}

bool setUniform(RuntimeEffectBuilder& builder, const char* name, int value) {
    return bindFloats(builder, name, {static_cast<float>(value)});
}

bool setUniform(RuntimeEffectBuilder& builder, const char* name, bool value) {
    return bindFloats(builder, name, {value ? 1.0f : 0.0f});
}

} // namespace orrery

RuntimeEffectBuilder::RuntimeEffectBuilder(std::string_view sksl)
    : effect(orrery::makeRuntimeShaderEffect(sksl)) {}

RuntimeEffectBuilder::~RuntimeEffectBuilder() = default;

bool RuntimeEffectBuilder::setEffect(std::string_view sksl) {
    effect = orrery::makeRuntimeShaderEffect(sksl);
    return effect != nullptr;
}

void RuntimeEffectBuilder::ensureUniformData() {
    if (effect && !uniforms)
        uniforms = SkData::MakeUninitialized(effect->uniformSize());
}

sk_sp<SkShader> RuntimeEffectBuilder::makeShader(const sk_sp<SkShader>* children, size_t childCount,
                                                 const SkMatrix* localMatrix, bool isOpaque) {
    if (!effect || effect->children().size() != childCount)
        return nullptr;
    std::vector<sk_sp<SkShader>> owned(children, children + childCount);
    return effect->makeShader(std::move(uniforms), owned.data(), childCount, localMatrix, isOpaque);
}
