#pragma once

#include "include/core/SkPoint.h"
#include "include/core/SkScalar.h"
#include "include/core/SkSize.h"
#include "include/core/SkTypes.h"
#include "include/private/base/SkTo.h"

#include <algorithm>
#include <cstdint>
#include <utility>

struct SkRect;
class SkString;

namespace skc {
// Integer arithmetic that clamps to the int32 range instead of overflowing.
constexpr int32_t sat_add32(int32_t a, int32_t b) {
    int64_t v = static_cast<int64_t>(a) + b;
    return static_cast<int32_t>(std::clamp<int64_t>(v, SK_MinS32, SK_MaxS32));
}
constexpr int32_t sat_sub32(int32_t a, int32_t b) {
    int64_t v = static_cast<int64_t>(a) - b;
    return static_cast<int32_t>(std::clamp<int64_t>(v, SK_MinS32, SK_MaxS32));
}
// Difference that wraps like two's complement, as skia's width() does.
constexpr int32_t wrap_sub32(int32_t a, int32_t b) {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
} // namespace skc

// Integer rectangle: left and top inclusive, right and bottom exclusive.
struct SK_API SkIRect {
    int32_t fLeft = 0;
    int32_t fTop = 0;
    int32_t fRight = 0;
    int32_t fBottom = 0;

    [[nodiscard]] static constexpr SkIRect MakeEmpty() { return SkIRect{0, 0, 0, 0}; }
    [[nodiscard]] static constexpr SkIRect MakeWH(int32_t w, int32_t h) { return SkIRect{0, 0, w, h}; }
    [[nodiscard]] static constexpr SkIRect MakeSize(const SkISize& size) {
        return SkIRect{0, 0, size.fWidth, size.fHeight};
    }
    [[nodiscard]] static constexpr SkIRect MakePtSize(SkIPoint pt, SkISize size) {
        return MakeXYWH(pt.x(), pt.y(), size.width(), size.height());
    }
    [[nodiscard]] static constexpr SkIRect MakeLTRB(int32_t l, int32_t t, int32_t r, int32_t b) {
        return SkIRect{l, t, r, b};
    }
    [[nodiscard]] static constexpr SkIRect MakeXYWH(int32_t x, int32_t y, int32_t w, int32_t h) {
        return {x, y, skc::sat_add32(x, w), skc::sat_add32(y, h)};
    }

    constexpr int32_t left() const { return fLeft; }
    constexpr int32_t top() const { return fTop; }
    constexpr int32_t right() const { return fRight; }
    constexpr int32_t bottom() const { return fBottom; }
    constexpr int32_t x() const { return fLeft; }
    constexpr int32_t y() const { return fTop; }
    constexpr SkIPoint topLeft() const { return {fLeft, fTop}; }

    constexpr int32_t width() const { return skc::wrap_sub32(fRight, fLeft); }
    constexpr int32_t height() const { return skc::wrap_sub32(fBottom, fTop); }
    constexpr SkISize size() const { return SkISize::Make(this->width(), this->height()); }
    constexpr int64_t width64() const { return static_cast<int64_t>(fRight) - static_cast<int64_t>(fLeft); }
    constexpr int64_t height64() const { return static_cast<int64_t>(fBottom) - static_cast<int64_t>(fTop); }

    bool isEmpty64() const { return fRight <= fLeft || fBottom <= fTop; }

    // Also empty when the width or height does not fit in int32.
    bool isEmpty() const {
        int64_t w = this->width64();
        int64_t h = this->height64();
        if (w <= 0 || h <= 0) {
            return true;
        }
        return !SkTFitsIn<int32_t>(w) || !SkTFitsIn<int32_t>(h);
    }

    friend bool operator==(const SkIRect& a, const SkIRect& b) {
        return a.fLeft == b.fLeft && a.fTop == b.fTop && a.fRight == b.fRight && a.fBottom == b.fBottom;
    }
    friend bool operator!=(const SkIRect& a, const SkIRect& b) { return !(a == b); }

    void setEmpty() { memset(this, 0, sizeof(*this)); }

