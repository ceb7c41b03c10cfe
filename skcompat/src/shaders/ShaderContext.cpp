#include "src/shaders/SkShaderBase.h"

namespace skc {

namespace {

// Blocks are kept by size, in powers of two from kSmallest bytes (contexts hold span-sized buffers, so
// a few kilobytes is common), kKeep of each size.
constexpr size_t kSmallest = 64;
constexpr size_t kClasses = 11;
constexpr int kKeep = 8;

struct ContextCache {
    void* blocks[kClasses][kKeep] = {};
    int counts[kClasses] = {};
    ContextCache() = default;
    ContextCache(const ContextCache&) = delete;
    ContextCache& operator=(const ContextCache&) = delete;
    ~ContextCache() {
        for (size_t c = 0; c < kClasses; ++c) {
            for (int i = 0; i < counts[c]; ++i) {
                ::operator delete(blocks[c][i]);
            }
        }
    }
};

thread_local ContextCache tContextCache;

size_t sizeClass(size_t size) {
    size_t c = 0;
    while (c < kClasses && (kSmallest << c) < size) {
        ++c;
    }
    return c;
}

} // namespace

void* ShaderContext::operator new(size_t size) {
    const size_t c = sizeClass(size);
    if (c >= kClasses) {
        return ::operator new(size);
    }
    ContextCache& cache = tContextCache;
    if (cache.counts[c] > 0) {
        return cache.blocks[c][--cache.counts[c]];
    }
    return ::operator new(kSmallest << c);
}

void ShaderContext::operator delete(void* p, size_t size) {
    const size_t c = sizeClass(size);
    if (c < kClasses) {
        ContextCache& cache = tContextCache;
        if (cache.counts[c] < kKeep) {
            cache.blocks[c][cache.counts[c]++] = p;
            return;
        }
    }
    ::operator delete(p);
}

} // namespace skc
