#include "core/geometry/PathBevel.h"

#include "core/geometry/PathPoints.h"
#include "core/geometry/VectorMath.h"

#include <algorithm>

namespace {

// Segments shorter than this (squared) carry no direction worth a corner.
constexpr double kMinSquaredLength = 1e-4;

VerbRefList referencesOf(const orrery::Path& source, int firstVerb, int endVerb, int movePoint) {
    VerbRefList list;
    int p = movePoint;
    const auto longEnough = [&source](int a, int b) {
        return orrery::squaredLength(orrery::minus(source.pointAt(a), source.pointAt(b))) >=
               kMinSquaredLength;
    };
    for (int v = firstVerb + 1; v < endVerb; ++v) {
        switch (source.verbAt(v)) {
        case SkPath::kLine_Verb:
            if (longEnough(p, p + 1))
                list.refs.emplace_back(orrery::LineVerbRef(p, p + 1));
            p += 1;
            break;
        case SkPath::kQuad_Verb:
            if (longEnough(p, p + 2))
                list.refs.emplace_back(orrery::QuadVerbRef(p, p + 2, p + 1));
            p += 2;
            break;
        case SkPath::kConic_Verb:
            p += 2;
            break;
        case SkPath::kCubic_Verb:
            if (longEnough(p, p + 3))
                list.refs.emplace_back(orrery::CubicVerbRef(p, p + 3, p + 1, p + 2));
            p += 3;
            break;
        case SkPath::kClose_Verb:
            if (!(source.pointAt(p) == source.pointAt(movePoint)))
                list.refs.emplace_back(orrery::LineVerbRef(p, movePoint));
            list.closed = true;
            break;
        default:
            break;
        }
    }
    return list;
}

} // namespace

namespace orrery {

orrery::Path bevelPath(const orrery::Path& path, BevelMode mode,
                       const std::function<double(int)>& radiusForPoint, bool curveToEndPoints) {
    BevelSettings settings;
    settings.mode = mode;
    settings.radiusForPoint = &radiusForPoint;
    settings.curveToEndPoints = curveToEndPoints;
    orrery::Path target;
    settings.bevelPath(target, path);
    return target;
}

} // namespace orrery

void BevelSettings::bevelPath(orrery::Path& target, const orrery::Path& source) const {
    const int verbs = source.verbCount();
    int i = 0;
    int point = 0;
    while (i < verbs) {
        while (i + 1 < verbs && source.verbAt(i + 1) == SkPath::kMove_Verb) {
            ++i;
            ++point;
        }
        int end = i + 1;
        while (end < verbs && source.verbAt(end) != SkPath::kMove_Verb)
            ++end;
        bevelContour(target, source, referencesOf(source, i, end, point));
        for (int v = i; v < end; ++v)
            point += orrery::pointsAdded(source.verbAt(v));
        i = end;
    }
}

void BevelSettings::bevelContour(orrery::Path& target, const orrery::Path& source,
                                 const VerbRefList& list) const {
    const size_t n = list.refs.size();
    if (n == 0)
        return;
    const auto ref = [&list](size_t k) -> const orrery::BaseVerbRef& {
        return VerbRefList::base(list.refs[k]);
    };
    // Cuts the part [a, 1 - cut] of in, then joins it to out with a corner; returns where out resumes.
    const auto corner = [&](const orrery::BaseVerbRef& in, const orrery::BaseVerbRef& out, double a,
                            bool fullIn, bool fullOut) {
        const auto [uIn, uOut] = cornerCuts(source, in, out, fullIn, fullOut);
        const double f = 1.0 - uIn;
        in.appendPortion(source, target, a, f);
        Bezier curve =
            makeCornerCurve(in.pointAt(source, f), source.pointAt(in.to), out.pointAt(source, uOut));
        in.alignCornerStart(source, curve, a, f);
        out.alignCornerEnd(source, curve, uOut, 1.0);
        emitCorner(target, curve);
        return uOut;
    };

    double a = 0.0;
    if (list.closed) {
        a = cornerCuts(source, ref(n - 1), ref(0), false, false).second;
        target.moveTo(ref(0).pointAt(source, a));
    } else {
        target.moveTo(source.pointAt(ref(0).from));
    }
    const bool fullEnds = curveToEndPoints && !list.closed;
    for (size_t i = 0; i + 1 < n; ++i)
        a = corner(ref(i), ref(i + 1), a, fullEnds && i == 0, fullEnds && i == n - 2);
    if (list.closed) {
        corner(ref(n - 1), ref(0), a, false, false);
        target.close();
    } else {
        ref(n - 1).appendPortion(source, target, a, 1.0);
    }
}

std::pair<double, double> BevelSettings::cornerCuts(const orrery::Path& source, const orrery::BaseVerbRef& in,
                                                    const orrery::BaseVerbRef& out, bool fullIn,
                                                    bool fullOut) const {
    const double c = in.length(source);
    const double d = out.length(source);
    const double limitIn = fullIn ? c : 0.5 * c;
    const double limitOut = fullOut ? d : 0.5 * d;
    const double radius = std::min((*radiusForPoint)(in.to), std::min(limitOut, limitIn));
    return {radius / c, radius / d};
}

void BevelSettings::emitCorner(orrery::Path& target, const Bezier& curve) const {
    if (curve.p0 == curve.p3)
        return;
    if (mode == orrery::BevelMode::Round)
        target.cubicTo(curve.p1, curve.p2, curve.p3);
    else
        target.lineTo(curve.p3);
}

Bezier makeCornerCurve(const num2<double>& a, const num2<double>& corner, const num2<double>& b) {
    return Bezier::Make(
        a, orrery::plus(orrery::scaled(corner, 0.552284749831), orrery::scaled(a, 0.44771525016900005)),
        orrery::plus(orrery::scaled(corner, 0.552284749831), orrery::scaled(b, 0.44771525016900005)), b);
}
