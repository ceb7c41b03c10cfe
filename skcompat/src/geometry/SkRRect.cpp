#include "include/core/SkRRect.h"

#include "src/base/SkStringUtils.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkString.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace {

float halfWidth(const SkRect& r) {
    return sk_float_midpoint(-r.fLeft, r.fRight);
}
float halfHeight(const SkRect& r) {
    return sk_float_midpoint(-r.fTop, r.fBottom);
}

// Computed in double: with one huge and one tiny radius, float sums can miss that a scale is needed.
double minScale(double rad1, double rad2, double limit, double curMin) {
    if ((rad1 + rad2) > limit) {
        return std::min(curMin, limit / (rad1 + rad2));
    }
    return curMin;
}

// A corner with either radius <= 0 is square: zero both. Returns true when all corners are square.
bool clampToZero(SkVector radii[4]) {
    bool allCornersSquare = true;
    for (int i = 0; i < 4; ++i) {
        if (radii[i].fX <= 0 || radii[i].fY <= 0) {
            radii[i].fX = 0;
            radii[i].fY = 0;
        } else {
            allCornersSquare = false;
        }
    }
    return allCornersSquare;
}

// A radius too small to change its neighbour's sum is dropped so later tests are not confused.
void flushToZero(float& a, float& b) {
    if (a + b == a) {
        b = 0;
    } else if (a + b == b) {
        a = 0;
    }
}

// Scales a pair of radii sharing a side, then trims the larger one ulp by ulp until the
// float sum fits within the side.
void adjustRadii(double limit, double scale, float* a, float* b) {
    *a = static_cast<float>(static_cast<double>(*a) * scale);
    *b = static_cast<float>(static_cast<double>(*b) * scale);
    if (*a + *b > limit) {
        float* minRadius = a;
        float* maxRadius = b;
        if (*minRadius > *maxRadius) {
            std::swap(minRadius, maxRadius);
        }
        float newMinRadius = *minRadius;
        float newMaxRadius = static_cast<float>(limit - newMinRadius);
        while (newMaxRadius + newMinRadius > limit) {
            newMaxRadius = std::nextafter(newMaxRadius, 0.0f);
        }
        *maxRadius = newMaxRadius;
    }
}

bool radiiAreNinePatch(const SkVector radii[4]) {
    return radii[SkRRect::kUpperLeft_Corner].fX == radii[SkRRect::kLowerLeft_Corner].fX &&
           radii[SkRRect::kUpperLeft_Corner].fY == radii[SkRRect::kUpperRight_Corner].fY &&
           radii[SkRRect::kUpperRight_Corner].fX == radii[SkRRect::kLowerRight_Corner].fX &&
           radii[SkRRect::kLowerLeft_Corner].fY == radii[SkRRect::kLowerRight_Corner].fY;
}

bool radiusFits(float rad, float min, float max) {
    return (min <= max) && (rad <= max - min) && (min + rad <= max) && (max - rad >= min) && rad >= 0;
}

} // namespace

bool SkRRect::initializeRect(const SkRect& rect) {
    // Test before sorting: sorting can hide NaNs.
    if (!rect.isFinite()) {
        *this = SkRRect();
        return false;
    }
    fRect = rect.makeSorted();
    if (fRect.isEmpty()) {
        memset(fRadii, 0, sizeof(fRadii));
        fType = kEmpty_Type;
        return false;
    }
    return true;
}

void SkRRect::setRect(const SkRect& rect) {
    if (!this->initializeRect(rect)) {
        return;
    }
    memset(fRadii, 0, sizeof(fRadii));
    fType = kRect_Type;
}

void SkRRect::setOval(const SkRect& oval) {
    if (!this->initializeRect(oval)) {
        return;
    }
    const float xRad = halfWidth(fRect);
    const float yRad = halfHeight(fRect);
    if (xRad == 0.0f || yRad == 0.0f) {
        memset(fRadii, 0, sizeof(fRadii));
        fType = kRect_Type;
    } else {
        for (auto& radius : fRadii) {
            radius.set(xRad, yRad);
        }
        fType = kOval_Type;
    }
}

