#include "include/private/base/SkMalloc.h"

#include "include/private/base/SkAssert.h"

#include <cstdlib>

namespace {

size_t checkedProduct(size_t count, size_t elemSize) {
    size_t bytes;
    if (__builtin_mul_overflow(count, elemSize, &bytes)) {
        sk_out_of_memory();
    }
    return bytes;
}

} // namespace

void sk_out_of_memory() {
    SK_ABORT("Out of memory");
}

void* sk_malloc_flags(size_t size, unsigned flags) {
    void* p = (flags & SK_MALLOC_ZERO_INITIALIZE) ? calloc(size, 1) : malloc(size);
    if (!p && size != 0 && (flags & SK_MALLOC_THROW)) {
        sk_out_of_memory();
    }
    return p;
}

void* sk_realloc_throw(void* buffer, size_t size) {
    if (size == 0) {
        sk_free(buffer);
        return nullptr;
    }
    void* p = realloc(buffer, size);
    if (!p) {
        sk_out_of_memory();
    }
    return p;
}

void sk_free(void* p) {
    free(p);
}

void* sk_malloc_throw(size_t count, size_t elemSize) {
    return sk_malloc_throw(checkedProduct(count, elemSize));
}

void* sk_calloc_throw(size_t count, size_t elemSize) {
    return sk_calloc_throw(checkedProduct(count, elemSize));
}

void* sk_realloc_throw(void* buffer, size_t count, size_t elemSize) {
    return sk_realloc_throw(buffer, checkedProduct(count, elemSize));
}

void* sk_malloc_canfail(size_t count, size_t elemSize) {
    size_t bytes;
    if (__builtin_mul_overflow(count, elemSize, &bytes)) {
        return nullptr;
    }
    return sk_malloc_canfail(bytes);
}
