#pragma once

#include "include/core/SkTypes.h"

// An OpenType tag: four ASCII bytes, the first in the high byte.
typedef uint32_t SkFourByteTag;

enum class SkTextEncoding {
    kUTF8,
    kUTF16,
    kUTF32,
    kGlyphID,
};

enum class SkFontHinting {
    kNone,
    kSlight,
    kNormal,
    kFull,
};
