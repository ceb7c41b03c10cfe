#pragma once

#include "include/core/SkColor.h"
#include "src/shaders/SkShaderBase.h"

// One colour everywhere.
class SkColorShader final : public SkShaderBase {
public:
    explicit SkColorShader(const SkColor4f& color);

    std::unique_ptr<skc::ShaderContext> makeContext(const skc::ShaderContextRec& rec) const override;
    std::unique_ptr<skc::PointShaderContext>
    makePointContext(const skc::ShaderContextRec& rec) const override;
    bool isOpaque() const override { return fColor.fA == 1.0f; }
    const char* getTypeName() const override { return "SkColorShader"; }

private:
    SkColor4f fColor;
};
