#pragma once

#include "include/core/SkFontTypes.h"
#include "include/core/SkScalar.h"

#include <cstddef>

class SkFont;
class SkPath;

class SK_API SkTextUtils {
public:
    // The outlines of the text's glyphs laid along the baseline from (x, y) with the font's
    // advances: no shaping, no kerning.
    static void GetPath(const void* text, size_t length, SkTextEncoding encoding, SkScalar x, SkScalar y,
                        const SkFont& font, SkPath* path);
};