void SkRRect::setRectXY(const SkRect& rect, SkScalar xRad, SkScalar yRad) {
    if (!this->initializeRect(rect)) {
        return;
    }
    if (!SkScalarsAreFinite(xRad, yRad)) {
        xRad = yRad = 0;
    }
    if (fRect.width() < xRad + xRad || fRect.height() < yRad + yRad) {
        // At most one of the divisions is by zero, and neither numerator is zero.
        const float scale = std::min(sk_ieee_float_divide(fRect.width(), xRad + xRad),
                                     sk_ieee_float_divide(fRect.height(), yRad + yRad));
        xRad *= scale;
        yRad *= scale;
    }
    if (xRad <= 0 || yRad <= 0) {
        this->setRect(rect);
        return;
    }
    for (auto& radius : fRadii) {
        radius.set(xRad, yRad);
    }
    fType = kSimple_Type;
    if (xRad >= SkScalarHalf(fRect.width()) && yRad >= SkScalarHalf(fRect.height())) {
        fType = kOval_Type;
    }
}

void SkRRect::setNinePatch(const SkRect& rect, SkScalar leftRad, SkScalar topRad, SkScalar rightRad,
                           SkScalar bottomRad) {
    if (!this->initializeRect(rect)) {
        return;
    }
    const float array[4] = {leftRad, topRad, rightRad, bottomRad};
    if (!SkScalarsAreFinite(array, 4)) {
        this->setRect(rect);
        return;
    }
    leftRad = std::max(leftRad, 0.0f);
    topRad = std::max(topRad, 0.0f);
    rightRad = std::max(rightRad, 0.0f);
    bottomRad = std::max(bottomRad, 0.0f);

    float scale = 1;
    if (leftRad + rightRad > fRect.width()) {
        scale = fRect.width() / (leftRad + rightRad);
    }
    if (topRad + bottomRad > fRect.height()) {
        scale = std::min(scale, fRect.height() / (topRad + bottomRad));
    }
    if (scale < 1) {
        leftRad *= scale;
        topRad *= scale;
        rightRad *= scale;
        bottomRad *= scale;
    }

    if (leftRad == rightRad && topRad == bottomRad) {
        if (leftRad >= SkScalarHalf(fRect.width()) && topRad >= SkScalarHalf(fRect.height())) {
            fType = kOval_Type;
        } else if (0 == leftRad || 0 == topRad) {
            fType = kRect_Type;
            leftRad = topRad = rightRad = bottomRad = 0;
        } else {
            fType = kSimple_Type;
        }
    } else {
        fType = kNinePatch_Type;
    }
    fRadii[kUpperLeft_Corner].set(leftRad, topRad);
    fRadii[kUpperRight_Corner].set(rightRad, topRad);
    fRadii[kLowerRight_Corner].set(rightRad, bottomRad);
    fRadii[kLowerLeft_Corner].set(leftRad, bottomRad);
}

void SkRRect::setRectRadii(const SkRect& rect, const SkVector radii[4]) {
    if (!this->initializeRect(rect)) {
        return;
    }
    if (!SkScalarsAreFinite(&radii[0].fX, 8)) {
        this->setRect(rect);
        return;
    }
    memcpy(fRadii, radii, sizeof(fRadii));
    if (clampToZero(fRadii)) {
        this->setRect(rect);
        return;
    }
    this->scaleRadii();
    if (!this->isValid()) {
        this->setRect(rect);
    }
}

