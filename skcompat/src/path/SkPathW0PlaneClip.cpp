#include "src/path/SkPathW0PlaneClip.h"

#include "src/geometry/SkGeometry.h"
#include "src/geometry/SkW0PlaneClip.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

// The path is rotated so that the plane w = limit becomes the x axis with the kept side below
// (y >= 0); every edge is cut to y >= 0 there, in pieces monotonic in x and y; the pieces are
// strung together with lines and rotated back.

namespace skc {

namespace {

struct HalfPlane {
    SkScalar fA, fB, fC;

    // Normalises (a, b); false when the plane is degenerate.
    bool normalize() {
        double a = fA;
        double b = fB;
        double c = fC;
        const double mag = std::sqrt(a * a + b * b);
        if (!std::isfinite(mag) || mag == 0) {
            fA = fB = 0;
            fC = SK_Scalar1;
            return false;
        }
        const double scale = 1.0 / mag;
        a *= scale;
        b *= scale;
        c *= scale;
        if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
            fA = fB = 0;
            fC = SK_Scalar1;
            return false;
        }
        fA = static_cast<SkScalar>(a);
        fB = static_cast<SkScalar>(b);
        fC = static_cast<SkScalar>(c);
        return true;
    }

    SkScalar eval(SkScalar x, SkScalar y) const { return fA * x + fB * y + fC; }

    enum Result { kAllNegative, kAllPositive, kMixed };
    Result test(const SkRect& bounds) const {
        // The diagonal aligned with the normal crosses the plane when the bounds do.
        const SkScalar minX = fA >= 0 ? bounds.fLeft : bounds.fRight;
        const SkScalar maxX = fA >= 0 ? bounds.fRight : bounds.fLeft;
        const SkScalar minY = fB >= 0 ? bounds.fTop : bounds.fBottom;
        const SkScalar maxY = fB >= 0 ? bounds.fBottom : bounds.fTop;
        const SkScalar test = this->eval(minX, minY);
        const SkScalar sign = test * this->eval(maxX, maxY);
        if (sign > 0) {
            return test < 0 ? kAllNegative : kAllPositive;
        }
        return kMixed;
    }
};

// Strings the clipped pieces of each edge together into the result.
class PieceSink {
public:
    explicit PieceSink(SkPath* result) : fResult(result) {}

    // Pieces of one edge, in the edge's direction.
    void consume(const std::vector<SkPath::Verb>& verbs, const std::vector<SkPoint>& pts, bool newContour) {
        bool addLineTo = false;
        size_t p = 0;
        for (SkPath::Verb verb : verbs) {
            const SkPoint* piece = &pts[p];
            const int count = verb == SkPath::kLine_Verb ? 2 : verb == SkPath::kQuad_Verb ? 3 : 4;
            p += count;
            if (newContour) {
                fResult->moveTo(piece[0]);
                fPrev = piece[0];
                newContour = false;
            }
            if (addLineTo || piece[0] != fPrev) {
                fResult->lineTo(piece[0]);
            }
            fPrev = piece[count - 1];
            switch (verb) {
            case SkPath::kLine_Verb:
                fResult->lineTo(piece[1]);
                break;
            case SkPath::kQuad_Verb:
                fResult->quadTo(piece[1], piece[2]);
                break;
            default:
                fResult->cubicTo(piece[1], piece[2], piece[3]);
                break;
            }
            addLineTo = true;
        }
    }

private:
    SkPath* fResult;
    SkPoint fPrev = {0, 0};
};

// Cuts edges to y >= 0 (the clip's top edge; its other edges lie at the float limits).
class EdgeClipper {
public:
    std::vector<SkPath::Verb> fVerbs;
    std::vector<SkPoint> fPts;

    void reset() {
        fVerbs.clear();
        fPts.clear();
    }

