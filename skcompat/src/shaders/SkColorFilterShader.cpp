#include "include/core/SkColorFilter.h"
#include "src/filters/SkColorFilterBase.h"
#include "src/shaders/SkShaderBase.h"
#include "src/shaders/SpanFill.h"

namespace {

class ColorFilterContext final : public skc::ShaderContext {
public:
    ColorFilterContext(std::unique_ptr<skc::ShaderContext> inner, const SkColorFilterBase* filter,
                       float paintAlpha)
        : fInner(std::move(inner)), fFilter(filter), fPaintAlpha(paintAlpha) {}

    void shadeSpan(int x, int y, int count, skc::ColorSpan& out) override {
        fInner->shadeSpan(x, y, count, out);
        fFilter->filterSpan(out, count);
        if (fPaintAlpha != 1.0f) {
            skc::scaleSpan(out, count, fPaintAlpha);
        }
    }

private:
    std::unique_ptr<skc::ShaderContext> fInner;
    const SkColorFilterBase* fFilter;
    float fPaintAlpha;
};

class ColorFilterPointContext final : public skc::PointShaderContext {
public:
    ColorFilterPointContext(std::unique_ptr<skc::PointShaderContext> inner, const SkColorFilterBase* filter)
        : fInner(std::move(inner)), fFilter(filter) {}

    void shadePoints(const float* xs, const float* ys, int count, skc::ColorSpan& out) override {
        fInner->shadePoints(xs, ys, count, out);
        fFilter->filterSpan(out, count);
    }

private:
    std::unique_ptr<skc::PointShaderContext> fInner;
    const SkColorFilterBase* fFilter;
};

// The filter sees the shader's own colours; the paint's alpha applies to the filtered result.
class SkColorFilterShader final : public SkShaderBase {
public:
    SkColorFilterShader(sk_sp<SkShader> shader, sk_sp<SkColorFilter> filter)
        : fShader(std::move(shader)), fFilter(std::move(filter)) {}

    std::unique_ptr<skc::ShaderContext> makeContext(const skc::ShaderContextRec& rec) const override {
        skc::ShaderContextRec innerRec = rec;
        innerRec.paintAlpha = 1;
        auto inner = asShaderBase(fShader.get())->makeContext(innerRec);
        if (!inner) {
            return nullptr;
        }
        return std::make_unique<ColorFilterContext>(std::move(inner), asColorFilterBase(fFilter.get()),
                                                    rec.paintAlpha);
    }
    std::unique_ptr<skc::PointShaderContext> makePointContext(const skc::ShaderContextRec& rec) const override {
        auto inner = asShaderBase(fShader.get())->makePointContext(rec);
        if (!inner) {
            // A transparent inner shader still goes through the filter.
            return nullptr;
        }
        return std::make_unique<ColorFilterPointContext>(std::move(inner), asColorFilterBase(fFilter.get()));
    }
    int pixelCost() const override { return asShaderBase(fShader.get())->pixelCost() + 4; }
    bool isOpaque() const override {
        return asShaderBase(fShader.get())->isOpaque() && asColorFilterBase(fFilter.get())->keepsOpaque();
    }
    const char* getTypeName() const override { return "SkColorFilterShader"; }

private:
    sk_sp<SkShader> fShader;
    sk_sp<SkColorFilter> fFilter;
};

} // namespace

sk_sp<SkShader> SkShader::makeWithColorFilter(sk_sp<SkColorFilter> filter) const {
    if (!filter) {
        return sk_ref_sp(this);
    }
    return sk_make_sp<SkColorFilterShader>(sk_ref_sp(this), std::move(filter));
}
