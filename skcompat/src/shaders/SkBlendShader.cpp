#include "src/pipeline/Blend.h"
#include "src/shaders/SkShaderBase.h"
#include "src/shaders/SpanFill.h"

namespace {

class BlendContext final : public skc::ShaderContext {
public:
    BlendContext(SkBlendMode mode, std::unique_ptr<skc::ShaderContext> dst,
                 std::unique_ptr<skc::ShaderContext> src, float paintAlpha)
        : fMode(mode), fDst(std::move(dst)), fSrc(std::move(src)), fPaintAlpha(paintAlpha) {}

    void shadeSpan(int x, int y, int count, skc::ColorSpan& out) override {
        fDst->shadeSpan(x, y, count, out);
        fSrc->shadeSpan(x, y, count, fSrcSpan);
        skc::blendSpan(fMode, fSrcSpan, out, count);
        if (fPaintAlpha != 1.0f) {
            skc::scaleSpan(out, count, fPaintAlpha);
        }
    }

private:
    SkBlendMode fMode;
    std::unique_ptr<skc::ShaderContext> fDst;
    std::unique_ptr<skc::ShaderContext> fSrc;
    float fPaintAlpha;
    skc::ColorSpan fSrcSpan;
};

class BlendPointContext final : public skc::PointShaderContext {
public:
    BlendPointContext(SkBlendMode mode, std::unique_ptr<skc::PointShaderContext> dst,
                      std::unique_ptr<skc::PointShaderContext> src)
        : fMode(mode), fDst(std::move(dst)), fSrc(std::move(src)) {}

    void shadePoints(const float* xs, const float* ys, int count, skc::ColorSpan& out) override {
        fDst->shadePoints(xs, ys, count, out);
        fSrc->shadePoints(xs, ys, count, fSrcSpan);
        skc::blendSpan(fMode, fSrcSpan, out, count);
    }

private:
    SkBlendMode fMode;
    std::unique_ptr<skc::PointShaderContext> fDst;
    std::unique_ptr<skc::PointShaderContext> fSrc;
    skc::ColorSpan fSrcSpan;
};

class SkBlendShader final : public SkShaderBase {
public:
    SkBlendShader(SkBlendMode mode, sk_sp<SkShader> dst, sk_sp<SkShader> src)
        : fMode(mode), fDst(std::move(dst)), fSrc(std::move(src)) {}

    std::unique_ptr<skc::ShaderContext> makeContext(const skc::ShaderContextRec& rec) const override {
        // The children colour at full strength; the paint alpha applies to the blended result.
        skc::ShaderContextRec childRec = rec;
        childRec.paintAlpha = 1;
        auto dst = asShaderBase(fDst.get())->makeContext(childRec);
        auto src = asShaderBase(fSrc.get())->makeContext(childRec);
        if (!dst || !src) {
            return nullptr;
        }
        return std::make_unique<BlendContext>(fMode, std::move(dst), std::move(src), rec.paintAlpha);
    }

    std::unique_ptr<skc::PointShaderContext>
    makePointContext(const skc::ShaderContextRec& rec) const override {
        auto dst = asShaderBase(fDst.get())->makePointContext(rec);
        auto src = asShaderBase(fSrc.get())->makePointContext(rec);
        if (!dst || !src) {
            return nullptr;
        }
        return std::make_unique<BlendPointContext>(fMode, std::move(dst), std::move(src));
    }

    int pixelCost() const override {
        return asShaderBase(fDst.get())->pixelCost() + asShaderBase(fSrc.get())->pixelCost();
    }

    const char* getTypeName() const override { return "SkBlendShader"; }

private:
    SkBlendMode fMode;
    sk_sp<SkShader> fDst;
    sk_sp<SkShader> fSrc;
};

} // namespace

sk_sp<SkShader> SkShaders::Blend(SkBlendMode mode, sk_sp<SkShader> dst, sk_sp<SkShader> src) {
    // Scene data may carry any number as a mode.
    if (!dst || !src || static_cast<unsigned>(mode) >= kSkBlendModeCount) {
        return nullptr;
    }
    switch (mode) {
    case SkBlendMode::kClear:
        return SkShaders::Color(SK_ColorTRANSPARENT);
    case SkBlendMode::kDst:
        return dst;
    case SkBlendMode::kSrc:
        return src;
    default:
        break;
    }
    return sk_make_sp<SkBlendShader>(mode, std::move(dst), std::move(src));
}