    void clipLine(SkPoint p0, SkPoint p1) {
        this->reset();
        const SkPoint pts[2] = {p0, p1};
        const int index0 = pts[0].fY < pts[1].fY ? 0 : 1;
        const int index1 = 1 - index0;
        if (pts[index1].fY <= kTop) {
            return;
        }
        SkPoint tmp[2] = {pts[0], pts[1]};
        if (pts[index0].fY < kTop) {
            tmp[index0].set(sectWithHorizontal(pts, kTop), kTop);
        }
        this->append(SkPath::kLine_Verb, tmp, 2, false);
    }

    void clipQuad(const SkPoint src[3]) {
        this->reset();
        SkRect bounds;
        bounds.setBounds(src, 3);
        if (bounds.fBottom <= kTop) {
            return;
        }
        SkPoint monoY[5];
        const int countY = SkChopQuadAtYExtrema(src, monoY);
        for (int y = 0; y <= countY; y++) {
            SkPoint monoX[5];
            const int countX = SkChopQuadAtXExtrema(&monoY[y * 2], monoX);
            for (int x = 0; x <= countX; x++) {
                this->clipMonoQuad(&monoX[x * 2]);
            }
        }
    }

    void clipCubic(const SkPoint src[4]) {
        this->reset();
        SkRect bounds;
        bounds.setBounds(src, 4);
        if (bounds.fBottom <= kTop) {
            return;
        }
        // Beyond this the chops are unreliable in floats; the chord is clipped instead.
        const SkScalar limit = 1 << 22;
        if (bounds.fLeft < -limit || bounds.fTop < -limit || bounds.fRight > limit ||
            bounds.fBottom > limit) {
            this->clipLine(src[0], src[3]);
            return;
        }
        SkPoint monoY[10];
        const int countY = SkChopCubicAtYExtrema(src, monoY);
        for (int y = 0; y <= countY; y++) {
            SkPoint monoX[10];
            const int countX = SkChopCubicAtXExtrema(&monoY[y * 3], monoX);
            for (int x = 0; x <= countX; x++) {
                this->clipMonoCubic(&monoX[x * 3]);
            }
        }
    }

private:
    static constexpr SkScalar kTop = 0;

    void append(SkPath::Verb verb, const SkPoint pts[], int count, bool reverse) {
        fVerbs.push_back(verb);
        for (int i = 0; i < count; ++i) {
            fPts.push_back(pts[reverse ? count - 1 - i : i]);
        }
    }

    static SkScalar sectWithHorizontal(const SkPoint src[2], SkScalar y) {
        const SkScalar dy = src[0].fY - src[1].fY;
        if (SkScalarNearlyZero(dy)) {
            return SkScalarAve(src[0].fX, src[1].fX);
        }
        const double x0 = src[0].fX;
        const double y0 = src[0].fY;
        const double x1 = src[1].fX;
        const double y1 = src[1].fY;
        const double result = x0 + (static_cast<double>(y) - y0) * (x1 - x0) / (y1 - y0);
        // Rounding may step outside the segment's x range.
        return static_cast<float>(std::clamp(result, std::min(x0, x1), std::max(x0, x1)));
    }

    // Orders the points by increasing y; true when they were reversed.
    static bool sortIncreasingY(SkPoint dst[], const SkPoint src[], int count) {
        if (src[0].fY > src[count - 1].fY) {
            for (int i = 0; i < count; i++) {
                dst[i] = src[count - i - 1];
            }
            return true;
        }
        std::copy(src, src + count, dst);
        return false;
    }