    void setLTRB(int32_t left, int32_t top, int32_t right, int32_t bottom) {
        fLeft = left;
        fTop = top;
        fRight = right;
        fBottom = bottom;
    }

    void setXYWH(int32_t x, int32_t y, int32_t width, int32_t height) {
        fLeft = x;
        fTop = y;
        fRight = skc::sat_add32(x, width);
        fBottom = skc::sat_add32(y, height);
    }

    void setWH(int32_t width, int32_t height) {
        fLeft = 0;
        fTop = 0;
        fRight = width;
        fBottom = height;
    }

    void setSize(SkISize size) {
        fLeft = 0;
        fTop = 0;
        fRight = size.width();
        fBottom = size.height();
    }

    constexpr SkIRect makeOffset(int32_t dx, int32_t dy) const {
        return {skc::sat_add32(fLeft, dx), skc::sat_add32(fTop, dy), skc::sat_add32(fRight, dx),
                skc::sat_add32(fBottom, dy)};
    }
    constexpr SkIRect makeOffset(SkIVector offset) const { return this->makeOffset(offset.x(), offset.y()); }

    SkIRect makeInset(int32_t dx, int32_t dy) const {
        return {skc::sat_add32(fLeft, dx), skc::sat_add32(fTop, dy), skc::sat_sub32(fRight, dx),
                skc::sat_sub32(fBottom, dy)};
    }

    SkIRect makeOutset(int32_t dx, int32_t dy) const {
        return {skc::sat_sub32(fLeft, dx), skc::sat_sub32(fTop, dy), skc::sat_add32(fRight, dx),
                skc::sat_add32(fBottom, dy)};
    }

    void offset(int32_t dx, int32_t dy) {
        fLeft = skc::sat_add32(fLeft, dx);
        fTop = skc::sat_add32(fTop, dy);
        fRight = skc::sat_add32(fRight, dx);
        fBottom = skc::sat_add32(fBottom, dy);
    }
    void offset(const SkIPoint& delta) { this->offset(delta.fX, delta.fY); }

    // Moves the rectangle so its top left is (newX, newY), keeping its size.
    void offsetTo(int32_t newX, int32_t newY) {
        fRight = static_cast<int32_t>(static_cast<int64_t>(fRight) + newX - fLeft);
        fBottom = static_cast<int32_t>(static_cast<int64_t>(fBottom) + newY - fTop);
        fLeft = newX;
        fTop = newY;
    }

    void inset(int32_t dx, int32_t dy) {
        fLeft = skc::sat_add32(fLeft, dx);
        fTop = skc::sat_add32(fTop, dy);
        fRight = skc::sat_sub32(fRight, dx);
        fBottom = skc::sat_sub32(fBottom, dy);
    }

    void outset(int32_t dx, int32_t dy) { this->inset(-dx, -dy); }

    void adjust(int32_t dL, int32_t dT, int32_t dR, int32_t dB) {
        fLeft = skc::sat_add32(fLeft, dL);
        fTop = skc::sat_add32(fTop, dT);
        fRight = skc::sat_add32(fRight, dR);
        fBottom = skc::sat_add32(fBottom, dB);
    }

    bool contains(int32_t x, int32_t y) const { return x >= fLeft && x < fRight && y >= fTop && y < fBottom; }

    bool contains(const SkIRect& r) const {
        return !r.isEmpty() && !this->isEmpty() && fLeft <= r.fLeft && fTop <= r.fTop && fRight >= r.fRight &&
               fBottom >= r.fBottom;
    }

    inline bool contains(const SkRect& r) const;

    bool containsNoEmptyCheck(const SkIRect& r) const {
        return fLeft <= r.fLeft && fTop <= r.fTop && fRight >= r.fRight && fBottom >= r.fBottom;
    }

    bool intersect(const SkIRect& r) { return this->intersect(*this, r); }

    // Sets this to the intersection of a and b; leaves this unchanged and returns false if it is empty.
    bool intersect(const SkIRect& a, const SkIRect& b);

