#pragma once

#include "include/core/SkMatrix.h"
#include "include/core/SkPathTypes.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRect.h"
#include "include/core/SkRefCnt.h"
#include "include/core/SkScalar.h"
#include "include/core/SkTypes.h"

#include <atomic>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <vector>

class SkRRect;
class SkWStream;

// A sequence of contours made of lines, quadratics, conics and cubics, with a fill rule.
// Geometry is single precision; every builder appends exactly the verbs, points and conic
// weights that skia's SkPath appends.
class SK_API SkPath {
public:
    enum ArcSize {
        kSmall_ArcSize,
        kLarge_ArcSize,
    };

    enum AddPathMode {
        kAppend_AddPathMode,
        kExtend_AddPathMode,
    };

    enum SegmentMask {
        kLine_SegmentMask = kLine_SkPathSegmentMask,
        kQuad_SegmentMask = kQuad_SkPathSegmentMask,
        kConic_SegmentMask = kConic_SkPathSegmentMask,
        kCubic_SegmentMask = kCubic_SkPathSegmentMask,
    };

    enum Verb {
        kMove_Verb = static_cast<int>(SkPathVerb::kMove),
        kLine_Verb = static_cast<int>(SkPathVerb::kLine),
        kQuad_Verb = static_cast<int>(SkPathVerb::kQuad),
        kConic_Verb = static_cast<int>(SkPathVerb::kConic),
        kCubic_Verb = static_cast<int>(SkPathVerb::kCubic),
        kClose_Verb = static_cast<int>(SkPathVerb::kClose),
        kDone_Verb = kClose_Verb + 1,
    };

    static SkPath Make(const SkPoint pts[], int pointCount, const uint8_t verbs[], int verbCount,
                       const SkScalar conicWeights[], int conicWeightCount, SkPathFillType fillType,
                       bool isVolatile = false);
    static SkPath Rect(const SkRect& rect, SkPathDirection dir = SkPathDirection::kCW,
                       unsigned startIndex = 0);
    static SkPath Oval(const SkRect& oval, SkPathDirection dir = SkPathDirection::kCW);
    static SkPath Oval(const SkRect& oval, SkPathDirection dir, unsigned startIndex);
    static SkPath Circle(SkScalar centerX, SkScalar centerY, SkScalar radius,
                         SkPathDirection dir = SkPathDirection::kCW);
    static SkPath RRect(const SkRRect& rrect, SkPathDirection dir = SkPathDirection::kCW);
    static SkPath RRect(const SkRRect& rrect, SkPathDirection dir, unsigned startIndex);
    static SkPath RRect(const SkRect& bounds, SkScalar rx, SkScalar ry,
                        SkPathDirection dir = SkPathDirection::kCW);
    static SkPath Polygon(const SkPoint pts[], int count, bool isClosed,
                          SkPathFillType fillType = SkPathFillType::kWinding, bool isVolatile = false);
    static SkPath Polygon(const std::initializer_list<SkPoint>& list, bool isClosed,
                          SkPathFillType fillType = SkPathFillType::kWinding, bool isVolatile = false) {
        return Polygon(list.begin(), static_cast<int>(list.size()), isClosed, fillType, isVolatile);
    }
    static SkPath Line(const SkPoint a, const SkPoint b);

    SkPath();
    // Copies share their geometry until one of them changes it.
    SkPath(const SkPath&) = default;
    // A moved-from path is empty.
    SkPath(SkPath&& other) noexcept;
    SkPath& operator=(const SkPath&) = default;
    SkPath& operator=(SkPath&& other) noexcept;
    ~SkPath() = default;

    friend SK_API bool operator==(const SkPath& a, const SkPath& b);
    friend bool operator!=(const SkPath& a, const SkPath& b) { return !(a == b); }

    bool isInterpolatable(const SkPath& compare) const;
    bool interpolate(const SkPath& ending, SkScalar weight, SkPath* out) const;

    SkPathFillType getFillType() const { return fFillType; }
    void setFillType(SkPathFillType ft) { fFillType = ft; }
    bool isInverseFillType() const { return SkPathFillType_IsInverse(fFillType); }
    void toggleInverseFillType() { fFillType = static_cast<SkPathFillType>(static_cast<int>(fFillType) ^ 2); }

