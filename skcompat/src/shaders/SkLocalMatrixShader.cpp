#include "include/core/SkMatrix.h"
#include "src/shaders/SkShaderBase.h"

namespace {

// Another shader drawn through an extra local matrix.
class SkLocalMatrixShader final : public SkShaderBase {
public:
    SkLocalMatrixShader(sk_sp<SkShader> inner, const SkMatrix& localMatrix)
        : fInner(std::move(inner)), fLocalMatrix(localMatrix) {}

    std::unique_ptr<skc::ShaderContext> makeContext(const skc::ShaderContextRec& rec) const override {
        skc::ShaderContextRec innerRec = rec;
        innerRec.ctm = SkMatrix::Concat(rec.ctm, fLocalMatrix);
        return asShaderBase(fInner.get())->makeContext(innerRec);
    }
    bool isOpaque() const override { return asShaderBase(fInner.get())->isOpaque(); }
    bool asGradient(skc::GradientInfo* info) const override {
        if (!asShaderBase(fInner.get())->asGradient(info)) {
            return false;
        }
        info->localMatrix = SkMatrix::Concat(fLocalMatrix, info->localMatrix);
        return true;
    }
    const char* getTypeName() const override { return "SkLocalMatrixShader"; }

private:
    sk_sp<SkShader> fInner;
    SkMatrix fLocalMatrix;
};

} // namespace

sk_sp<SkShader> SkShader::makeWithLocalMatrix(const SkMatrix& localMatrix) const {
    return sk_make_sp<SkLocalMatrixShader>(sk_ref_sp(this), localMatrix);
}
