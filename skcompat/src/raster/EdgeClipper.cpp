#include "src/raster/EdgeClipper.h"

#include "src/geometry/SkGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace skc {

namespace {

// Beyond this the float arithmetic of chopping cubics is not trusted; they are drawn as their chord.
constexpr float kReliableFloatLimit = 1 << 22;

double pinUnsorted(double value, double limit0, double limit1) {
    if (limit1 < limit0) {
        std::swap(limit0, limit1);
    }
    return std::clamp(value, limit0, limit1);
}

float xAtY(SkPoint a, SkPoint b, float y) {
    const float dy = b.fY - a.fY;
    if (std::abs(dy) <= 1.0f / (1 << 12)) {
        return (a.fX + b.fX) * 0.5f;
    }
    const double x = double(a.fX) + (double(y) - a.fY) * (double(b.fX) - a.fX) / (double(b.fY) - a.fY);
    return static_cast<float>(pinUnsorted(x, a.fX, b.fX));
}

float yAtX(SkPoint a, SkPoint b, float x) {
    const float dx = b.fX - a.fX;
    if (std::abs(dx) <= 1.0f / (1 << 12)) {
        return (a.fY + b.fY) * 0.5f;
    }
    const double y = double(a.fY) + (double(x) - a.fX) * (double(b.fY) - a.fY) / (double(b.fX) - a.fX);
    return static_cast<float>(pinUnsorted(y, a.fY, b.fY));
}

void clampAtLeast(float& v, float limit) {
    v = std::max(v, limit);
}

void clampAtMost(float& v, float limit) {
    v = std::min(v, limit);
}

// Copies count points so that y increases; true when that reversed them.
bool sortIncreasingY(SkPoint dst[], const SkPoint src[], int count) {
    if (src[0].fY > src[count - 1].fY) {
        for (int i = 0; i < count; ++i) {
            dst[i] = src[count - i - 1];
        }
        return true;
    }
    std::copy(src, src + count, dst);
    return false;
}

// t where a monotonic quad's coordinate (c0, c1, c2) reaches target.
bool quadCrossing(float c0, float c1, float c2, float target, float* t) {
    const float A = c0 - c1 - c1 + c2;
    const float B = 2 * (c1 - c0);
    const float C = c0 - target;
    float roots[2];
    if (SkFindUnitQuadRoots(A, B, C, roots)) {
        *t = roots[0];
        return true;
    }
    return false;
}

// t where a monotonic cubic's coordinate (axis 0: x, 1: y) reaches target, by bisection in double.
double cubicCrossing(const SkPoint pts[4], int axis, float target) {
    const auto coordinate = [&](int i) { return double(axis == 0 ? pts[i].fX : pts[i].fY) - target; };
    const double c0 = coordinate(0), c1 = coordinate(1), c2 = coordinate(2), c3 = coordinate(3);
    const auto at = [&](double t) {
        const double s = 1 - t;
        return s * s * s * c0 + 3 * s * s * t * c1 + 3 * s * t * t * c2 + t * t * t * c3;
    };
    if (c0 == 0) {
        return 0;
    }
    double lo = 0, hi = 1;
    const bool rising = c0 < 0;
    for (int i = 0; i < 60; ++i) {
        const double mid = (lo + hi) / 2;
        const double v = at(mid);
        if (v == 0) {
            return mid;
        }
        ((v < 0) == rising ? lo : hi) = mid;
    }
    return (lo + hi) / 2;
}

void chopCubicAt(const SkPoint pts[4], int axis, float target, SkPoint out[7]) {
    SkChopCubicAt(pts, out, static_cast<float>(cubicCrossing(pts, axis, target)));
}

void chopQuadInY(SkPoint pts[3], const SkRect& clip) {
    float t;
    SkPoint tmp[5];
    if (pts[0].fY < clip.fTop) {
        if (quadCrossing(pts[0].fY, pts[1].fY, pts[2].fY, clip.fTop, &t)) {
            SkChopQuadAt(pts, tmp, t);
            // The chop is not exact: pin the new end to the clip.
            tmp[2].fY = clip.fTop;
            clampAtLeast(tmp[3].fY, clip.fTop);
            pts[0] = tmp[2];
            pts[1] = tmp[3];
        } else {
            for (int i = 0; i < 3; ++i) {
                clampAtLeast(pts[i].fY, clip.fTop);
            }
        }
    }
    if (pts[2].fY > clip.fBottom) {
        if (quadCrossing(pts[0].fY, pts[1].fY, pts[2].fY, clip.fBottom, &t)) {
            SkChopQuadAt(pts, tmp, t);
            clampAtMost(tmp[1].fY, clip.fBottom);
            tmp[2].fY = clip.fBottom;
            pts[1] = tmp[1];
            pts[2] = tmp[2];
        } else {
            for (int i = 0; i < 3; ++i) {
                clampAtMost(pts[i].fY, clip.fBottom);
            }
        }
    }
}

void chopCubicInY(SkPoint pts[4], const SkRect& clip) {
    if (pts[0].fY < clip.fTop) {
        SkPoint tmp[7];
        chopCubicAt(pts, 1, clip.fTop, tmp);
        // A poor chop of a long cubic may leave three points above: chop the rest again.
        if (tmp[3].fY < clip.fTop && tmp[4].fY < clip.fTop && tmp[5].fY < clip.fTop) {
            const SkPoint rest[4] = {tmp[3], tmp[4], tmp[5], tmp[6]};
            chopCubicAt(rest, 1, clip.fTop, tmp);
        }
        tmp[3].fY = clip.fTop;
        clampAtLeast(tmp[4].fY, clip.fTop);
        pts[0] = tmp[3];
        pts[1] = tmp[4];
        pts[2] = tmp[5];
    }
    if (pts[3].fY > clip.fBottom) {
        SkPoint tmp[7];
        chopCubicAt(pts, 1, clip.fBottom, tmp);
        tmp[3].fY = clip.fBottom;
        clampAtMost(tmp[2].fY, clip.fBottom);
        pts[1] = tmp[1];
        pts[2] = tmp[2];
        pts[3] = tmp[3];
    }
}

} // namespace

