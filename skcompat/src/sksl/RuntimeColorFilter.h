#pragma once

#include "include/effects/SkRuntimeEffect.h"
#include "src/filters/SkColorFilterBase.h"

#include <memory>
#include <mutex>
#include <vector>

// A runtime effect program as a colour filter: main(color) for every colour. Filtering may run on
// several threads at once; each borrows an evaluator of its own from the filter's idle ones.
class SkRuntimeColorFilter final : public SkColorFilterBase {
public:
    SkRuntimeColorFilter(sk_sp<SkRuntimeEffect> effect, sk_sp<const SkData> uniforms,
                         std::vector<SkRuntimeEffect::ChildPtr> children);
    ~SkRuntimeColorFilter() override;

    void filterSpan(skc::ColorSpan& span, int count) const override;
    const char* getTypeName() const override { return "SkRuntimeColorFilter"; }

private:
    struct Worker;

    sk_sp<SkRuntimeEffect> fEffect;
    sk_sp<const SkData> fUniforms;
    std::vector<SkRuntimeEffect::ChildPtr> fChildren;
    mutable std::mutex fMutex;
    mutable std::vector<std::unique_ptr<Worker>> fIdle;
};
