#pragma once

#include "include/private/base/SkAPI.h"

// Aborts with a message; used by the release-mode checks below.
[[noreturn]] SK_API void sk_abort_no_print();
[[noreturn]] SK_API void SkAbort(const char* file, int line, const char* message);

#define SK_ABORT(message) SkAbort(__FILE__, __LINE__, message)

// Always-on check: skia uses it where continuing would corrupt memory.
#define SkASSERT_RELEASE(cond)                                                                               \
    static_cast<void>((cond) ? (void)0 : SkAbort(__FILE__, __LINE__, "assert(" #cond ")"))

#ifdef NDEBUG
#define SkASSERT(cond) static_cast<void>(0)
#define SkASSERTF(cond, fmt, ...) static_cast<void>(0)
#define SkDEBUGFAIL(message)
#else
#define SkASSERT(cond) SkASSERT_RELEASE(cond)
#define SkASSERTF(cond, fmt, ...) SkASSERT_RELEASE(cond)
#define SkDEBUGFAIL(message) SK_ABORT(message)
#endif
