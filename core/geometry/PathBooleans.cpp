#include "core/geometry/Path.h"

#include "include/pathops/SkPathOps.h"

namespace orrery {

namespace {

Path combine(const SkPath& a, const SkPath& b, SkPathOp op) {
    SkPath result;
    if (!Op(a, b, op, &result)) {
        return Path();
    }
    return Path(result);
}

} // namespace

Path Path::intersected(const Path& other) const {
    if (empty() || other.empty()) {
        return Path();
    }
    return combine(path, other.path, kIntersect_SkPathOp);
}

Path Path::united(const Path& other) const {
    return combine(path, other.path, kUnion_SkPathOp);
}

Path Path::differenced(const Path& other) const {
    return combine(path, other.path, kDifference_SkPathOp);
}

Path Path::simplified() const {
    SkPath result;
    if (!Simplify(path, &result)) {
        return Path();
    }
    return Path(result);
}

Path Path::asWinding() const {
    SkPath result;
    if (!AsWinding(path, &result)) {
        return Path();
    }
    return Path(result);
}

} // namespace orrery
