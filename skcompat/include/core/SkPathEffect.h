#pragma once

#include "include/core/SkFlattenable.h"
#include "include/core/SkScalar.h"

#include <cstdint>

class SkMatrix;
class SkPath;
class SkStrokeRec;
struct SkRect;

// Changes a path's geometry before it is drawn (dashing, trimming, ...).
class SK_API SkPathEffect : public SkFlattenable {
public:
    static SkFlattenable::Type GetFlattenableType() { return kSkPathEffect_Type; }
    SkFlattenable::Type getFlattenableType() const override { return kSkPathEffect_Type; }

    enum DashType { kNone_DashType, kDash_DashType };

    struct DashInfo {
        DashInfo() = default;
        DashInfo(SkScalar* intervals, int32_t count, SkScalar phase)
            : fIntervals(intervals), fCount(count), fPhase(phase) {}

        SkScalar* fIntervals = nullptr; // filled when it has room for fCount values
        int32_t fCount = 0;
        SkScalar fPhase = 0; // offset into the dash pattern, within [0, total length)
    };

    // Whether this effect is a dash; if info is given it receives the dash pattern.
    DashType asADash(DashInfo* info) const;

    // Writes the effect's result for src into dst (which may be src) and may change rec,
    // for example to fill what was to be stroked. False when the effect does not apply;
    // dst is then unspecified.
    bool filterPath(SkPath* dst, const SkPath& src, SkStrokeRec* rec, const SkRect* cullR) const;
    bool filterPath(SkPath* dst, const SkPath& src, SkStrokeRec* rec, const SkRect* cullR,
                    const SkMatrix& ctm) const;

protected:
    virtual bool onFilterPath(SkPath* dst, const SkPath& src, SkStrokeRec* rec, const SkRect* cullR,
                              const SkMatrix& ctm) const = 0;
    virtual DashType onAsADash(DashInfo*) const { return kNone_DashType; }
};
