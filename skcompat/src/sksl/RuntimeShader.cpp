#include "src/sksl/RuntimeShader.h"

#include "src/shaders/DeviceToLocal.h"
#include "src/shaders/SpanFill.h"
#include "src/sksl/CompiledEffect.h"
#include "src/sksl/ProgramRunner.h"
#include "src/sksl/RuntimeChildren.h"
#include "src/sksl/RuntimeEffectAccess.h"

namespace {

class RuntimeShaderContext final : public skc::ShaderContext, public skc::PointShaderContext {
public:
    RuntimeShaderContext(const skc::CompiledEffect& effect, const SkData* uniforms,
                         const std::vector<SkRuntimeEffect::ChildPtr>& children,
                         const skc::ShaderContextRec& childRec, const skc::DeviceToLocal& mapping,
                         float paintAlpha)
        : fChildren(children, childRec), fRunner(effect, uniforms, &fChildren), fMapping(mapping),
          fPaintAlpha(paintAlpha) {}

    void shadeSpan(int x, int y, int count, skc::ColorSpan& out) override {
        fMapping.mapRow(x, y, count, fXs, fYs);
        fRunner.runShader(fXs, fYs, count, out);
        if (fPaintAlpha != 1.0f) {
            skc::scaleSpan(out, count, fPaintAlpha);
        }
    }

    void shadePoints(const float* xs, const float* ys, int count, skc::ColorSpan& out) override {
        fMapping.mapPoints(xs, ys, count, fXs, fYs);
        fRunner.runShader(fXs, fYs, count, out);
    }

private:
    skc::RuntimeChildren fChildren;
    skc::ProgramRunner fRunner;
    skc::DeviceToLocal fMapping;
    float fPaintAlpha;
    float fXs[skc::kMaxSpan];
    float fYs[skc::kMaxSpan];
};

} // namespace

SkRuntimeShader::SkRuntimeShader(sk_sp<SkRuntimeEffect> effect, sk_sp<const SkData> uniforms,
                                 std::vector<SkRuntimeEffect::ChildPtr> children, const SkMatrix& localMatrix,
                                 bool isOpaque)
    : fEffect(std::move(effect)), fUniforms(std::move(uniforms)), fChildren(std::move(children)),
      fLocalMatrix(localMatrix), fIsOpaque(isOpaque) {}

std::unique_ptr<skc::ShaderContext> SkRuntimeShader::makeContext(const skc::ShaderContextRec& rec) const {
    SkMatrix localToDevice = SkMatrix::Concat(rec.ctm, fLocalMatrix);
    skc::DeviceToLocal mapping;
    if (!mapping.set(localToDevice)) {
        return nullptr;
    }
    skc::ShaderContextRec childRec = rec;
    childRec.ctm = localToDevice;
    return std::make_unique<RuntimeShaderContext>(skc::RuntimeEffectAccess::Compiled(*fEffect),
                                                  fUniforms.get(), fChildren, childRec, mapping,
                                                  rec.paintAlpha);
}

std::unique_ptr<skc::PointShaderContext>
SkRuntimeShader::makePointContext(const skc::ShaderContextRec& rec) const {
    skc::DeviceToLocal mapping;
    if (!mapping.set(fLocalMatrix)) {
        return nullptr;
    }
    skc::ShaderContextRec childRec = rec;
    childRec.ctm = SkMatrix::Concat(rec.ctm, fLocalMatrix);
    return std::make_unique<RuntimeShaderContext>(skc::RuntimeEffectAccess::Compiled(*fEffect),
                                                  fUniforms.get(), fChildren, childRec, mapping, 1);
}

int SkRuntimeShader::pixelCost() const {
    int cost = skc::RuntimeEffectAccess::Compiled(*fEffect).cost();
    for (const SkRuntimeEffect::ChildPtr& child : fChildren) {
        if (SkShader* s = child.shader()) {
            cost += asShaderBase(s)->pixelCost();
        }
    }
    return cost;
}
