#include "include/private/base/SkDebug.h"
#include "include/private/base/SkAssert.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

void SkDebugf(const char format[], ...) {
    va_list args;
    va_start(args, format);
    vfprintf(stderr, format, args);
    va_end(args);
}

void sk_abort_no_print() {
    std::abort();
}

void SkAbort(const char* file, int line, const char* message) {
    fprintf(stderr, "%s:%d: fatal error: \"%s\"\n", file, line, message);
    std::abort();
}
