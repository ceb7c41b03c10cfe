#include "src/shaders/SkColorShader.h"

#include "src/shaders/SpanFill.h"

#include <algorithm>
#include <cmath>

namespace {

class ColorContext final : public skc::ShaderContext {
public:
    explicit ColorContext(const SkPMColor4f& color) : fColor(color) {}
    void shadeSpan(int, int, int count, skc::ColorSpan& out) override { skc::fillSpan(out, count, fColor); }

private:
    SkPMColor4f fColor;
};

class ColorPointContext final : public skc::PointShaderContext {
public:
    explicit ColorPointContext(const SkPMColor4f& color) : fColor(color) {}
    void shadePoints(const float*, const float*, int count, skc::ColorSpan& out) override {
        skc::fillSpan(out, count, fColor);
    }

private:
    SkPMColor4f fColor;
};

} // namespace

SkColorShader::SkColorShader(const SkColor4f& color)
    : fColor{color.fR, color.fG, color.fB, std::clamp(color.fA, 0.0f, 1.0f)} {}

std::unique_ptr<skc::ShaderContext> SkColorShader::makeContext(const skc::ShaderContextRec& rec) const {
    return std::make_unique<ColorContext>(fColor.premul() * rec.paintAlpha);
}

std::unique_ptr<skc::PointShaderContext> SkColorShader::makePointContext(const skc::ShaderContextRec&) const {
    return std::make_unique<ColorPointContext>(fColor.premul());
}

sk_sp<SkShader> SkShaders::Color(SkColor color) {
    return sk_make_sp<SkColorShader>(SkColor4f::FromColor(color));
}

sk_sp<SkShader> SkShaders::Color(const SkColor4f& color, sk_sp<SkColorSpace>) {
    if (!std::isfinite(color.fR) || !std::isfinite(color.fG) || !std::isfinite(color.fB) ||
        !std::isfinite(color.fA)) {
        return nullptr;
    }
    return sk_make_sp<SkColorShader>(color);
}
