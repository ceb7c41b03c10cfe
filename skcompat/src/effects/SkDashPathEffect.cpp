#include "include/effects/SkDashPathEffect.h"

#include "include/core/SkPath.h"
#include "include/core/SkPathMeasure.h"
#include "include/core/SkStrokeRec.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Beyond this many dashes in one path we give up rather than exhaust memory.
constexpr SkScalar kMaxDashCount = 1000000;

bool isEven(int x) {
    return !(x & 1);
}

bool validDashPath(SkScalar phase, const SkScalar intervals[], int count) {
    if (!intervals || count < 2 || !isEven(count)) {
        return false;
    }
    SkScalar length = 0;
    for (int i = 0; i < count; i++) {
        if (intervals[i] < 0) {
            return false;
        }
        length += intervals[i];
    }
    return length > 0 && SkScalarIsFinite(phase) && SkScalarIsFinite(length);
}

// A zero-length line is nudged to a tiny length so the stroker can cap it.
void adjustZeroLengthLine(SkPoint pts[2]) {
    pts[1].fX += std::max(1.001f, pts[1].fX) * SK_ScalarNearlyZero;
}

// Butt-capped strokes of a single straight line are built directly as rectangles.
class SpecialLineRec {
public:
    bool init(const SkPath& src, SkPath* dst, SkStrokeRec* rec, int intervalCount, SkScalar intervalLength) {
        if (rec->isHairlineStyle() || !src.isLine(fPts)) {
            return false;
        }
        if (SkPaint::kButt_Cap != rec->getCap()) {
            return false;
        }
        const SkScalar pathLength = SkPoint::Distance(fPts[0], fPts[1]);
        fTangent = fPts[1] - fPts[0];
        if (fTangent.isZero()) {
            return false;
        }
        fPathLength = pathLength;
        fTangent.scale(SkScalarInvert(pathLength));
        fNormal = {fTangent.fY, -fTangent.fX};
        fNormal.scale(SkScalarHalf(rec->getWidth()));
        SkScalar ptCount = pathLength * intervalCount / intervalLength;
        ptCount = std::min(ptCount, kMaxDashCount);
        if (SkScalarIsNaN(ptCount)) {
            return false;
        }
        dst->incReserve(SkScalarCeilToInt(ptCount) << 2);
        // The rectangles are the stroke already.
        rec->setFillStyle();
        return true;
    }

    void addSegment(SkScalar d0, SkScalar d1, SkPath* path) const {
        d1 = std::min(d1, fPathLength);
        const SkScalar x0 = fPts[0].fX + fTangent.fX * d0;
        const SkScalar x1 = fPts[0].fX + fTangent.fX * d1;
        const SkScalar y0 = fPts[0].fY + fTangent.fY * d0;
        const SkScalar y1 = fPts[0].fY + fTangent.fY * d1;
        const SkPoint pts[4] = {{x0 + fNormal.fX, y0 + fNormal.fY},
                                {x1 + fNormal.fX, y1 + fNormal.fY},
                                {x1 - fNormal.fX, y1 - fNormal.fY},
                                {x0 - fNormal.fX, y0 - fNormal.fY}};
        path->addPoly(pts, 4, false);
    }

private:
    SkPoint fPts[2];
    SkVector fTangent;
    SkVector fNormal;
    SkScalar fPathLength = 0;
};

class DashImpl final : public SkPathEffect {
public:
    DashImpl(const SkScalar intervals[], int count, SkScalar phase)
        : fIntervals(intervals, intervals + count) {
        for (const SkScalar interval : fIntervals) {
            fIntervalLength += interval;
        }
        // Bring the phase into [0, length); a negative phase counts back from the end.
        if (phase < 0) {
            phase = -phase;
            if (phase > fIntervalLength) {
                phase = std::fmod(phase, fIntervalLength);
            }
            phase = fIntervalLength - phase;
            if (phase == fIntervalLength) {
                phase = 0;
            }
        } else if (phase >= fIntervalLength) {
            phase = std::fmod(phase, fIntervalLength);
        }
        fPhase = phase;
        fInitialDashLength = this->findFirstInterval(phase, &fInitialDashIndex);
    }