void EdgeClipper::verticalLine(float x, float y0, float y1, bool reverse) {
    if (reverse) {
        std::swap(y0, y1);
    }
    fSink.line({x, y0}, {x, y1});
}

void EdgeClipper::emitQuad(const SkPoint pts[3], bool reverse) {
    if (reverse) {
        const SkPoint reversed[3] = {pts[2], pts[1], pts[0]};
        fSink.quad(reversed);
    } else {
        fSink.quad(pts);
    }
}

void EdgeClipper::emitCubic(const SkPoint pts[4], bool reverse) {
    if (reverse) {
        const SkPoint reversed[4] = {pts[3], pts[2], pts[1], pts[0]};
        fSink.cubic(reversed);
    } else {
        fSink.cubic(pts);
    }
}

void EdgeClipper::clipLine(SkPoint a, SkPoint b) {
    const SkPoint pts[2] = {a, b};
    const int top = a.fY < b.fY ? 0 : 1, bottom = 1 - top;
    if (pts[bottom].fY <= fClip.fTop || pts[top].fY >= fClip.fBottom) {
        return;
    }
    SkPoint tmp[2] = {a, b};
    if (pts[top].fY < fClip.fTop) {
        tmp[top] = {xAtY(a, b, fClip.fTop), fClip.fTop};
    }
    if (tmp[bottom].fY > fClip.fBottom) {
        tmp[bottom] = {xAtY(a, b, fClip.fBottom), fClip.fBottom};
    }
    const int leftIndex = a.fX < b.fX ? 0 : 1, rightIndex = 1 - leftIndex;
    if (tmp[rightIndex].fX <= fClip.fLeft) {
        fSink.line({fClip.fLeft, tmp[0].fY}, {fClip.fLeft, tmp[1].fY});
        return;
    }
    if (tmp[leftIndex].fX >= fClip.fRight) {
        if (!fCullRight) {
            fSink.line({fClip.fRight, tmp[0].fY}, {fClip.fRight, tmp[1].fY});
        }
        return;
    }
    // Up to three pieces from left to right: on the left side, inside, on the right side.
    SkPoint result[4];
    int n = 0;
    if (tmp[leftIndex].fX < fClip.fLeft) {
        result[n++] = {fClip.fLeft, tmp[leftIndex].fY};
        result[n++] = {fClip.fLeft, yAtX(tmp[0], tmp[1], fClip.fLeft)};
    } else {
        result[n++] = tmp[leftIndex];
    }
    if (tmp[rightIndex].fX > fClip.fRight) {
        result[n++] = {fClip.fRight, yAtX(tmp[0], tmp[1], fClip.fRight)};
        result[n++] = {fClip.fRight, tmp[rightIndex].fY};
    } else {
        result[n++] = tmp[rightIndex];
    }
    // Emitted in the line's own direction.
    const bool reverse = leftIndex == 1;
    for (int i = 0; i + 1 < n; ++i) {
        if (reverse) {
            fSink.line(result[n - 1 - i], result[n - 2 - i]);
        } else {
            fSink.line(result[i], result[i + 1]);
        }
    }
}

void EdgeClipper::clipQuad(const SkPoint src[3]) {
    SkRect bounds;
    bounds.setBounds(src, 3);
    if (bounds.fTop >= fClip.fBottom || bounds.fBottom <= fClip.fTop) {
        return;
    }
    SkPoint monoY[5];
    const int countY = SkChopQuadAtYExtrema(src, monoY);
    for (int y = 0; y <= countY; ++y) {
        SkPoint monoX[5];
        const int countX = SkChopQuadAtXExtrema(&monoY[y * 2], monoX);
        for (int x = 0; x <= countX; ++x) {
            this->clipMonoQuad(&monoX[x * 2]);
        }
    }
}

