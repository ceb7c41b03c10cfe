#include "src/sksl/Evaluator.h"

#include "src/sksl/EvaluatorKernel.h"

#include <cstring>

namespace skc::sksl {

namespace {

// One slot: kLanes floats, aligned for the widest vectors the kernels use.
struct alignas(64) SlotBlock {
    float lanes[kLanes];
};

#if defined(__GNUC__) && defined(__x86_64__)
const bool kHasAvx2 = __builtin_cpu_supports("avx2");
#endif

} // namespace

struct Evaluator::Frame {
    explicit Frame(int slotCount, int counterCount)
        : slots(new SlotBlock[std::max(slotCount, 1)]()), counters(std::max(counterCount, 1)) {}
    std::unique_ptr<SlotBlock[]> slots;
    std::vector<int32_t> counters;
};

Evaluator::Evaluator(const ByteCode& code, const void* uniforms, ChildSampler* children)
    : fCode(code), fChildren(children), fFrame(std::make_unique<Frame>(code.slotCount, code.counterCount)) {
    // Uniforms and constants fill every lane of their slots, bit for bit.
    auto broadcast = [this](int slot, uint32_t bits) {
        float* lanes = this->slot(slot);
        for (int k = 0; k < kLanes; ++k) {
            std::memcpy(lanes + k, &bits, sizeof(bits));
        }
    };
    if (code.uniformSlotCount > 0) {
        std::vector<uint32_t> values(code.uniformSlotCount);
        std::memcpy(values.data(), uniforms, values.size() * sizeof(uint32_t));
        for (int i = 0; i < code.uniformSlotCount; ++i) {
            broadcast(code.uniformSlot + i, values[i]);
        }
    }
    for (size_t i = 0; i < code.constants.size(); ++i) {
        broadcast(code.constantSlot + static_cast<int>(i), code.constants[i]);
    }
}

Evaluator::~Evaluator() = default;

float* Evaluator::slot(int i) {
    return fFrame->slots[i].lanes;
}

void Evaluator::run() {
    float* slots = fFrame->slots[0].lanes;
#if defined(__GNUC__) && defined(__x86_64__)
    if (kHasAvx2) {
        runAvx2(fCode, slots, fFrame->counters.data(), fChildren);
        return;
    }
#endif
    Kernel<vmath::F4>::run(fCode, slots, fFrame->counters.data(), fChildren);
}

} // namespace skc::sksl
