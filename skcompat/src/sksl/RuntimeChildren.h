#pragma once

#include "include/effects/SkRuntimeEffect.h"
#include "src/core/SkBlenderBase.h"
#include "src/shaders/SkShaderBase.h"
#include "src/sksl/Evaluator.h"

#include <memory>
#include <vector>

namespace skc {

// The children of one running program, for one thread: child shaders sampled at the program's
// points, colour filters and blenders applied to its colours. A null child is transparent (a
// shader), passes colours through (a colour filter) or blends source-over (a blender).
class RuntimeChildren final : public sksl::ChildSampler {
public:
    // rec.ctm maps the program's coordinate space to the device.
    RuntimeChildren(const std::vector<SkRuntimeEffect::ChildPtr>& children, const ShaderContextRec& rec);
    ~RuntimeChildren() override;

    void shade(int child, const float* xs, const float* ys, float* rgba) override;
    void filter(int child, float* rgba) override;
    void blend(int child, const float* src, const float* dst, float* rgba) override;

private:
    struct Entry;
    std::vector<Entry> fEntries;
    ColorSpan fSpan;
    ColorSpan fSource;
};

} // namespace skc