    static bool Intersects(const SkIRect& a, const SkIRect& b) { return SkIRect{}.intersect(a, b); }

    // Grows to include r; an empty r is ignored and an empty this is replaced.
    void join(const SkIRect& r);

    void sort() {
        if (fLeft > fRight) {
            std::swap(fLeft, fRight);
        }
        if (fTop > fBottom) {
            std::swap(fTop, fBottom);
        }
    }

    SkIRect makeSorted() const {
        return MakeLTRB(std::min(fLeft, fRight), std::min(fTop, fBottom), std::max(fLeft, fRight),
                        std::max(fTop, fBottom));
    }
};

// Float rectangle, (fLeft, fTop) to (fRight, fBottom); sorted when left <= right and top <= bottom.
struct SK_API SkRect {
    SkScalar fLeft = 0;
    SkScalar fTop = 0;
    SkScalar fRight = 0;
    SkScalar fBottom = 0;

    [[nodiscard]] static constexpr SkRect MakeEmpty() { return SkRect{0, 0, 0, 0}; }
    [[nodiscard]] static constexpr SkRect MakeWH(SkScalar w, SkScalar h) { return SkRect{0, 0, w, h}; }
    [[nodiscard]] static SkRect MakeIWH(int w, int h) {
        return {0, 0, static_cast<SkScalar>(w), static_cast<SkScalar>(h)};
    }
    [[nodiscard]] static constexpr SkRect MakeSize(const SkSize& size) {
        return SkRect{0, 0, size.fWidth, size.fHeight};
    }
    [[nodiscard]] static constexpr SkRect MakeLTRB(SkScalar l, SkScalar t, SkScalar r, SkScalar b) {
        return SkRect{l, t, r, b};
    }
    [[nodiscard]] static constexpr SkRect MakeXYWH(SkScalar x, SkScalar y, SkScalar w, SkScalar h) {
        return SkRect{x, y, x + w, y + h};
    }
    [[nodiscard]] static SkRect Make(const SkISize& size) { return MakeIWH(size.width(), size.height()); }
    [[nodiscard]] static SkRect Make(const SkIRect& irect) {
        return {static_cast<SkScalar>(irect.fLeft), static_cast<SkScalar>(irect.fTop),
                static_cast<SkScalar>(irect.fRight), static_cast<SkScalar>(irect.fBottom)};
    }

    // Empty unless left < right and top < bottom (so NaN makes it empty).
    bool isEmpty() const { return !(fLeft < fRight && fTop < fBottom); }

    bool isSorted() const { return fLeft <= fRight && fTop <= fBottom; }

    bool isFinite() const {
        float accum = 0;
        accum *= fLeft;
        accum *= fTop;
        accum *= fRight;
        accum *= fBottom;
        return !SkScalarIsNaN(accum);
    }

    constexpr SkScalar x() const { return fLeft; }
    constexpr SkScalar y() const { return fTop; }
    constexpr SkScalar left() const { return fLeft; }
    constexpr SkScalar top() const { return fTop; }
    constexpr SkScalar right() const { return fRight; }
    constexpr SkScalar bottom() const { return fBottom; }

    constexpr SkScalar width() const { return fRight - fLeft; }
    constexpr SkScalar height() const { return fBottom - fTop; }

    SkScalar centerX() const { return sk_float_midpoint(fLeft, fRight); }
    SkScalar centerY() const { return sk_float_midpoint(fTop, fBottom); }
    SkPoint center() const { return {this->centerX(), this->centerY()}; }

    friend bool operator==(const SkRect& a, const SkRect& b) {
        return a.fLeft == b.fLeft && a.fTop == b.fTop && a.fRight == b.fRight && a.fBottom == b.fBottom;
    }
    friend bool operator!=(const SkRect& a, const SkRect& b) { return !(a == b); }

    // Corners in clockwise order starting at the top left.
    void toQuad(SkPoint quad[4]) const;

    void setEmpty() { *this = MakeEmpty(); }

