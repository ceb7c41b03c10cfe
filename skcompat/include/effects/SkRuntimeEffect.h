#pragma once

#include "include/core/SkBlender.h"
#include "include/core/SkColorFilter.h"
#include "include/core/SkData.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkShader.h"
#include "include/core/SkSpan.h"
#include "include/core/SkString.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace skc {
class CompiledEffect;
struct RuntimeEffectAccess;
} // namespace skc

// A program in SkSL compiled into a shader, colour filter or blender factory. Programs are compiled
// once per kind and text and shared; effects are immutable and safe to use from several threads.
class SK_API SkRuntimeEffect : public SkRefCnt {
public:
    // A uniform of the program, in declaration order; offsets are bytes into the uniform block,
    // packed without padding.
    struct Uniform {
        enum class Type {
            kFloat,
            kFloat2,
            kFloat3,
            kFloat4,
            kFloat2x2,
            kFloat3x3,
            kFloat4x4,
            kInt,
            kInt2,
            kInt3,
            kInt4,
        };

        enum Flags {
            kArray_Flag = 0x1,
            kColor_Flag = 0x2,
            kVertex_Flag = 0x4,
            kFragment_Flag = 0x8,
            kHalfPrecision_Flag = 0x10,
        };

        std::string_view name;
        size_t offset;
        Type type;
        int count;
        uint32_t flags;

        bool isArray() const { return (flags & kArray_Flag) != 0; }
        bool isColor() const { return (flags & kColor_Flag) != 0; }
        size_t sizeInBytes() const;
    };

    struct Child {
        enum class Type {
            kShader,
            kColorFilter,
            kBlender,
        };

        std::string_view name;
        Type type;
        int index;
    };

    // Compile-time switches; the defaults are what every caller uses.
    class Options {
    public:
        bool forceUnoptimized = false;
    };

    // The effect, or null with the compiler's error text.
    struct Result {
        sk_sp<SkRuntimeEffect> effect;
        SkString errorText;
    };

    // A child of any kind, for the makers that take mixed children; null children are allowed.
    class ChildPtr {
    public:
        ChildPtr() = default;
        ChildPtr(sk_sp<SkShader> s);
        ChildPtr(sk_sp<SkColorFilter> cf);
        ChildPtr(sk_sp<SkBlender> b);
        ChildPtr(const ChildPtr&);
        ChildPtr& operator=(const ChildPtr&);
        ~ChildPtr();

        SkShader* shader() const { return fShader.get(); }
        SkColorFilter* colorFilter() const { return fColorFilter.get(); }
        SkBlender* blender() const { return fBlender.get(); }
        bool isNull() const { return !fShader && !fColorFilter && !fBlender; }

    private:
        sk_sp<SkShader> fShader;
        sk_sp<SkColorFilter> fColorFilter;
        sk_sp<SkBlender> fBlender;
    };

    // half4 main(float2 coords)
    static Result MakeForShader(SkString sksl, const Options& options);
    static Result MakeForShader(SkString sksl) { return MakeForShader(std::move(sksl), Options{}); }
    // half4 main(half4 color)
    static Result MakeForColorFilter(SkString sksl, const Options& options);
    static Result MakeForColorFilter(SkString sksl) { return MakeForColorFilter(std::move(sksl), Options{}); }
    // half4 main(half4 src, half4 dst)
    static Result MakeForBlender(SkString sksl, const Options& options);
    static Result MakeForBlender(SkString sksl) { return MakeForBlender(std::move(sksl), Options{}); }

    ~SkRuntimeEffect() override;

    // Null when the uniform block's size is not uniformSize() (a null block counts as empty) or the
    // children do not match the program's in number and kind.
    sk_sp<SkShader> makeShader(sk_sp<const SkData> uniforms, sk_sp<SkShader> children[], size_t childCount,
                               const SkMatrix* localMatrix, bool isOpaque) const;
    sk_sp<SkShader> makeShader(sk_sp<const SkData> uniforms, SkSpan<const ChildPtr> children,
                               const SkMatrix* localMatrix = nullptr) const;
    sk_sp<SkColorFilter> makeColorFilter(sk_sp<const SkData> uniforms) const;
    sk_sp<SkColorFilter> makeColorFilter(sk_sp<const SkData> uniforms, sk_sp<SkColorFilter> children[],
                                         size_t childCount) const;
    sk_sp<SkColorFilter> makeColorFilter(sk_sp<const SkData> uniforms, SkSpan<const ChildPtr> children) const;
    sk_sp<SkBlender> makeBlender(sk_sp<const SkData> uniforms, SkSpan<const ChildPtr> children = {}) const;

    const std::string& source() const;
    // Bytes of the uniform block.
    size_t uniformSize() const;
    SkSpan<const Uniform> uniforms() const;
    SkSpan<const Child> children() const;
    // The uniform or child of that exact name, or null.
    const Uniform* findUniform(std::string_view name) const;
    const Child* findChild(std::string_view name) const;

private:
    friend struct skc::RuntimeEffectAccess;

    explicit SkRuntimeEffect(std::shared_ptr<const skc::CompiledEffect> compiled);
    static Result Make(int kind, SkString sksl);
    bool validChildren(SkSpan<const ChildPtr> children) const;

    std::shared_ptr<const skc::CompiledEffect> fCompiled;
};