bool SkRRect::scaleRadii() {
    // One factor for all radii: the smallest ratio of a side to the sum of its two radii.
    double scale = 1.0;
    // The sides may exceed the float range.
    const double width = static_cast<double>(fRect.fRight) - static_cast<double>(fRect.fLeft);
    const double height = static_cast<double>(fRect.fBottom) - static_cast<double>(fRect.fTop);
    scale = minScale(fRadii[0].fX, fRadii[1].fX, width, scale);
    scale = minScale(fRadii[1].fY, fRadii[2].fY, height, scale);
    scale = minScale(fRadii[2].fX, fRadii[3].fX, width, scale);
    scale = minScale(fRadii[3].fY, fRadii[0].fY, height, scale);

    flushToZero(fRadii[0].fX, fRadii[1].fX);
    flushToZero(fRadii[1].fY, fRadii[2].fY);
    flushToZero(fRadii[2].fX, fRadii[3].fX);
    flushToZero(fRadii[3].fY, fRadii[0].fY);

    if (scale < 1.0) {
        adjustRadii(width, scale, &fRadii[0].fX, &fRadii[1].fX);
        adjustRadii(height, scale, &fRadii[1].fY, &fRadii[2].fY);
        adjustRadii(width, scale, &fRadii[2].fX, &fRadii[3].fX);
        adjustRadii(height, scale, &fRadii[3].fY, &fRadii[0].fY);
    }

    // Scaling may zero one radius of a corner; square the corner fully.
    clampToZero(fRadii);
    this->computeType();
    return scale < 1.0;
}

void SkRRect::computeType() {
    if (fRect.isEmpty()) {
        fType = kEmpty_Type;
        return;
    }

    bool allRadiiEqual = true;
    bool allCornersSquare = 0 == fRadii[0].fX || 0 == fRadii[0].fY;
    for (int i = 1; i < 4; ++i) {
        if (0 != fRadii[i].fX && 0 != fRadii[i].fY) {
            allCornersSquare = false;
        }
        if (fRadii[i].fX != fRadii[i - 1].fX || fRadii[i].fY != fRadii[i - 1].fY) {
            allRadiiEqual = false;
        }
    }

    if (allCornersSquare) {
        fType = kRect_Type;
        return;
    }

    if (allRadiiEqual) {
        if (fRadii[0].fX >= SkScalarHalf(fRect.width()) && fRadii[0].fY >= SkScalarHalf(fRect.height())) {
            fType = kOval_Type;
        } else {
            fType = kSimple_Type;
        }
        return;
    }

    fType = radiiAreNinePatch(fRadii) ? kNinePatch_Type : kComplex_Type;
    if (!this->isValid()) {
        this->setRect(this->rect());
    }
}

void SkRRect::inset(SkScalar dx, SkScalar dy, SkRRect* dst) const {
    SkRect r = fRect.makeInset(dx, dy);
    bool degenerate = false;
    if (r.fRight <= r.fLeft) {
        degenerate = true;
        r.fLeft = r.fRight = sk_float_midpoint(r.fLeft, r.fRight);
    }
    if (r.fBottom <= r.fTop) {
        degenerate = true;
        r.fTop = r.fBottom = sk_float_midpoint(r.fTop, r.fBottom);
    }
    if (degenerate) {
        dst->fRect = r;
        memset(dst->fRadii, 0, sizeof(dst->fRadii));
        dst->fType = kEmpty_Type;
        return;
    }
    if (!r.isFinite()) {
        *dst = SkRRect();
        return;
    }

    SkVector radii[4];
    memcpy(radii, fRadii, sizeof(radii));
    for (auto& radius : radii) {
        // Square corners stay square.
        if (radius.fX) {
            radius.fX -= dx;
        }
        if (radius.fY) {
            radius.fY -= dy;
        }
    }
    dst->setRectRadii(r, radii);
}

bool SkRRect::contains(const SkRect& rect) const {
    if (!this->getBounds().contains(rect)) {
        return false;
    }
    if (this->isRect()) {
        return true;
    }
    return this->checkCornerContainment(rect.fLeft, rect.fTop) &&
           this->checkCornerContainment(rect.fRight, rect.fTop) &&
           this->checkCornerContainment(rect.fRight, rect.fBottom) &&
           this->checkCornerContainment(rect.fLeft, rect.fBottom);
}

