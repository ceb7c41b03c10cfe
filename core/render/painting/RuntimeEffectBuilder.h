#pragma once

#include "include/core/SkMatrix.h"
#include "include/core/SkRefCnt.h"

#include <cstddef>
#include <string_view>
#include <unordered_set>

class SkData;
class SkRuntimeEffect;
class SkShader;

namespace orrery {

// The SkSL program compiled as a shader; null, after "SkSL Error:\n{}" at error level, when it does not
// compile.
sk_sp<SkRuntimeEffect> makeRuntimeShaderEffect(std::string_view sksl);

} // namespace orrery

// A compiled SkSL shader with its uniform block, as the effects and shader nodes that use SkSL embed it.
// The block moves into every shader made, so every uniform is set again before the next one.
class RuntimeEffectBuilder {
public:
    RuntimeEffectBuilder() = default;
    explicit RuntimeEffectBuilder(std::string_view sksl);
    ~RuntimeEffectBuilder();
    RuntimeEffectBuilder(const RuntimeEffectBuilder&) = delete;
    RuntimeEffectBuilder& operator=(const RuntimeEffectBuilder&) = delete;

    // Compiles new source in place of the program; the block and the bound uniforms stay.
    bool setEffect(std::string_view sksl);
    // An uninitialised block of the program's uniform size when there is a program and no block.
    void ensureUniformData();
    // Null without a program or when the program declares another number of children.
    sk_sp<SkShader> makeShader(const sk_sp<SkShader>* children, size_t childCount,
                               const SkMatrix* localMatrix, bool isOpaque);

    // Offsets of the uniforms written so far.
    std::unordered_set<size_t> boundUniforms{8};
    sk_sp<SkRuntimeEffect> effect;
    sk_sp<SkData> uniforms;
};

namespace orrery {

// Each writes the named uniform as floats; a size that does not fit logs "SkRuntimeEffect variable size
// mismatch ({} vs {}).", and any failure "SkSL Error: Could not bind uniform, '{}'.", both at debug level.
bool setUniform(RuntimeEffectBuilder& builder, const char* name, float value);
bool setUniform(RuntimeEffectBuilder& builder, const char* name, float x, float y);
// A colour's four bytes 0 to 255 as a float4.
bool setUniform(RuntimeEffectBuilder& builder, const char* name, unsigned r, unsigned g, unsigned b,
                unsigned a);
bool setUniform(RuntimeEffectBuilder& builder, const char* name, int value);
// 1.0 or 0.0.
bool setUniform(RuntimeEffectBuilder& builder, const char* name, bool value);

} // namespace orrery
