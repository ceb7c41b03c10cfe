#pragma once

#include "include/core/SkData.h"
#include "src/pipeline/ColorSpan.h"
#include "src/sksl/CompiledEffect.h"
#include "src/sksl/Evaluator.h"

namespace skc {

// Runs a compiled effect over spans of up to kMaxSpan pixels, sixteen lanes per step; one per
// thread. Colours are premultiplied; the program's output is taken as it comes, unclamped.
class ProgramRunner {
public:
    ProgramRunner(const CompiledEffect& effect, const SkData* uniforms, sksl::ChildSampler* children);

    // main(coords) at count points.
    void runShader(const float* xs, const float* ys, int count, ColorSpan& out);
    // main(color) on count colours in place.
    void runColorFilter(ColorSpan& colors, int count);
    // dst = main(src, dst).
    void runBlender(const ColorSpan& src, ColorSpan& dst, int count);

private:
    void load(const float* from, int count, int slot, int start);
    void store(float* to, int count, int slot, int start);

    const sksl::ByteCode& fCode;
    sksl::Evaluator fEvaluator;
};

} // namespace skc
