#include "src/sksl/ProgramRunner.h"

#include <algorithm>
#include <cstring>

namespace skc {

namespace {

constexpr int kLanes = sksl::kLanes;

} // namespace

ProgramRunner::ProgramRunner(const CompiledEffect& effect, const SkData* uniforms,
                             sksl::ChildSampler* children)
    : fCode(effect.code()), fEvaluator(effect.code(), uniforms ? uniforms->data() : nullptr, children) {}

// Lanes past the end repeat the last value, so they stay in range for children and math.
void ProgramRunner::load(const float* from, int count, int slot, int start) {
    float* lanes = fEvaluator.slot(slot);
    int n = std::min(kLanes, count - start);
    std::memcpy(lanes, from + start, sizeof(float) * n);
    std::fill(lanes + n, lanes + kLanes, from[start + n - 1]);
}

void ProgramRunner::store(float* to, int count, int slot, int start) {
    int n = std::min(kLanes, count - start);
    std::memcpy(to + start, fEvaluator.slot(slot), sizeof(float) * n);
}

void ProgramRunner::runShader(const float* xs, const float* ys, int count, ColorSpan& out) {
    const int in = fCode.inputSlot;
    const int result = fCode.outputSlot;
    for (int start = 0; start < count; start += kLanes) {
        this->load(xs, count, in, start);
        this->load(ys, count, in + 1, start);
        fEvaluator.run();
        this->store(out.r, count, result, start);
        this->store(out.g, count, result + 1, start);
        this->store(out.b, count, result + 2, start);
        this->store(out.a, count, result + 3, start);
    }
}

void ProgramRunner::runColorFilter(ColorSpan& colors, int count) {
    const int in = fCode.inputSlot;
    const int result = fCode.outputSlot;
    for (int start = 0; start < count; start += kLanes) {
        this->load(colors.r, count, in, start);
        this->load(colors.g, count, in + 1, start);
        this->load(colors.b, count, in + 2, start);
        this->load(colors.a, count, in + 3, start);
        fEvaluator.run();
        this->store(colors.r, count, result, start);
        this->store(colors.g, count, result + 1, start);
        this->store(colors.b, count, result + 2, start);
        this->store(colors.a, count, result + 3, start);
    }
}

void ProgramRunner::runBlender(const ColorSpan& src, ColorSpan& dst, int count) {
    const int in = fCode.inputSlot;
    const int result = fCode.outputSlot;
    const float* planes[8] = {src.r, src.g, src.b, src.a, dst.r, dst.g, dst.b, dst.a};
    for (int start = 0; start < count; start += kLanes) {
        for (int p = 0; p < 8; ++p) {
            this->load(planes[p], count, in + p, start);
        }
        fEvaluator.run();
        this->store(dst.r, count, result, start);
        this->store(dst.g, count, result + 1, start);
        this->store(dst.b, count, result + 2, start);
        this->store(dst.a, count, result + 3, start);
    }
}

} // namespace skc
