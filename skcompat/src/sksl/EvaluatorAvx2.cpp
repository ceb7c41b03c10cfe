// The evaluator's kernel over eight-float vectors, for processors with AVX2; Evaluator::run picks it
// where the processor has them. No FMA: products and sums round separately, as the reference's do.
#if defined(__GNUC__) && defined(__x86_64__)

// Library headers come first, compiled for the baseline: only the code below the pragma, all of it
// with internal linkage, uses AVX2.
#include "src/sksl/ByteCode.h"
#include "src/sksl/Evaluator.h"

#include <algorithm>
#include <cstring>
#include <immintrin.h>

#if defined(__clang__)
// Clang takes the target per function rather than from GCC's pragma.
#pragma clang attribute push(__attribute__((target("avx2"))), apply_to = function)
#else
#pragma GCC push_options
#pragma GCC target("avx2")
#endif
// The pragma does not define the target's macros; the vector helpers look for this one instead.
#define SKC_SKSL_AVX2 1
#include "src/sksl/EvaluatorKernel.h"

namespace skc::sksl {

void runAvx2(const ByteCode& code, float* slots, int32_t* counters, ChildSampler* children) {
    Kernel<vmath::F8>::run(code, slots, counters, children);
}

} // namespace skc::sksl
#if defined(__clang__)
#pragma clang attribute pop
#else
#pragma GCC pop_options
#endif
#endif
