#pragma once

// Hot pixel loops are compiled twice, for the SSE2 baseline and for AVX2, and the loader picks the one
// the processor runs. Compiler vector types in those loops then use the wider registers where present.
#if defined(__GNUC__) && defined(__x86_64__) && !defined(__clang__)
#define SKC_SIMD_CLONES __attribute__((target_clones("avx2", "default")))
#else
#define SKC_SIMD_CLONES
#endif
