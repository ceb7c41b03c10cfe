#pragma once

#include "include/core/SkRefCnt.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

class SkStream;

// Immutable, ref-counted block of bytes. Storage is owned (copied), borrowed (released by a
// caller-supplied proc) or a window onto another SkData.
class SK_API SkData final : public SkNVRefCnt<SkData> {
public:
    size_t size() const { return fSize; }
    bool isEmpty() const { return 0 == fSize; }
    const void* data() const { return fPtr; }
    const uint8_t* bytes() const { return reinterpret_cast<const uint8_t*>(fPtr); }

    // Only for the sole owner of data it allocated (MakeUninitialized and friends).
    void* writable_data() {
        if (fSize) {
            SkASSERT(this->unique());
        }
        return const_cast<void*>(fPtr);
    }

    // Copies up to length bytes from offset into buffer (if not null); returns the count copied.
    size_t copyRange(size_t offset, size_t length, void* buffer) const;

    bool equals(const SkData* other) const;

    typedef void (*ReleaseProc)(const void* ptr, void* context);

    static sk_sp<SkData> MakeWithCopy(const void* data, size_t length);
    static sk_sp<SkData> MakeUninitialized(size_t length);
    static sk_sp<SkData> MakeZeroInitialized(size_t length);
    // Copies the text including its terminating NUL; null gives a single NUL.
    static sk_sp<SkData> MakeWithCString(const char cstr[]);
    static sk_sp<SkData> MakeWithProc(const void* ptr, size_t length, ReleaseProc proc, void* ctx);
    static sk_sp<SkData> MakeWithoutCopy(const void* data, size_t length) {
        return MakeWithProc(data, length, NoopReleaseProc, nullptr);
    }
    // Takes ownership of memory from sk_malloc; it is released with sk_free.
    static sk_sp<SkData> MakeFromMalloc(const void* data, size_t length);
    // Null when the file cannot be opened or read.
    static sk_sp<SkData> MakeFromFileName(const char path[]);
    static sk_sp<SkData> MakeFromFILE(FILE* f);
    // Reads exactly size bytes; null when the stream has fewer.
    static sk_sp<SkData> MakeFromStream(SkStream*, size_t size);
    // Shares src's storage; an out-of-range or empty window gives the empty data.
    static sk_sp<SkData> MakeSubset(const SkData* src, size_t offset, size_t length);
    static sk_sp<SkData> MakeEmpty();

private:
    friend class SkNVRefCnt<SkData>;

    SkData(const void* ptr, size_t size, ReleaseProc proc, void* context);
    ~SkData();

    static void NoopReleaseProc(const void*, void*) {}

    ReleaseProc fReleaseProc;
    void* fReleaseProcContext;
    const void* fPtr;
    size_t fSize;
};
