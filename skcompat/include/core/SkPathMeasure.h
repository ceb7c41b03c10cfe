#pragma once

#include "include/core/SkContourMeasure.h"

// Measures a path one contour at a time (a thin layer over SkContourMeasureIter).
class SK_API SkPathMeasure {
public:
    SkPathMeasure();
    SkPathMeasure(const SkPath& path, bool forceClosed, SkScalar resScale = 1);
    ~SkPathMeasure();

    SkPathMeasure(const SkPathMeasure&) = delete;
    SkPathMeasure& operator=(const SkPathMeasure&) = delete;

    // Starts over on another path (null measures nothing).
    void setPath(const SkPath* path, bool forceClosed);

    SkScalar getLength();

    [[nodiscard]] bool getPosTan(SkScalar distance, SkPoint* position, SkVector* tangent);

    enum MatrixFlags {
        kGetPosition_MatrixFlag = 0x01,
        kGetTangent_MatrixFlag = 0x02,
        kGetPosAndTan_MatrixFlag = kGetPosition_MatrixFlag | kGetTangent_MatrixFlag
    };

    [[nodiscard]] bool getMatrix(SkScalar distance, SkMatrix* matrix,
                                 MatrixFlags flags = kGetPosAndTan_MatrixFlag);

    [[nodiscard]] bool getSegment(SkScalar startD, SkScalar stopD, SkPath* dst, bool startWithMoveTo);

    bool isClosed();

    // Moves to the next contour of positive length; false when there is none.
    bool nextContour();

    SkContourMeasure* currentMeasure() const { return fContour.get(); }

private:
    SkContourMeasureIter fIter;
    sk_sp<SkContourMeasure> fContour;
};
