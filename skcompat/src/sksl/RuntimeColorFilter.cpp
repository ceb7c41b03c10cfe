#include "src/sksl/RuntimeColorFilter.h"

#include "src/sksl/ProgramRunner.h"
#include "src/sksl/RuntimeChildren.h"
#include "src/sksl/RuntimeEffectAccess.h"

// Child shaders of a colour filter are sampled at the points its program names, untransformed.
struct SkRuntimeColorFilter::Worker {
    Worker(const skc::CompiledEffect& effect, const SkData* uniforms,
           const std::vector<SkRuntimeEffect::ChildPtr>& children)
        : children(children, {}), runner(effect, uniforms, &this->children) {}

    skc::RuntimeChildren children;
    skc::ProgramRunner runner;
};

SkRuntimeColorFilter::SkRuntimeColorFilter(sk_sp<SkRuntimeEffect> effect, sk_sp<const SkData> uniforms,
                                           std::vector<SkRuntimeEffect::ChildPtr> children)
    : fEffect(std::move(effect)), fUniforms(std::move(uniforms)), fChildren(std::move(children)) {}

SkRuntimeColorFilter::~SkRuntimeColorFilter() = default;

void SkRuntimeColorFilter::filterSpan(skc::ColorSpan& span, int count) const {
    std::unique_ptr<Worker> worker;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        if (!fIdle.empty()) {
            worker = std::move(fIdle.back());
            fIdle.pop_back();
        }
    }
    if (!worker) {
        worker = std::make_unique<Worker>(skc::RuntimeEffectAccess::Compiled(*fEffect), fUniforms.get(),
                                          fChildren);
    }
    worker->runner.runColorFilter(span, count);
    std::lock_guard<std::mutex> lock(fMutex);
    fIdle.push_back(std::move(worker));
}
