#include "core/geometry/TriangulatedPathData.h"

#include <algorithm>

bool TriangulatedPathData::operator==(const TriangulatedPathData& other) const {
    return std::equal(
        triangles.begin(), triangles.end(), other.triangles.begin(), other.triangles.end(),
        [](const Triangle& l, const Triangle& r) { return l.a == r.a && l.b == r.b && l.c == r.c; });
}
