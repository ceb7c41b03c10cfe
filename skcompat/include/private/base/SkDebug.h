#pragma once

#include "include/private/base/SkAPI.h"

// Prints to stderr, printf-style. Used for skia's diagnostic dumps.
SK_API void SkDebugf(const char format[], ...) __attribute__((format(printf, 1, 2)));