    const char* getTypeName() const override { return "SkDashImpl"; }

protected:
    bool onFilterPath(SkPath* dst, const SkPath& src, SkStrokeRec* rec, const SkRect*,
                      const SkMatrix&) const override;

    DashType onAsADash(DashInfo* info) const override {
        if (info) {
            const int count = static_cast<int>(fIntervals.size());
            if (info->fCount >= count && info->fIntervals) {
                std::memcpy(info->fIntervals, fIntervals.data(), count * sizeof(SkScalar));
            }
            info->fCount = count;
            info->fPhase = fPhase;
        }
        return kDash_DashType;
    }

private:
    SkScalar findFirstInterval(SkScalar phase, int* index) const {
        for (size_t i = 0; i < fIntervals.size(); ++i) {
            const SkScalar gap = fIntervals[i];
            if (phase > gap || (phase == gap && gap)) {
                phase -= gap;
            } else {
                *index = static_cast<int>(i);
                return gap - phase;
            }
        }
        // Rounding in the total can leave the phase just past the end.
        *index = 0;
        return fIntervals[0];
    }

    std::vector<SkScalar> fIntervals;
    SkScalar fPhase = 0;
    SkScalar fInitialDashLength = -1;
    int fInitialDashIndex = 0;
    SkScalar fIntervalLength = 0;
};

bool DashImpl::onFilterPath(SkPath* dst, const SkPath& src, SkStrokeRec* rec, const SkRect*,
                            const SkMatrix&) const {
    // Dashing is for strokes only.
    const SkStrokeRec::Style style = rec->getStyle();
    if (SkStrokeRec::kFill_Style == style || SkStrokeRec::kStrokeAndFill_Style == style) {
        return false;
    }
    const int count = static_cast<int>(fIntervals.size());
    SkPath zeroLine;
    const SkPath* srcPtr = &src;
    SkPoint linePts[2];
    if (src.isLine(linePts) && linePts[0] == linePts[1]) {
        adjustZeroLengthLine(linePts);
        zeroLine.moveTo(linePts[0]);
        zeroLine.lineTo(linePts[1]);
        srcPtr = &zeroLine;
    }

    SpecialLineRec lineRec;
    const bool specialLine = lineRec.init(*srcPtr, dst, rec, count >> 1, fIntervalLength);
    SkPathMeasure meas(*srcPtr, false, rec->getResScale());
    SkScalar dashCount = 0;
    do {
        bool skipFirstSegment = meas.isClosed();
        bool addedSegment = false;
        const SkScalar length = meas.getLength();
        int index = fInitialDashIndex;

        dashCount += length * (count >> 1) / fIntervalLength;
        if (dashCount > kMaxDashCount) {
            dst->reset();
            return false;
        }

        // Doubles, so extreme length ratios cannot stall the loop on float rounding.
        double distance = 0;
        double dlen = fInitialDashLength;
        while (distance < length) {
            addedSegment = false;
            if (isEven(index) && !skipFirstSegment) {
                addedSegment = true;
                if (specialLine) {
                    lineRec.addSegment(static_cast<SkScalar>(distance),
                                       static_cast<SkScalar>(distance + dlen), dst);
                } else {
                    (void)meas.getSegment(static_cast<SkScalar>(distance),
                                          static_cast<SkScalar>(distance + dlen), dst, true);
                }
            }
            distance += dlen;
            // A closed contour's first dash is added at the end, joined to its last one.
            skipFirstSegment = false;
            index += 1;
            if (index == count) {
                index = 0;
            }
            dlen = fIntervals[index];
        }
        if (meas.isClosed() && isEven(fInitialDashIndex) && fInitialDashLength >= 0) {
            (void)meas.getSegment(0, fInitialDashLength, dst, !addedSegment);
        }
    } while (meas.nextContour());
    return true;
}

} // namespace

sk_sp<SkPathEffect> SkDashPathEffect::Make(const SkScalar intervals[], int count, SkScalar phase) {
    if (!validDashPath(phase, intervals, count)) {
        return nullptr;
    }
    return sk_sp<SkPathEffect>(new DashImpl(intervals, count, phase));
}