void EdgeClipper::clipMonoQuad(const SkPoint src[3]) {
    SkPoint pts[3];
    bool reverse = sortIncreasingY(pts, src, 3);
    if (pts[2].fY <= fClip.fTop || pts[0].fY >= fClip.fBottom) {
        return;
    }
    chopQuadInY(pts, fClip);
    if (pts[0].fX > pts[2].fX) {
        std::swap(pts[0], pts[2]);
        reverse = !reverse;
    }
    if (pts[2].fX <= fClip.fLeft) {
        this->verticalLine(fClip.fLeft, pts[0].fY, pts[2].fY, reverse);
        return;
    }
    if (pts[0].fX >= fClip.fRight) {
        if (!fCullRight) {
            this->verticalLine(fClip.fRight, pts[0].fY, pts[2].fY, reverse);
        }
        return;
    }
    float t;
    SkPoint tmp[5];
    if (pts[0].fX < fClip.fLeft) {
        if (!quadCrossing(pts[0].fX, pts[1].fX, pts[2].fX, fClip.fLeft, &t)) {
            this->verticalLine(fClip.fLeft, pts[0].fY, pts[2].fY, reverse);
            return;
        }
        SkChopQuadAt(pts, tmp, t);
        this->verticalLine(fClip.fLeft, tmp[0].fY, tmp[2].fY, reverse);
        tmp[2].fX = fClip.fLeft;
        clampAtLeast(tmp[3].fX, fClip.fLeft);
        pts[0] = tmp[2];
        pts[1] = tmp[3];
    }
    if (pts[2].fX > fClip.fRight) {
        if (quadCrossing(pts[0].fX, pts[1].fX, pts[2].fX, fClip.fRight, &t)) {
            SkChopQuadAt(pts, tmp, t);
            clampAtMost(tmp[1].fX, fClip.fRight);
            tmp[2].fX = fClip.fRight;
            this->emitQuad(tmp, reverse);
            this->verticalLine(fClip.fRight, tmp[2].fY, tmp[4].fY, reverse);
        } else {
            clampAtMost(pts[1].fX, fClip.fRight);
            clampAtMost(pts[2].fX, fClip.fRight);
            this->emitQuad(pts, reverse);
        }
        return;
    }
    this->emitQuad(pts, reverse);
}

void EdgeClipper::clipCubic(const SkPoint src[4]) {
    SkRect bounds;
    bounds.setBounds(src, 4);
    if (bounds.fTop >= fClip.fBottom || bounds.fBottom <= fClip.fTop) {
        return;
    }
    if (bounds.fLeft < -kReliableFloatLimit || bounds.fTop < -kReliableFloatLimit ||
        bounds.fRight > kReliableFloatLimit || bounds.fBottom > kReliableFloatLimit) {
        this->clipLine(src[0], src[3]);
        return;
    }
    SkPoint monoY[10];
    const int countY = SkChopCubicAtYExtrema(src, monoY);
    for (int y = 0; y <= countY; ++y) {
        SkPoint monoX[10];
        const int countX = SkChopCubicAtXExtrema(&monoY[y * 3], monoX);
        for (int x = 0; x <= countX; ++x) {
            this->clipMonoCubic(&monoX[x * 3]);
        }
    }
}

void EdgeClipper::clipMonoCubic(const SkPoint src[4]) {
    SkPoint pts[4];
    bool reverse = sortIncreasingY(pts, src, 4);
    if (pts[3].fY <= fClip.fTop || pts[0].fY >= fClip.fBottom) {
        return;
    }
    chopCubicInY(pts, fClip);
    if (pts[0].fX > pts[3].fX) {
        std::swap(pts[0], pts[3]);
        std::swap(pts[1], pts[2]);
        reverse = !reverse;
    }
    if (pts[3].fX <= fClip.fLeft) {
        this->verticalLine(fClip.fLeft, pts[0].fY, pts[3].fY, reverse);
        return;
    }
    if (pts[0].fX >= fClip.fRight) {
        if (!fCullRight) {
            this->verticalLine(fClip.fRight, pts[0].fY, pts[3].fY, reverse);
        }
        return;
    }
    if (pts[0].fX < fClip.fLeft) {
        SkPoint tmp[7];
        chopCubicAt(pts, 0, fClip.fLeft, tmp);
        this->verticalLine(fClip.fLeft, tmp[0].fY, tmp[3].fY, reverse);
        tmp[3].fX = fClip.fLeft;
        clampAtLeast(tmp[4].fX, fClip.fLeft);
        pts[0] = tmp[3];
        pts[1] = tmp[4];
        pts[2] = tmp[5];
    }
    if (pts[3].fX > fClip.fRight) {
        SkPoint tmp[7];
        chopCubicAt(pts, 0, fClip.fRight, tmp);
        tmp[3].fX = fClip.fRight;
        clampAtMost(tmp[2].fX, fClip.fRight);
        this->emitCubic(tmp, reverse);
        this->verticalLine(fClip.fRight, tmp[3].fY, tmp[6].fY, reverse);
        return;
    }
    this->emitCubic(pts, reverse);
}

} // namespace skc
