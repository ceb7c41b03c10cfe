#pragma once

#include "include/core/SkTypes.h"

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