    bool isConvex() const;
    bool isOval(SkRect* bounds) const;
    bool isRect(SkRect* rect, bool* isClosed = nullptr, SkPathDirection* direction = nullptr) const;
    bool isLine(SkPoint line[2]) const;

    SkPath& reset();
    SkPath& rewind();

    bool isEmpty() const { return fData->fVerbs.empty(); }
    bool isLastContourClosed() const;
    bool isFinite() const {
        fData->ensureBounds();
        return fData->fIsFinite;
    }
    bool isVolatile() const { return fIsVolatile; }
    SkPath& setIsVolatile(bool isVolatile) {
        fIsVolatile = isVolatile;
        return *this;
    }

    int countPoints() const { return static_cast<int>(fData->fPoints.size()); }
    SkPoint getPoint(int index) const;
    int getPoints(SkPoint points[], int max) const;
    int countVerbs() const { return static_cast<int>(fData->fVerbs.size()); }
    int getVerbs(uint8_t verbs[], int max) const;
    size_t approximateBytesUsed() const;
    void swap(SkPath& other);

    // Bounds of every point, trailing moves included; empty when a point is not finite.
    const SkRect& getBounds() const {
        fData->ensureBounds();
        return fData->fBounds;
    }
    void updateBoundsCache() const { fData->ensureBounds(); }
    // Bounds of the curves themselves rather than of their control points.
    SkRect computeTightBounds() const;

    void incReserve(int extraPtCount, int extraVerbCount = 0, int extraConicCount = 0);

