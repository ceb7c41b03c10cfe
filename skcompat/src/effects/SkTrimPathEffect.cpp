#include "include/effects/SkTrimPathEffect.h"

#include "include/core/SkPath.h"
#include "include/core/SkPathMeasure.h"

#include <algorithm>

namespace {

// Appends the pieces of a path between running distances, walking its contours once.
class Segmentator {
public:
    Segmentator(const SkPath& src, SkPath* dst) : fMeasure(src, false), fDst(dst) {}

    // startWithMoveTo false continues the last piece of dst with the first piece added.
    void add(SkScalar start, SkScalar stop, bool startWithMoveTo = true) {
        do {
            const SkScalar nextOffset = fCurrentSegmentOffset + fMeasure.getLength();
            if (start < nextOffset) {
                (void)fMeasure.getSegment(start - fCurrentSegmentOffset, stop - fCurrentSegmentOffset, fDst,
                                          startWithMoveTo);
                startWithMoveTo = true;
                if (stop < nextOffset) {
                    break;
                }
            }
            fCurrentSegmentOffset = nextOffset;
        } while (fMeasure.nextContour());
    }

private:
    SkPathMeasure fMeasure;
    SkPath* fDst;
    SkScalar fCurrentSegmentOffset = 0;
};

class TrimImpl final : public SkPathEffect {
public:
    TrimImpl(SkScalar startT, SkScalar stopT, SkTrimPathEffect::Mode mode)
        : fStartT(startT), fStopT(stopT), fMode(mode) {}

    const char* getTypeName() const override { return "SkTrimPE"; }

protected:
    bool onFilterPath(SkPath* dst, const SkPath& src, SkStrokeRec*, const SkRect*,
                      const SkMatrix&) const override {
        if (fStartT >= fStopT) {
            // Only a normal trim gets here: it keeps nothing.
            return true;
        }
        SkScalar len = 0;
        int contours = 0;
        bool firstClosed = false;
        SkPathMeasure meas(src, false);
        do {
            if (contours++ == 0) {
                firstClosed = meas.isClosed();
            }
            len += meas.getLength();
        } while (meas.nextContour());

        const SkScalar arcStart = len * fStartT;
        const SkScalar arcStop = len * fStopT;
        Segmentator segmentator(src, dst);
        if (fMode == SkTrimPathEffect::Mode::kNormal) {
            if (arcStart < arcStop) {
                segmentator.add(arcStart, arcStop);
            }
        } else {
            // The kept part runs from stop round to start: first the tail, then the head,
            // continuing without a break where a single closed contour wraps round.
            bool tail = false;
            if (arcStop < len) {
                segmentator.add(arcStop, len);
                tail = true;
            }
            if (0 < arcStart) {
                Segmentator head(src, dst);
                head.add(0, arcStart, !(tail && contours == 1 && firstClosed));
            }
        }
        return true;
    }

private:
    const SkScalar fStartT;
    const SkScalar fStopT;
    const SkTrimPathEffect::Mode fMode;
};

} // namespace

sk_sp<SkPathEffect> SkTrimPathEffect::Make(SkScalar startT, SkScalar stopT, Mode mode) {
    if (!SkScalarsAreFinite(startT, stopT)) {
        return nullptr;
    }
    if (startT <= 0 && stopT >= 1 && mode == Mode::kNormal) {
        return nullptr;
    }
    startT = std::clamp(startT, 0.0f, 1.0f);
    stopT = std::clamp(stopT, 0.0f, 1.0f);
    if (startT >= stopT && mode == Mode::kInverted) {
        return nullptr;
    }
    return sk_sp<SkPathEffect>(new TrimImpl(startT, stopT, mode));
}
