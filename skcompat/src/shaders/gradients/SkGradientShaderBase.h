#pragma once

#include "include/core/SkMatrix.h"
#include "include/core/SkTileMode.h"
#include "src/shaders/SkShaderBase.h"
#include "src/shaders/gradients/GradientColors.h"

#include <memory>

namespace skc {
class GradientRamp;
}

// Shared part of the gradient shaders: stops, tile mode, flags and matrices. Each kind maps points of
// its unit space (reached through the gradient matrix) to the parameter t.
class SkGradientShaderBase : public SkShaderBase {
public:
    // Geometry below this size counts as degenerate.
    static constexpr float kDegenerateThreshold = 1.0f / (1 << 15);

    struct Descriptor {
        const SkColor4f* colors;
        const SkScalar* pos;
        int count;
        SkTileMode mode;
        uint32_t flags;
        const SkMatrix* localMatrix;
    };

    SkGradientShaderBase(const Descriptor& desc, const SkMatrix& gradientMatrix);
    ~SkGradientShaderBase() override;

    std::unique_ptr<skc::ShaderContext> makeContext(const skc::ShaderContextRec& rec) const override;
    std::unique_ptr<skc::PointShaderContext>
    makePointContext(const skc::ShaderContextRec& rec) const override;
    bool isOpaque() const override;

    // t for count points of unit space; a kind where t may be undefined marks valid[] and returns true.
    virtual bool computeT(const float* xs, const float* ys, int count, float* t, bool* valid) const = 0;

protected:
    SkTileMode tileMode() const { return fMode; }
    // Fills what every kind shares; each kind adds its geometry.
    void describe(skc::GradientInfo* info) const;

private:
    skc::GradientColors fColors;
    SkTileMode fMode;
    uint32_t fFlags;
    SkMatrix fLocalMatrix;
    SkMatrix fGradientMatrix;
    std::unique_ptr<skc::GradientRamp> fRamp;
};