    void set(const SkIRect& src) {
        fLeft = static_cast<SkScalar>(src.fLeft);
        fTop = static_cast<SkScalar>(src.fTop);
        fRight = static_cast<SkScalar>(src.fRight);
        fBottom = static_cast<SkScalar>(src.fBottom);
    }

    void setLTRB(SkScalar left, SkScalar top, SkScalar right, SkScalar bottom) {
        fLeft = left;
        fTop = top;
        fRight = right;
        fBottom = bottom;
    }

    void setBounds(const SkPoint pts[], int count) { (void)this->setBoundsCheck(pts, count); }

    // Bounds of the points; when any is not finite, sets empty and returns false.
    bool setBoundsCheck(const SkPoint pts[], int count);

    // Bounds of the points; when any is not finite, the result is all NaN.
    void setBoundsNoCheck(const SkPoint pts[], int count);

    void set(const SkPoint& p0, const SkPoint& p1) {
        fLeft = std::min(p0.fX, p1.fX);
        fRight = std::max(p0.fX, p1.fX);
        fTop = std::min(p0.fY, p1.fY);
        fBottom = std::max(p0.fY, p1.fY);
    }

    void setXYWH(SkScalar x, SkScalar y, SkScalar width, SkScalar height) {
        fLeft = x;
        fTop = y;
        fRight = x + width;
        fBottom = y + height;
    }

    void setWH(SkScalar width, SkScalar height) {
        fLeft = 0;
        fTop = 0;
        fRight = width;
        fBottom = height;
    }
    void setIWH(int32_t width, int32_t height) {
        this->setWH(static_cast<SkScalar>(width), static_cast<SkScalar>(height));
    }

    constexpr SkRect makeOffset(SkScalar dx, SkScalar dy) const {
        return MakeLTRB(fLeft + dx, fTop + dy, fRight + dx, fBottom + dy);
    }
    constexpr SkRect makeOffset(SkVector v) const { return this->makeOffset(v.x(), v.y()); }

    SkRect makeInset(SkScalar dx, SkScalar dy) const {
        return MakeLTRB(fLeft + dx, fTop + dy, fRight - dx, fBottom - dy);
    }

    SkRect makeOutset(SkScalar dx, SkScalar dy) const {
        return MakeLTRB(fLeft - dx, fTop - dy, fRight + dx, fBottom + dy);
    }

    void offset(SkScalar dx, SkScalar dy) {
        fLeft += dx;
        fTop += dy;
        fRight += dx;
        fBottom += dy;
    }
    void offset(const SkPoint& delta) { this->offset(delta.fX, delta.fY); }

    void offsetTo(SkScalar newX, SkScalar newY) {
        fRight += newX - fLeft;
        fBottom += newY - fTop;
        fLeft = newX;
        fTop = newY;
    }

    void inset(SkScalar dx, SkScalar dy) {
        fLeft += dx;
        fTop += dy;
        fRight -= dx;
        fBottom -= dy;
    }

    void outset(SkScalar dx, SkScalar dy) { this->inset(-dx, -dy); }

    // Sets this to the overlap with r; leaves this unchanged and returns false if there is none.
    bool intersect(const SkRect& r);

    // Sets this to the overlap of a and b; leaves this unchanged and returns false if there is none.
    [[nodiscard]] bool intersect(const SkRect& a, const SkRect& b);

    bool intersects(const SkRect& r) const {
        return Intersects(fLeft, fTop, fRight, fBottom, r.fLeft, r.fTop, r.fRight, r.fBottom);
    }

    static bool Intersects(const SkRect& a, const SkRect& b) {
        return Intersects(a.fLeft, a.fTop, a.fRight, a.fBottom, b.fLeft, b.fTop, b.fRight, b.fBottom);
    }

    // Grows to include r; an empty r is ignored and an empty this is replaced.
    void join(const SkRect& r) { this->join(r.fLeft, r.fTop, r.fRight, r.fBottom); }
    void join(SkScalar left, SkScalar top, SkScalar right, SkScalar bottom);

    void joinNonEmptyArg(const SkRect& r) {
        SkASSERT(!r.isEmpty());
        if (fLeft >= fRight || fTop >= fBottom) {
            *this = r;
        } else {
            this->joinPossiblyEmptyRect(r);
        }
    }