// For a point already inside the bounds: is it also inside the corner ellipse it falls in?
bool SkRRect::checkCornerContainment(SkScalar x, SkScalar y) const {
    SkPoint canonicalPt;
    int index;
    if (kOval_Type == this->type()) {
        canonicalPt.set(x - fRect.centerX(), y - fRect.centerY());
        index = kUpperLeft_Corner;
    } else {
        if (x < fRect.fLeft + fRadii[kUpperLeft_Corner].fX && y < fRect.fTop + fRadii[kUpperLeft_Corner].fY) {
            index = kUpperLeft_Corner;
            canonicalPt.set(x - (fRect.fLeft + fRadii[kUpperLeft_Corner].fX),
                            y - (fRect.fTop + fRadii[kUpperLeft_Corner].fY));
        } else if (x < fRect.fLeft + fRadii[kLowerLeft_Corner].fX &&
                   y > fRect.fBottom - fRadii[kLowerLeft_Corner].fY) {
            index = kLowerLeft_Corner;
            canonicalPt.set(x - (fRect.fLeft + fRadii[kLowerLeft_Corner].fX),
                            y - (fRect.fBottom - fRadii[kLowerLeft_Corner].fY));
        } else if (x > fRect.fRight - fRadii[kUpperRight_Corner].fX &&
                   y < fRect.fTop + fRadii[kUpperRight_Corner].fY) {
            index = kUpperRight_Corner;
            canonicalPt.set(x - (fRect.fRight - fRadii[kUpperRight_Corner].fX),
                            y - (fRect.fTop + fRadii[kUpperRight_Corner].fY));
        } else if (x > fRect.fRight - fRadii[kLowerRight_Corner].fX &&
                   y > fRect.fBottom - fRadii[kLowerRight_Corner].fY) {
            index = kLowerRight_Corner;
            canonicalPt.set(x - (fRect.fRight - fRadii[kLowerRight_Corner].fX),
                            y - (fRect.fBottom - fRadii[kLowerRight_Corner].fY));
        } else {
            return true;
        }
    }
    // Inside the ellipse when b^2 x^2 + a^2 y^2 <= (ab)^2.
    const float dist = SkScalarSquare(canonicalPt.fX) * SkScalarSquare(fRadii[index].fY) +
                       SkScalarSquare(canonicalPt.fY) * SkScalarSquare(fRadii[index].fX);
    return dist <= SkScalarSquare(fRadii[index].fX * fRadii[index].fY);
}

bool SkRRect::AreRectAndRadiiValid(const SkRect& rect, const SkVector radii[4]) {
    if (!rect.isFinite() || !rect.isSorted()) {
        return false;
    }
    for (int i = 0; i < 4; ++i) {
        if (!radiusFits(radii[i].fX, rect.fLeft, rect.fRight) ||
            !radiusFits(radii[i].fY, rect.fTop, rect.fBottom)) {
            return false;
        }
    }
    return true;
}

bool SkRRect::isValid() const {
    if (!AreRectAndRadiiValid(fRect, fRadii)) {
        return false;
    }

    bool allRadiiZero = (0 == fRadii[0].fX && 0 == fRadii[0].fY);
    bool allCornersSquare = (0 == fRadii[0].fX || 0 == fRadii[0].fY);
    bool allRadiiSame = true;
    for (int i = 1; i < 4; ++i) {
        if (0 != fRadii[i].fX || 0 != fRadii[i].fY) {
            allRadiiZero = false;
        }
        if (fRadii[i].fX != fRadii[i - 1].fX || fRadii[i].fY != fRadii[i - 1].fY) {
            allRadiiSame = false;
        }
        if (0 != fRadii[i].fX && 0 != fRadii[i].fY) {
            allCornersSquare = false;
        }
    }
    const bool patchesOfNine = radiiAreNinePatch(fRadii);

    switch (fType) {
    case kEmpty_Type:
        return fRect.isEmpty() && allRadiiZero && allRadiiSame && allCornersSquare;
    case kRect_Type:
        return !fRect.isEmpty() && allRadiiZero && allRadiiSame && allCornersSquare;
    case kOval_Type:
        if (fRect.isEmpty() || allRadiiZero || !allRadiiSame || allCornersSquare) {
            return false;
        }
        for (const auto& radius : fRadii) {
            if (!SkScalarNearlyEqual(radius.fX, halfWidth(fRect)) ||
                !SkScalarNearlyEqual(radius.fY, halfHeight(fRect))) {
                return false;
            }
        }
        return true;
    case kSimple_Type:
        return !fRect.isEmpty() && !allRadiiZero && allRadiiSame && !allCornersSquare;
    case kNinePatch_Type:
        return !fRect.isEmpty() && !allRadiiZero && !allRadiiSame && !allCornersSquare && patchesOfNine;
    case kComplex_Type:
        return !fRect.isEmpty() && !allRadiiZero && !allRadiiSame && !allCornersSquare && !patchesOfNine;
    default:
        return false;
    }
}