    void clipMonoQuad(const SkPoint srcPts[3]) {
        SkPoint pts[3];
        bool reverse = sortIncreasingY(pts, srcPts, 3);
        if (pts[2].fY <= kTop) {
            return;
        }
        if (pts[0].fY < kTop) {
            SkScalar roots[2];
            const int count = SkFindUnitQuadRoots(pts[0].fY - pts[1].fY - pts[1].fY + pts[2].fY,
                                                  2 * (pts[1].fY - pts[0].fY), pts[0].fY - kTop, roots);
            if (count) {
                SkPoint tmp[5];
                SkChopQuadAt(pts, tmp, roots[0]);
                // Clean up the chop's rounding.
                tmp[2].fY = kTop;
                tmp[3].fY = std::max(tmp[3].fY, kTop);
                pts[0] = tmp[2];
                pts[1] = tmp[3];
            } else {
                for (SkPoint& p : pts) {
                    p.fY = std::max(p.fY, kTop);
                }
            }
        }
        if (pts[0].fX > pts[2].fX) {
            std::swap(pts[0], pts[2]);
            reverse = !reverse;
        }
        this->append(SkPath::kQuad_Verb, pts, 3, reverse);
    }

    // Chops the y-monotonic cubic where it crosses y, finding t in double precision.
    static void chopMonoCubicAtY(const SkPoint src[4], SkScalar y, SkPoint dst[7]) {
        const double c[4] = {src[0].fY - static_cast<double>(y), src[1].fY - static_cast<double>(y),
                             src[2].fY - static_cast<double>(y), src[3].fY - static_cast<double>(y)};
        auto eval = [&](double t) {
            const double mt = 1 - t;
            return mt * mt * mt * c[0] + 3 * mt * mt * t * c[1] + 3 * mt * t * t * c[2] + t * t * t * c[3];
        };
        double lo = 0;
        double hi = 1;
        const bool rising = c[0] <= c[3];
        for (int i = 0; i < 60; ++i) {
            const double mid = (lo + hi) / 2;
            if ((eval(mid) < 0) == rising) {
                lo = mid;
            } else {
                hi = mid;
            }
        }
        const double t = (lo + hi) / 2;
        // De Casteljau in double, rounded once.
        double px[4], py[4];
        for (int i = 0; i < 4; ++i) {
            px[i] = src[i].fX;
            py[i] = src[i].fY;
        }
        auto lerp = [t](double a, double b) { return a + (b - a) * t; };
        const double abx = lerp(px[0], px[1]), aby = lerp(py[0], py[1]);
        const double bcx = lerp(px[1], px[2]), bcy = lerp(py[1], py[2]);
        const double cdx = lerp(px[2], px[3]), cdy = lerp(py[2], py[3]);
        const double abcx = lerp(abx, bcx), abcy = lerp(aby, bcy);
        const double bcdx = lerp(bcx, cdx), bcdy = lerp(bcy, cdy);
        const double abcdx = lerp(abcx, bcdx), abcdy = lerp(abcy, bcdy);
        auto pt = [](double x, double yy) {
            return SkPoint::Make(static_cast<float>(x), static_cast<float>(yy));
        };
        dst[0] = src[0];
        dst[1] = pt(abx, aby);
        dst[2] = pt(abcx, abcy);
        dst[3] = pt(abcdx, abcdy);
        dst[4] = pt(bcdx, bcdy);
        dst[5] = pt(cdx, cdy);
        dst[6] = src[3];
    }