    SkPath& moveTo(SkScalar x, SkScalar y);
    SkPath& moveTo(const SkPoint& p) { return this->moveTo(p.fX, p.fY); }
    SkPath& rMoveTo(SkScalar dx, SkScalar dy);
    SkPath& lineTo(SkScalar x, SkScalar y);
    SkPath& lineTo(const SkPoint& p) { return this->lineTo(p.fX, p.fY); }
    SkPath& rLineTo(SkScalar dx, SkScalar dy);
    SkPath& quadTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2);
    SkPath& quadTo(const SkPoint& p1, const SkPoint& p2) { return this->quadTo(p1.fX, p1.fY, p2.fX, p2.fY); }
    SkPath& rQuadTo(SkScalar dx1, SkScalar dy1, SkScalar dx2, SkScalar dy2);
    SkPath& conicTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar w);
    SkPath& conicTo(const SkPoint& p1, const SkPoint& p2, SkScalar w) {
        return this->conicTo(p1.fX, p1.fY, p2.fX, p2.fY, w);
    }
    SkPath& rConicTo(SkScalar dx1, SkScalar dy1, SkScalar dx2, SkScalar dy2, SkScalar w);
    SkPath& cubicTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar x3, SkScalar y3);
    SkPath& cubicTo(const SkPoint& p1, const SkPoint& p2, const SkPoint& p3) {
        return this->cubicTo(p1.fX, p1.fY, p2.fX, p2.fY, p3.fX, p3.fY);
    }
    SkPath& rCubicTo(SkScalar dx1, SkScalar dy1, SkScalar dx2, SkScalar dy2, SkScalar dx3, SkScalar dy3);

    SkPath& arcTo(const SkRect& oval, SkScalar startAngle, SkScalar sweepAngle, bool forceMoveTo);
    SkPath& arcTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar radius);
    SkPath& arcTo(const SkPoint p1, const SkPoint p2, SkScalar radius) {
        return this->arcTo(p1.fX, p1.fY, p2.fX, p2.fY, radius);
    }
    SkPath& arcTo(SkScalar rx, SkScalar ry, SkScalar xAxisRotate, ArcSize largeArc, SkPathDirection sweep,
                  SkScalar x, SkScalar y);
    SkPath& arcTo(const SkPoint r, SkScalar xAxisRotate, ArcSize largeArc, SkPathDirection sweep,
                  const SkPoint xy) {
        return this->arcTo(r.fX, r.fY, xAxisRotate, largeArc, sweep, xy.fX, xy.fY);
    }
    SkPath& rArcTo(SkScalar rx, SkScalar ry, SkScalar xAxisRotate, ArcSize largeArc, SkPathDirection sweep,
                   SkScalar dx, SkScalar dy);

    SkPath& close();

    // Approximates the conic by 2^pow2 quadratics: fills 1 + 2 * 2^pow2 points, returns the count of quads.
    static int ConvertConicToQuads(const SkPoint& p0, const SkPoint& p1, const SkPoint& p2, SkScalar w,
                                   SkPoint pts[], int pow2);

    SkPath& addRect(const SkRect& rect, SkPathDirection dir, unsigned startIndex);
    SkPath& addRect(const SkRect& rect, SkPathDirection dir = SkPathDirection::kCW) {
        return this->addRect(rect, dir, 0);
    }
    SkPath& addRect(SkScalar left, SkScalar top, SkScalar right, SkScalar bottom,
                    SkPathDirection dir = SkPathDirection::kCW) {
        return this->addRect(SkRect::MakeLTRB(left, top, right, bottom), dir, 0);
    }
    SkPath& addOval(const SkRect& oval, SkPathDirection dir = SkPathDirection::kCW) {
        return this->addOval(oval, dir, 1);
    }
    SkPath& addOval(const SkRect& oval, SkPathDirection dir, unsigned startIndex);
    SkPath& addCircle(SkScalar x, SkScalar y, SkScalar radius, SkPathDirection dir = SkPathDirection::kCW);
    SkPath& addArc(const SkRect& oval, SkScalar startAngle, SkScalar sweepAngle);
    SkPath& addRoundRect(const SkRect& rect, SkScalar rx, SkScalar ry,
                         SkPathDirection dir = SkPathDirection::kCW);
    SkPath& addRoundRect(const SkRect& rect, const SkScalar radii[],
                         SkPathDirection dir = SkPathDirection::kCW);
    SkPath& addRRect(const SkRRect& rrect, SkPathDirection dir = SkPathDirection::kCW);
    SkPath& addRRect(const SkRRect& rrect, SkPathDirection dir, unsigned startIndex);
    SkPath& addPoly(const SkPoint pts[], int count, bool close);
    SkPath& addPoly(const std::initializer_list<SkPoint>& list, bool close) {
        return this->addPoly(list.begin(), static_cast<int>(list.size()), close);
    }
    SkPath& addPath(const SkPath& src, SkScalar dx, SkScalar dy, AddPathMode mode = kAppend_AddPathMode);
    SkPath& addPath(const SkPath& src, AddPathMode mode = kAppend_AddPathMode) {
        return this->addPath(src, SkMatrix::I(), mode);
    }
    SkPath& addPath(const SkPath& src, const SkMatrix& matrix, AddPathMode mode = kAppend_AddPathMode);
    SkPath& reverseAddPath(const SkPath& src);

    void offset(SkScalar dx, SkScalar dy, SkPath* dst) const;
    SkPath& offset(SkScalar dx, SkScalar dy) {
        this->offset(dx, dy, this);
        return *this;
    }
    void transform(const SkMatrix& matrix, SkPath* dst,
                   SkApplyPerspectiveClip pc = SkApplyPerspectiveClip::kYes) const;
    SkPath& transform(const SkMatrix& matrix, SkApplyPerspectiveClip pc = SkApplyPerspectiveClip::kYes) {
        this->transform(matrix, this, pc);
        return *this;
    }
    SkPath makeTransform(const SkMatrix& matrix,
                         SkApplyPerspectiveClip pc = SkApplyPerspectiveClip::kYes) const {
        SkPath dst;
        this->transform(matrix, &dst, pc);
        return dst;
    }
    SkPath makeScale(SkScalar sx, SkScalar sy) const {
        return this->makeTransform(SkMatrix::Scale(sx, sy), SkApplyPerspectiveClip::kNo);
    }
    SkPath makeOffset(SkScalar dx, SkScalar dy) const {
        SkPath dst;
        this->offset(dx, dy, &dst);
        return dst;
    }

    bool getLastPt(SkPoint* lastPt) const;
    void setLastPt(SkScalar x, SkScalar y);
    void setLastPt(const SkPoint& p) { this->setLastPt(p.fX, p.fY); }
    void setPt(int index, SkScalar x, SkScalar y);

    uint32_t getSegmentMasks() const { return fData->fSegmentMask; }

    // Walks the contours as drawing sees them: a close whose contour does not end at its start
    // first reports the closing line; with forceClose every open contour is closed that way too.
    class SK_API Iter {
    public:
        Iter();
        Iter(const SkPath& path, bool forceClose);
        void setPath(const SkPath& path, bool forceClose);
        Verb next(SkPoint pts[4]);
        SkScalar conicWeight() const { return fWeights[fWeightIndex]; }
        bool isCloseLine() const { return fCloseLine; }
        bool isClosedContour() const;

    private:
        Verb autoClose(SkPoint pts[2]);

        const SkPoint* fPts = nullptr;
        const uint8_t* fVerbs = nullptr;
        const uint8_t* fVerbStop = nullptr;
        const SkScalar* fWeights = nullptr;
        int fWeightIndex = -1;
        SkPoint fMoveTo = {0, 0};
        SkPoint fLastPt = {0, 0};
        bool fForceClose = false;
        bool fNeedClose = false;
        bool fCloseLine = false;
    };

    // Walks the stored verbs as they are: no closing lines, no injected moves.
    class SK_API RawIter {
    public:
        RawIter() = default;
        explicit RawIter(const SkPath& path) { this->setPath(path); }
        void setPath(const SkPath& path);
        Verb next(SkPoint pts[4]);
        Verb peek() const;
        SkScalar conicWeight() const { return fConicWeight; }

    private:
        const SkPoint* fPts = nullptr;
        const uint8_t* fVerbs = nullptr;
        const uint8_t* fVerbStop = nullptr;
        const SkScalar* fWeights = nullptr;
        SkScalar fConicWeight = 0;
    };

    bool contains(SkScalar x, SkScalar y) const;

    // Writes one builder statement per iterated verb, as skia's dump does; a null stream prints
    // through SkDebugf.
    void dump(SkWStream* stream, bool dumpAsHex) const;
    void dump() const { this->dump(nullptr, false); }
    void dumpHex() const { this->dump(nullptr, true); }

    bool isValid() const { return true; }