bool SkRRect::transform(const SkMatrix& matrix, SkRRect* dst) const {
    if (nullptr == dst) {
        return false;
    }
    if (matrix.isIdentity()) {
        *dst = *this;
        return true;
    }
    if (!matrix.preservesAxisAlignment()) {
        return false;
    }

    SkRect newRect;
    if (!matrix.mapRect(&newRect, fRect)) {
        return false;
    }
    // The mapped rect is sorted, so emptiness here means a collapsed dimension.
    if (!newRect.isFinite() || newRect.isEmpty()) {
        return false;
    }

    dst->fRect = newRect;
    // Axis-aligned maps keep the type.
    dst->fType = fType;

    if (kRect_Type == fType) {
        return true;
    }
    if (kOval_Type == fType) {
        for (auto& radius : dst->fRadii) {
            radius.fX = SkScalarHalf(newRect.width());
            radius.fY = SkScalarHalf(newRect.height());
        }
        return true;
    }

    SkScalar xScale = matrix.getScaleX();
    SkScalar yScale = matrix.getScaleY();

    // A 90 or 270 degree turn: the scales sit in the skew slots and the corners rotate.
    if (!matrix.isScaleTranslate()) {
        const bool isClockwise = matrix.getSkewX() < 0;
        xScale = matrix.getSkewY() * (isClockwise ? 1 : -1);
        yScale = matrix.getSkewX() * (isClockwise ? -1 : 1);
        const int dir = isClockwise ? 3 : 1;
        for (int i = 0; i < 4; ++i) {
            const int src = (i + dir) % 4;
            dst->fRadii[i].fX = fRadii[src].fY;
            dst->fRadii[i].fY = fRadii[src].fX;
        }
    } else {
        for (int i = 0; i < 4; ++i) {
            dst->fRadii[i] = fRadii[i];
        }
    }

    const bool flipX = xScale < 0;
    if (flipX) {
        xScale = -xScale;
    }
    const bool flipY = yScale < 0;
    if (flipY) {
        yScale = -yScale;
    }

    for (auto& radius : dst->fRadii) {
        radius.fX *= xScale;
        radius.fY *= yScale;
    }

    using std::swap;
    if (flipX) {
        if (flipY) {
            swap(dst->fRadii[kUpperLeft_Corner], dst->fRadii[kLowerRight_Corner]);
            swap(dst->fRadii[kUpperRight_Corner], dst->fRadii[kLowerLeft_Corner]);
        } else {
            swap(dst->fRadii[kUpperRight_Corner], dst->fRadii[kUpperLeft_Corner]);
            swap(dst->fRadii[kLowerRight_Corner], dst->fRadii[kLowerLeft_Corner]);
        }
    } else if (flipY) {
        swap(dst->fRadii[kUpperLeft_Corner], dst->fRadii[kLowerLeft_Corner]);
        swap(dst->fRadii[kUpperRight_Corner], dst->fRadii[kLowerRight_Corner]);
    }

    if (!AreRectAndRadiiValid(dst->fRect, dst->fRadii)) {
        return false;
    }
    dst->scaleRadii();
    return true;
}

SkString SkRRect::dumpToString(bool asHex) const {
    SkString line = fRect.dumpToString(asHex);
    line.append("\nconst SkPoint corners[] = {\n");
    for (const auto& radius : fRadii) {
        SkString strX, strY;
        skc::appendScalar(&strX, radius.x(), asHex);
        skc::appendScalar(&strY, radius.y(), asHex);
        line.appendf("    { %s, %s },", strX.c_str(), strY.c_str());
        if (asHex) {
            line.appendf(" /* %f %f */", static_cast<double>(radius.x()), static_cast<double>(radius.y()));
        }
        line.append("\n");
    }
    line.append("};");
    return line;
}

void SkRRect::dump(bool asHex) const {
    SkDebugf("%s\n", this->dumpToString(asHex).c_str());
}
