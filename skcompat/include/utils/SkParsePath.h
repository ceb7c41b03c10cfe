#pragma once

#include "include/core/SkString.h"
#include "include/core/SkTypes.h"

class SkPath;

// SVG path data: parsing into an SkPath and writing one out.
class SK_API SkParsePath {
public:
    // Parses SVG path data; on failure returns false and leaves result unchanged.
    static bool FromSVGString(const char str[], SkPath* result);

    enum class PathEncoding { Absolute, Relative };
    // Conics are written as quadratics within 1/1024.
    static SkString ToSVGString(const SkPath& path, PathEncoding encoding = PathEncoding::Absolute);
};