private:
    friend class Iter;
    friend class RawIter;
    friend class SkPathPriv;

    void resetFields();
    void injectMoveToIfNeeded();
    SkPoint* growForVerb(SkPathVerb verb, SkScalar weight = 0);
    void appendedPoints(size_t first);
    // The bounds are worked out again when next asked for.
    void recomputeBounds();
    // Keeps the bounds right after one point moved.
    void movedPoint(const SkPoint& from, const SkPoint& to);
    void recomputeSegmentMask();
    bool hasOnlyMoveTos() const;
    bool computeConvexity() const;

    // The geometry, shared by copies: every change goes through edit(), which first makes it this
    // path's own. Sharing counts references with acquire and release ordering, so a copy found unique
    // may be changed in place whatever other threads did with its former sharers. Bounds are worked out
    // when first asked for after a point moved; the result (and convexity) is cached in the shared
    // geometry, safely when several threads ask at once.
    struct Data : SkNVRefCnt<Data> {
        Data() = default;
        Data(const Data& other);

        // Brings fBounds and fIsFinite up to date with the points.
        void ensureBounds() const {
            if (fBoundsDirty.load(std::memory_order_acquire)) {
                this->computeBounds();
            }
        }
        void computeBounds() const;

        std::vector<SkPoint> fPoints;
        std::vector<uint8_t> fVerbs;
        std::vector<SkScalar> fConicWeights;
        mutable SkRect fBounds = SkRect::MakeEmpty();
        mutable bool fIsFinite = true;
        mutable std::atomic<bool> fBoundsDirty{false};
        mutable std::atomic_flag fBoundsLock = ATOMIC_FLAG_INIT;
        // kUnknownConvexity until isConvex() has looked.
        mutable std::atomic<int8_t> fConvexity{kUnknownConvexity};
        uint8_t fSegmentMask = 0;
        // Set by addOval on a path holding nothing but moves; any later edit clears it.
        bool fIsOval = false;
    };
    static constexpr int8_t kUnknownConvexity = -1;
    static const sk_sp<Data>& EmptyData();
    Data& edit();

    sk_sp<Data> fData;
    // Index of the current contour's move point; ~index once that contour is closed, so the
    // next segment knows to start a contour there.
    int fLastMoveToIndex = ~0;
    SkPathFillType fFillType = SkPathFillType::kWinding;
    bool fIsVolatile = false;
};
