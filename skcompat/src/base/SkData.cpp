#include "include/core/SkData.h"

#include "include/core/SkStream.h"
#include "include/private/base/SkMalloc.h"

#include <cstring>

#include <sys/stat.h>

namespace {

void freeReleaseProc(const void* ptr, void*) {
    sk_free(const_cast<void*>(ptr));
}

void dataUnrefReleaseProc(const void*, void* context) {
    static_cast<SkData*>(context)->unref();
}

} // namespace

SkData::SkData(const void* ptr, size_t size, ReleaseProc proc, void* context)
    : fReleaseProc(proc), fReleaseProcContext(context), fPtr(size ? ptr : nullptr), fSize(size) {}

SkData::~SkData() {
    if (fReleaseProc) {
        fReleaseProc(fPtr, fReleaseProcContext);
    }
}

bool SkData::equals(const SkData* other) const {
    if (this == other) {
        return true;
    }
    if (nullptr == other) {
        return false;
    }
    return fSize == other->fSize && (fSize == 0 || memcmp(fPtr, other->fPtr, fSize) == 0);
}

size_t SkData::copyRange(size_t offset, size_t length, void* buffer) const {
    size_t available = fSize;
    if (offset >= available || 0 == length) {
        return 0;
    }
    available -= offset;
    if (length > available) {
        length = available;
    }
    if (buffer) {
        memcpy(buffer, this->bytes() + offset, length);
    }
    return length;
}

sk_sp<SkData> SkData::MakeEmpty() {
    // One shared empty instance, never released.
    static SkData* empty = new SkData(nullptr, 0, nullptr, nullptr);
    return sk_ref_sp(empty);
}

sk_sp<SkData> SkData::MakeUninitialized(size_t length) {
    if (0 == length) {
        return MakeEmpty();
    }
    // Zeroed all the same: callers fill runtime-effect uniform blocks only in part, and a
    // program must not read whatever the memory held before.
    return sk_sp<SkData>(new SkData(sk_calloc_throw(length), length, freeReleaseProc, nullptr));
}

sk_sp<SkData> SkData::MakeZeroInitialized(size_t length) {
    if (0 == length) {
        return MakeEmpty();
    }
    return sk_sp<SkData>(new SkData(sk_calloc_throw(length), length, freeReleaseProc, nullptr));
}

sk_sp<SkData> SkData::MakeWithCopy(const void* src, size_t length) {
    sk_sp<SkData> data = MakeUninitialized(length);
    if (length) {
        memcpy(data->writable_data(), src, length);
    }
    return data;
}

sk_sp<SkData> SkData::MakeWithCString(const char cstr[]) {
    if (cstr == nullptr) {
        cstr = "";
    }
    return MakeWithCopy(cstr, strlen(cstr) + 1);
}

sk_sp<SkData> SkData::MakeWithProc(const void* ptr, size_t length, ReleaseProc proc, void* ctx) {
    return sk_sp<SkData>(new SkData(ptr, length, proc, ctx));
}

sk_sp<SkData> SkData::MakeFromMalloc(const void* data, size_t length) {
    return sk_sp<SkData>(new SkData(data, length, freeReleaseProc, nullptr));
}

sk_sp<SkData> SkData::MakeFromFILE(FILE* f) {
    // Only regular files have a size to read (skia maps the file, which fails for the rest): the end
    // offset of a directory, for one, is no size at all.
    struct stat info;
    if (!f || fstat(fileno(f), &info) != 0 || !S_ISREG(info.st_mode) || fseek(f, 0, SEEK_END) != 0) {
        return nullptr;
    }
    const long end = ftell(f);
    if (end < 0 || fseek(f, 0, SEEK_SET) != 0) {
        return nullptr;
    }
    const size_t size = static_cast<size_t>(end);
    sk_sp<SkData> data = MakeUninitialized(size);
    if (size && fread(data->writable_data(), 1, size, f) != size) {
        return nullptr;
    }
    return data;
}

sk_sp<SkData> SkData::MakeFromFileName(const char path[]) {
    if (!path) {
        return nullptr;
    }
    FILE* f = fopen(path, "rb");
    if (!f) {
        return nullptr;
    }
    sk_sp<SkData> data = MakeFromFILE(f);
    fclose(f);
    return data;
}

sk_sp<SkData> SkData::MakeFromStream(SkStream* stream, size_t size) {
    sk_sp<SkData> data = MakeUninitialized(size);
    if (size && stream->read(data->writable_data(), size) != size) {
        return nullptr;
    }
    return data;
}

sk_sp<SkData> SkData::MakeSubset(const SkData* src, size_t offset, size_t length) {
    size_t available = src->size();
    if (offset >= available || 0 == length) {
        return MakeEmpty();
    }
    available -= offset;
    if (length > available) {
        length = available;
    }
    src->ref();
    return MakeWithProc(src->bytes() + offset, length, dataUnrefReleaseProc, const_cast<SkData*>(src));
}
