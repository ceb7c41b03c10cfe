#include "src/sksl/RuntimeBlender.h"

#include "src/sksl/ProgramRunner.h"
#include "src/sksl/RuntimeChildren.h"
#include "src/sksl/RuntimeEffectAccess.h"

namespace {

class RuntimeBlenderContext final : public skc::BlenderContext {
public:
    RuntimeBlenderContext(const skc::CompiledEffect& effect, const SkData* uniforms,
                          const std::vector<SkRuntimeEffect::ChildPtr>& children)
        : fChildren(children, {}), fRunner(effect, uniforms, &fChildren) {}

    void blendSpan(const skc::ColorSpan& src, skc::ColorSpan& dst, int count) override {
        fRunner.runBlender(src, dst, count);
    }

private:
    skc::RuntimeChildren fChildren;
    skc::ProgramRunner fRunner;
};

} // namespace

SkRuntimeBlender::SkRuntimeBlender(sk_sp<SkRuntimeEffect> effect, sk_sp<const SkData> uniforms,
                                   std::vector<SkRuntimeEffect::ChildPtr> children)
    : fEffect(std::move(effect)), fUniforms(std::move(uniforms)), fChildren(std::move(children)) {}

std::unique_ptr<skc::BlenderContext> SkRuntimeBlender::makeContext() const {
    return std::make_unique<RuntimeBlenderContext>(skc::RuntimeEffectAccess::Compiled(*fEffect),
                                                   fUniforms.get(), fChildren);
}