    void joinPossiblyEmptyRect(const SkRect& r) {
        fLeft = std::min(fLeft, r.left());
        fTop = std::min(fTop, r.top());
        fRight = std::max(fRight, r.right());
        fBottom = std::max(fBottom, r.bottom());
    }

    // Half-open test: the right and bottom edges are outside.
    bool contains(SkScalar x, SkScalar y) const {
        return x >= fLeft && x < fRight && y >= fTop && y < fBottom;
    }

    bool contains(const SkRect& r) const {
        return !r.isEmpty() && !this->isEmpty() && fLeft <= r.fLeft && fTop <= r.fTop && fRight >= r.fRight &&
               fBottom >= r.fBottom;
    }

    bool contains(const SkIRect& r) const {
        return !r.isEmpty() && !this->isEmpty() && fLeft <= SkIntToScalar(r.fLeft) &&
               fTop <= SkIntToScalar(r.fTop) && fRight >= SkIntToScalar(r.fRight) &&
               fBottom >= SkIntToScalar(r.fBottom);
    }

    void round(SkIRect* dst) const {
        dst->setLTRB(SkScalarRoundToInt(fLeft), SkScalarRoundToInt(fTop), SkScalarRoundToInt(fRight),
                     SkScalarRoundToInt(fBottom));
    }

    void roundOut(SkIRect* dst) const {
        dst->setLTRB(SkScalarFloorToInt(fLeft), SkScalarFloorToInt(fTop), SkScalarCeilToInt(fRight),
                     SkScalarCeilToInt(fBottom));
    }

    void roundOut(SkRect* dst) const {
        dst->setLTRB(SkScalarFloorToScalar(fLeft), SkScalarFloorToScalar(fTop), SkScalarCeilToScalar(fRight),
                     SkScalarCeilToScalar(fBottom));
    }

    void roundIn(SkIRect* dst) const {
        dst->setLTRB(SkScalarCeilToInt(fLeft), SkScalarCeilToInt(fTop), SkScalarFloorToInt(fRight),
                     SkScalarFloorToInt(fBottom));
    }

    SkIRect round() const {
        SkIRect ir;
        this->round(&ir);
        return ir;
    }

    SkIRect roundOut() const {
        SkIRect ir;
        this->roundOut(&ir);
        return ir;
    }

    SkIRect roundIn() const {
        SkIRect ir;
        this->roundIn(&ir);
        return ir;
    }

    void sort() {
        if (fLeft > fRight) {
            std::swap(fLeft, fRight);
        }
        if (fTop > fBottom) {
            std::swap(fTop, fBottom);
        }
    }

    SkRect makeSorted() const {
        return MakeLTRB(std::min(fLeft, fRight), std::min(fTop, fBottom), std::max(fLeft, fRight),
                        std::max(fTop, fBottom));
    }

    const SkScalar* asScalars() const { return &fLeft; }

    // Prints the rectangle as C++ source, in decimal or as exact hex floats.
    void dump(bool asHex) const;
    SkString dumpToString(bool asHex) const;
    void dump() const { this->dump(false); }
    void dumpHex() const { this->dump(true); }

private:
    static bool Intersects(SkScalar al, SkScalar at, SkScalar ar, SkScalar ab, SkScalar bl, SkScalar bt,
                           SkScalar br, SkScalar bb) {
        SkScalar L = std::max(al, bl);
        SkScalar R = std::min(ar, br);
        SkScalar T = std::max(at, bt);
        SkScalar B = std::min(ab, bb);
        return L < R && T < B;
    }
};

inline bool SkIRect::contains(const SkRect& r) const {
    return !r.isEmpty() && !this->isEmpty() && static_cast<SkScalar>(fLeft) <= r.fLeft &&
           static_cast<SkScalar>(fTop) <= r.fTop && static_cast<SkScalar>(fRight) >= r.fRight &&
           static_cast<SkScalar>(fBottom) >= r.fBottom;
}
