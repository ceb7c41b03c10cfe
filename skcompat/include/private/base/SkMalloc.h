#pragma once

#include "include/private/base/SkAPI.h"

#include <cstddef>

// Allocation helpers. The "throw" variants abort on failure (skia's contract: callers never
// see null); the "canfail" variants return null.
enum {
    SK_MALLOC_ZERO_INITIALIZE = 1 << 0,
    SK_MALLOC_THROW = 1 << 1,
};

SK_API void* sk_malloc_flags(size_t size, unsigned flags);
SK_API void* sk_realloc_throw(void* buffer, size_t size);
SK_API void sk_free(void*);
[[noreturn]] SK_API void sk_out_of_memory();

static inline void* sk_malloc_throw(size_t size) {
    return sk_malloc_flags(size, SK_MALLOC_THROW);
}

static inline void* sk_calloc_throw(size_t size) {
    return sk_malloc_flags(size, SK_MALLOC_THROW | SK_MALLOC_ZERO_INITIALIZE);
}

static inline void* sk_calloc_canfail(size_t size) {
    return sk_malloc_flags(size, SK_MALLOC_ZERO_INITIALIZE);
}

static inline void* sk_malloc_canfail(size_t size) {
    return sk_malloc_flags(size, 0);
}

// Array forms: abort when count * elemSize overflows.
SK_API void* sk_malloc_throw(size_t count, size_t elemSize);
SK_API void* sk_calloc_throw(size_t count, size_t elemSize);
SK_API void* sk_realloc_throw(void* buffer, size_t count, size_t elemSize);
SK_API void* sk_malloc_canfail(size_t count, size_t elemSize);