    void clipMonoCubic(const SkPoint src[4]) {
        SkPoint pts[4];
        bool reverse = sortIncreasingY(pts, src, 4);
        if (pts[3].fY <= kTop) {
            return;
        }
        if (pts[0].fY < kTop) {
            SkPoint tmp[7];
            chopMonoCubicAtY(pts, kTop, tmp);
            // Force what the chop's rounding may have missed.
            tmp[3].fY = kTop;
            tmp[4].fY = std::max(tmp[4].fY, kTop);
            pts[0] = tmp[3];
            pts[1] = tmp[4];
            pts[2] = tmp[5];
        }
        if (pts[0].fX > pts[3].fX) {
            std::swap(pts[0], pts[3]);
            std::swap(pts[1], pts[2]);
            reverse = !reverse;
        }
        this->append(SkPath::kCubic_Verb, pts, 4, reverse);
    }
};

SkPath clipToPlane(const SkPath& path, const HalfPlane& plane) {
    SkMatrix mx, inv;
    const SkPoint p0 = {-plane.fA * plane.fC, -plane.fB * plane.fC};
    mx.setAll(plane.fB, plane.fA, p0.fX, -plane.fA, plane.fB, p0.fY, 0, 0, 1);
    if (!mx.invert(&inv)) {
        return SkPath();
    }
    SkPath rotated;
    path.transform(inv, &rotated);
    if (!rotated.isFinite()) {
        return SkPath();
    }

    SkPath result;
    PieceSink sink(&result);
    EdgeClipper clipper;
    SkAutoConicToQuads quadder;
    const SkScalar conicTol = SK_Scalar1 / 4;

    // Every contour is closed by a line back to its start, zero-length or not.
    SkPoint moveTo = {0, 0};
    SkPoint lastPt = {0, 0};
    bool needsCloseLine = false;
    bool nextIsNewContour = false;
    auto closeLine = [&]() {
        clipper.clipLine(lastPt, moveTo);
        sink.consume(clipper.fVerbs, clipper.fPts, false);
        needsCloseLine = false;
        nextIsNewContour = true;
    };
    auto edge = [&]() {
        needsCloseLine = true;
        const bool isNew = nextIsNewContour;
        nextIsNewContour = false;
        sink.consume(clipper.fVerbs, clipper.fPts, isNew);
    };
    SkPath::RawIter iter(rotated);
    SkPoint pts[4];
    for (SkPath::Verb verb; (verb = iter.next(pts)) != SkPath::kDone_Verb;) {
        switch (verb) {
        case SkPath::kMove_Verb:
            if (needsCloseLine) {
                closeLine();
            }
            moveTo = lastPt = pts[0];
            nextIsNewContour = true;
            break;
        case SkPath::kClose_Verb:
            if (needsCloseLine) {
                closeLine();
            }
            break;
        case SkPath::kLine_Verb:
            clipper.clipLine(pts[0], pts[1]);
            edge();
            lastPt = pts[1];
            break;
        case SkPath::kQuad_Verb:
            clipper.clipQuad(pts);
            edge();
            lastPt = pts[2];
            break;
        case SkPath::kConic_Verb: {
            const SkPoint* quadPts = quadder.computeQuads(pts, iter.conicWeight(), conicTol);
            const bool isNew = nextIsNewContour;
            nextIsNewContour = false;
            needsCloseLine = true;
            for (int i = 0; i < quadder.countQuads(); ++i) {
                clipper.clipQuad(quadPts);
                sink.consume(clipper.fVerbs, clipper.fPts, isNew);
                quadPts += 2;
            }
            lastPt = pts[2];
            break;
        }
        case SkPath::kCubic_Verb:
            clipper.clipCubic(pts);
            edge();
            lastPt = pts[3];
            break;
        case SkPath::kDone_Verb:
            break;
        }
    }
    if (needsCloseLine) {
        closeLine();
    }
    result.setFillType(path.getFillType());
    result.transform(mx);
    if (!result.isFinite()) {
        return SkPath();
    }
    return result;
}

} // namespace

bool PerspectiveClip(const SkPath& path, const SkMatrix& matrix, SkPath* clipped) {
    if (!matrix.hasPerspective()) {
        return false;
    }
    HalfPlane plane{matrix[SkMatrix::kMPersp0], matrix[SkMatrix::kMPersp1],
                    matrix[SkMatrix::kMPersp2] - kW0PlaneDistance};
    if (plane.normalize()) {
        switch (plane.test(path.getBounds())) {
        case HalfPlane::kAllPositive:
            return false;
        case HalfPlane::kMixed:
            *clipped = clipToPlane(path, plane);
            return true;
        case HalfPlane::kAllNegative:
            break;
        }
    }
    // Entirely behind the eye, or a degenerate perspective row.
    *clipped = SkPath();
    return true;
}

} // namespace skc
