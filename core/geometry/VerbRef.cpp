#include "core/geometry/VerbRef.h"

#include "core/geometry/DirectionAngle.h"
#include "core/geometry/VectorMath.h"

#include <cmath>

namespace orrery {

namespace {

// The handle keeps its length and turns to the direction of v.
num2<double> turnedHandle(const num2<double>& anchor, const num2<double>& handle, const num2<double>& v) {
    const double radians = directionDegrees(v) * 0.017453292519943295;
    const double len = orrery::length(minus(handle, anchor));
    return {anchor.x + len * std::cos(radians), anchor.y + len * std::sin(radians)};
}

} // namespace

void BaseVerbRef::alignCornerStart(const orrery::Path&, Bezier&, double, double) const {}

void BaseVerbRef::alignCornerEnd(const orrery::Path&, Bezier&, double, double) const {}

double LineVerbRef::length(const orrery::Path& source) const {
    return orrery::length(minus(source.pointAt(to), source.pointAt(from)));
}

void LineVerbRef::appendPortion(const orrery::Path& source, orrery::Path& target, double, double t1) const {
    target.lineTo(pointAt(source, t1));
}

num2<double> LineVerbRef::pointAt(const orrery::Path& source, double t) const {
    return plus(scaled(source.pointAt(to), t), scaled(source.pointAt(from), 1.0 - t));
}

double BezierVerbRef::length(const orrery::Path& source) const {
    return toBezier(source).length();
}

void BezierVerbRef::appendPortion(const orrery::Path& source, orrery::Path& target, double t0,
                                  double t1) const {
    const Bezier piece = toBezier(source).slice(t0, t1);
    target.cubicTo(piece.p1, piece.p2, piece.p3);
}

num2<double> BezierVerbRef::pointAt(const orrery::Path& source, double t) const {
    return toBezier(source).getPointAtT(t);
}

void BezierVerbRef::alignCornerStart(const orrery::Path& source, Bezier& corner, double t0, double t1) const {
    const Bezier piece = toBezier(source).slice(t0, t1);
    corner.p1 = turnedHandle(corner.p0, corner.p1, minus(piece.p3, piece.p2));
}

void BezierVerbRef::alignCornerEnd(const orrery::Path& source, Bezier& corner, double t0, double t1) const {
    const Bezier piece = toBezier(source).slice(t0, t1);
    corner.p2 = turnedHandle(corner.p3, corner.p2, minus(piece.p0, piece.p1));
}

Bezier QuadVerbRef::toBezier(const orrery::Path& source) const {
    return Bezier::MakeFromQuad(source.pointAt(from), source.pointAt(control), source.pointAt(to));
}

Bezier CubicVerbRef::toBezier(const orrery::Path& source) const {
    return Bezier::Make(source.pointAt(from), source.pointAt(control1), source.pointAt(control2),
                        source.pointAt(to));
}

} // namespace orrery
