#pragma once

#include "include/core/SkPath.h"
#include "include/core/SkPoint.h"
#include "include/core/SkRefCnt.h"

#include <memory>
#include <vector>

class SkMatrix;

// Arc-length measurement of one contour: lengths, positions, tangents and sub-paths.
class SK_API SkContourMeasure : public SkRefCnt {
public:
    SkScalar length() const { return fLength; }

    // Position and unit tangent at a distance along the contour, pinned to [0, length].
    // False when the distance is NaN.
    [[nodiscard]] bool getPosTan(SkScalar distance, SkPoint* position, SkVector* tangent) const;

    enum MatrixFlags {
        kGetPosition_MatrixFlag = 0x01,
        kGetTangent_MatrixFlag = 0x02,
        kGetPosAndTan_MatrixFlag = kGetPosition_MatrixFlag | kGetTangent_MatrixFlag
    };

    [[nodiscard]] bool getMatrix(SkScalar distance, SkMatrix* matrix,
                                 MatrixFlags flags = kGetPosAndTan_MatrixFlag) const;

    // Appends the piece between two distances to dst; false when the range is empty.
    [[nodiscard]] bool getSegment(SkScalar startD, SkScalar stopD, SkPath* dst, bool startWithMoveTo) const;

    bool isClosed() const { return fIsClosed; }

private:
    friend class SkContourMeasureIter;

    // One measured piece: the running distance at its end, the index of its curve's
    // first point, the curve kind and the end parameter in 30-bit fixed point.
    struct Segment {
        SkScalar fDistance;
        unsigned fPtIndex;
        unsigned fTValue : 30;
        unsigned fType : 2;

        SkScalar getScalarT() const;
    };

    SkContourMeasure(std::vector<Segment>&& segs, std::vector<SkPoint>&& pts, SkScalar length, bool isClosed);

    // The first piece after seg that belongs to another curve.
    static const Segment* NextSegment(const Segment* seg);

    const Segment* distanceToSegment(SkScalar distance, SkScalar* t) const;

    std::vector<Segment> fSegments;
    std::vector<SkPoint> fPts; // conics keep their weight in the point after the start
    SkScalar fLength;
    bool fIsClosed;
};

// Walks the contours of a path, measuring each non-empty one in turn.
class SK_API SkContourMeasureIter {
public:
    SkContourMeasureIter();
    // resScale > 1 measures more finely, for paths drawn enlarged.
    SkContourMeasureIter(const SkPath& path, bool forceClosed, SkScalar resScale = 1);
    ~SkContourMeasureIter();

    SkContourMeasureIter(SkContourMeasureIter&&);
    SkContourMeasureIter& operator=(SkContourMeasureIter&&);

    void reset(const SkPath& path, bool forceClosed, SkScalar resScale = 1);

    // The next contour of positive length, or null when there are no more.
    sk_sp<SkContourMeasure> next();

private:
    class Impl;
    std::unique_ptr<Impl> fImpl;
};
