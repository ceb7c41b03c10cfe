#include "include/core/SkPath.h"

#include <cstring>

SkPath::Iter::Iter() = default;

SkPath::Iter::Iter(const SkPath& path, bool forceClose) {
    this->setPath(path, forceClose);
}

void SkPath::Iter::setPath(const SkPath& path, bool forceClose) {
    fPts = path.fData->fPoints.data();
    fVerbs = path.fData->fVerbs.data();
    fVerbStop = fVerbs + path.fData->fVerbs.size();
    fWeights = path.fData->fConicWeights.data();
    fWeightIndex = -1;
    fLastPt = {0, 0};
    fMoveTo = {0, 0};
    fForceClose = forceClose;
    fNeedClose = false;
    fCloseLine = false;
}

bool SkPath::Iter::isClosedContour() const {
    if (fVerbs == nullptr || fVerbs == fVerbStop) {
        return false;
    }
    if (fForceClose) {
        return true;
    }
    const uint8_t* verbs = fVerbs;
    if (kMove_Verb == *verbs) {
        verbs += 1;
    }
    while (verbs < fVerbStop) {
        const unsigned v = *verbs++;
        if (kMove_Verb == v) {
            break;
        }
        if (kClose_Verb == v) {
            return true;
        }
    }
    return false;
}

SkPath::Verb SkPath::Iter::autoClose(SkPoint pts[2]) {
    if (fLastPt != fMoveTo) {
        // NaN points never compare equal, yet they must not produce a closing line.
        if (SkScalarIsNaN(fLastPt.fX) || SkScalarIsNaN(fLastPt.fY) || SkScalarIsNaN(fMoveTo.fX) ||
            SkScalarIsNaN(fMoveTo.fY)) {
            return kClose_Verb;
        }
        pts[0] = fLastPt;
        pts[1] = fMoveTo;
        fLastPt = fMoveTo;
        fCloseLine = true;
        return kLine_Verb;
    }
    pts[0] = fMoveTo;
    return kClose_Verb;
}

SkPath::Verb SkPath::Iter::next(SkPoint pts[4]) {
    if (fVerbs == fVerbStop) {
        if (fNeedClose) {
            if (kLine_Verb == this->autoClose(pts)) {
                return kLine_Verb;
            }
            fNeedClose = false;
            return kClose_Verb;
        }
        return kDone_Verb;
    }
    unsigned verb = *fVerbs++;
    const SkPoint* srcPts = fPts;
    switch (verb) {
    case kMove_Verb:
        if (fNeedClose) {
            fVerbs--; // revisit the move after closing
            verb = this->autoClose(pts);
            if (verb == kClose_Verb) {
                fNeedClose = false;
            }
            return static_cast<Verb>(verb);
        }
        if (fVerbs == fVerbStop) { // a trailing move is not reported
            return kDone_Verb;
        }
        fMoveTo = *srcPts;
        pts[0] = *srcPts;
        srcPts += 1;
        fLastPt = fMoveTo;
        fNeedClose = fForceClose;
        break;
    case kLine_Verb:
        pts[0] = fLastPt;
        pts[1] = srcPts[0];
        fLastPt = srcPts[0];
        fCloseLine = false;
        srcPts += 1;
        break;
    case kConic_Verb:
        fWeightIndex += 1;
        [[fallthrough]];
    case kQuad_Verb:
        pts[0] = fLastPt;
        std::memcpy(&pts[1], srcPts, 2 * sizeof(SkPoint));
        fLastPt = srcPts[1];
        srcPts += 2;
        break;
    case kCubic_Verb:
        pts[0] = fLastPt;
        std::memcpy(&pts[1], srcPts, 3 * sizeof(SkPoint));
        fLastPt = srcPts[2];
        srcPts += 3;
        break;
    case kClose_Verb:
        verb = this->autoClose(pts);
        if (verb == kLine_Verb) {
            fVerbs--; // report the close itself next time
        } else {
            fNeedClose = false;
        }
        fLastPt = fMoveTo;
        break;
    }
    fPts = srcPts;
    return static_cast<Verb>(verb);
}

void SkPath::RawIter::setPath(const SkPath& path) {
    fPts = path.fData->fPoints.data();
    fVerbs = path.fData->fVerbs.data();
    fVerbStop = fVerbs + path.fData->fVerbs.size();
    fWeights = path.fData->fConicWeights.data();
    fConicWeight = 0;
}

SkPath::Verb SkPath::RawIter::next(SkPoint pts[4]) {
    if (fVerbs == fVerbStop) {
        return kDone_Verb;
    }
    const unsigned verb = *fVerbs++;
    // Segments report the previous point first; the path always starts with a move.
    switch (verb) {
    case kMove_Verb:
        pts[0] = *fPts;
        fPts += 1;
        break;
    case kLine_Verb:
        std::memcpy(pts, fPts - 1, 2 * sizeof(SkPoint));
        fPts += 1;
        break;
    case kConic_Verb:
        fConicWeight = *fWeights++;
        [[fallthrough]];
    case kQuad_Verb:
        std::memcpy(pts, fPts - 1, 3 * sizeof(SkPoint));
        fPts += 2;
        break;
    case kCubic_Verb:
        std::memcpy(pts, fPts - 1, 4 * sizeof(SkPoint));
        fPts += 3;
        break;
    case kClose_Verb:
        break;
    }
    return static_cast<Verb>(verb);
}

SkPath::Verb SkPath::RawIter::peek() const {
    return fVerbs == fVerbStop ? kDone_Verb : static_cast<Verb>(*fVerbs);
}
