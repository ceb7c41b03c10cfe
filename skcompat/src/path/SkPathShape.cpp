#include "include/core/SkPath.h"

#include "src/geometry/SkGeometry.h"

#include <algorithm>

// Shape queries: tight bounds, convexity and rectangle recognition.

namespace {

int quadExtremas(const SkPoint src[3], SkPoint extremas[3]) {
    SkScalar ts[2];
    int n = SkFindQuadExtrema(src[0].fX, src[1].fX, src[2].fX, ts);
    n += SkFindQuadExtrema(src[0].fY, src[1].fY, src[2].fY, &ts[n]);
    for (int i = 0; i < n; ++i) {
        extremas[i] = SkEvalQuadAt(src, ts[i]);
    }
    extremas[n] = src[2];
    return n + 1;
}

int conicExtremas(const SkPoint src[3], SkScalar w, SkPoint extremas[3]) {
    SkConic conic(src, w);
    SkScalar ts[2];
    int n = conic.findXExtrema(ts) ? 1 : 0;
    n += conic.findYExtrema(&ts[n]) ? 1 : 0;
    for (int i = 0; i < n; ++i) {
        extremas[i] = conic.evalAt(ts[i]);
    }
    extremas[n] = src[2];
    return n + 1;
}

int cubicExtremas(const SkPoint src[4], SkPoint extremas[5]) {
    SkScalar ts[4];
    int n = SkFindCubicExtrema(src[0].fX, src[1].fX, src[2].fX, src[3].fX, ts);
    n += SkFindCubicExtrema(src[0].fY, src[1].fY, src[2].fY, src[3].fY, &ts[n]);
    for (int i = 0; i < n; ++i) {
        SkEvalCubicAt(src, ts[i], &extremas[i], nullptr, nullptr);
    }
    extremas[n] = src[3];
    return n + 1;
}

enum class DirChange { kUnknown, kLeft, kRight, kStraight, kBackwards, kInvalid };

// Follows one contour's turns: convex when every turn goes the same way and the contour doubles
// back at most twice.
class Convexicator {
public:
    bool hasDirection() const { return fExpectedDir != DirChange::kInvalid; }
    int reversals() const { return fReversals; }

    void setMovePt(const SkPoint& pt) {
        fFirstPt = fLastPt = pt;
        fExpectedDir = DirChange::kInvalid;
    }

    bool addPt(const SkPoint& pt) {
        if (fLastPt == pt) {
            return true;
        }
        // The first non-zero vector after the move (the path may have doubled back already).
        if (fFirstPt == fLastPt && fExpectedDir == DirChange::kInvalid && fLastVec.equals(0, 0)) {
            fLastVec = pt - fLastPt;
            fFirstVec = fLastVec;
        } else if (!this->addVec(pt - fLastPt)) {
            return false;
        }
        fLastPt = pt;
        return true;
    }

    // Closes the contour and checks the turn onto the first edge too.
    bool close() { return this->addPt(fFirstPt) && this->addVec(fFirstVec); }

    // Quick rejection: the signs of the edge vectors change at most three times per axis.
    static bool mayBeConvex(const SkPoint points[], int count) {
        if (count <= 3) {
            return true;
        }
        constexpr int kValueNeverReturnedBySign = 2;
        const SkPoint* last = points + count;
        SkPoint currPt = *points++;
        SkPoint firstPt = currPt;
        int dxes = 0;
        int dyes = 0;
        int lastSx = kValueNeverReturnedBySign;
        int lastSy = kValueNeverReturnedBySign;
        for (int outerLoop = 0; outerLoop < 2; ++outerLoop) {
            while (points != last) {
                SkVector vec = *points - currPt;
                if (!vec.isZero()) {
                    if (!vec.isFinite()) {
                        return true; // undecided here
                    }
                    int sx = vec.fX < 0;
                    int sy = vec.fY < 0;
                    dxes += (sx != lastSx);
                    dyes += (sy != lastSy);
                    if (dxes > 3 || dyes > 3) {
                        return false;
                    }
                    lastSx = sx;
                    lastSy = sy;
                }
                currPt = *points++;
                if (outerLoop) {
                    break;
                }
            }
            points = &firstPt;
        }
        return true;
    }

private:
    DirChange directionChange(const SkVector& curVec) const {
        SkScalar cross = SkPoint::CrossProduct(fLastVec, curVec);
        if (!SkScalarIsFinite(cross)) {
            return DirChange::kUnknown;
        }
        if (cross == 0) {
            return fLastVec.dot(curVec) < 0 ? DirChange::kBackwards : DirChange::kStraight;
        }
        return 1 == SkScalarSignAsInt(cross) ? DirChange::kRight : DirChange::kLeft;
    }

    bool addVec(const SkVector& curVec) {
        DirChange dir = this->directionChange(curVec);
        switch (dir) {
        case DirChange::kLeft:
        case DirChange::kRight:
            if (DirChange::kInvalid == fExpectedDir) {
                fExpectedDir = dir;
            } else if (dir != fExpectedDir) {
                return false;
            }
            fLastVec = curVec;
            break;
        case DirChange::kStraight:
            break;
        case DirChange::kBackwards:
            // A line there and back reverses twice; more makes it concave.
            fLastVec = curVec;
            return ++fReversals < 3;
        case DirChange::kUnknown:
        case DirChange::kInvalid:
            return false;
        }
        return true;
    }

    SkPoint fFirstPt = {0, 0};
    SkVector fFirstVec = {0, 0};
    SkPoint fLastPt = {0, 0};
    SkVector fLastVec = {0, 0};
    DirChange fExpectedDir = DirChange::kInvalid;
    int fReversals = 0;
};

int rectMakeDir(SkScalar dx, SkScalar dy) {
    return ((0 != dx) << 0) | ((dx > 0 || dy > 0) << 1);
}

} // namespace

SkRect SkPath::computeTightBounds() const {
    if (0 == this->countVerbs()) {
        return SkRect::MakeEmpty();
    }
    if (this->getSegmentMasks() == kLine_SegmentMask) {
        return this->getBounds();
    }
    SkPoint extremas[5];
    SkPoint min = fData->fPoints[0];
    SkPoint max = fData->fPoints[0];
    RawIter iter(*this);
    SkPoint pts[4];
    for (Verb verb; (verb = iter.next(pts)) != kDone_Verb;) {
        int count = 0;
        switch (verb) {
        case kMove_Verb:
            extremas[0] = pts[0];
            count = 1;
            break;
        case kLine_Verb:
            extremas[0] = pts[1];
            count = 1;
            break;
        case kQuad_Verb:
            count = quadExtremas(pts, extremas);
            break;
        case kConic_Verb:
            count = conicExtremas(pts, iter.conicWeight(), extremas);
            break;
        case kCubic_Verb:
            count = cubicExtremas(pts, extremas);
            break;
        default:
            break;
        }
        for (int i = 0; i < count; ++i) {
            min.fX = std::min(min.fX, extremas[i].fX);
            min.fY = std::min(min.fY, extremas[i].fY);
            max.fX = std::max(max.fX, extremas[i].fX);
            max.fY = std::max(max.fY, extremas[i].fY);
        }
    }
    return SkRect::MakeLTRB(min.fX, min.fY, max.fX, max.fY);
}

bool SkPath::isConvex() const {
    const int8_t cached = fData->fConvexity.load(std::memory_order_relaxed);
    if (cached != kUnknownConvexity) {
        return cached != 0;
    }
    const bool convex = this->computeConvexity();
    fData->fConvexity.store(convex ? 1 : 0, std::memory_order_relaxed);
    return convex;
}

bool SkPath::computeConvexity() const {
    if (!this->isFinite()) {
        return false;
    }
    // Leading and trailing moves do not matter; a move between other verbs means several contours.
    int pointCount = this->countPoints();
    int leadingMoves = 0;
    while (leadingMoves < this->countVerbs() && fData->fVerbs[leadingMoves] == kMove_Verb) {
        ++leadingMoves;
    }
    const int skipCount = leadingMoves - 1;
    if (fLastMoveToIndex >= 0) {
        if (fLastMoveToIndex == pointCount - 1) {
            for (int v = this->countVerbs() - 1; v > 0 && fData->fVerbs[v] == kMove_Verb; --v) {
                pointCount--;
            }
        } else if (fLastMoveToIndex != skipCount) {
            return false;
        }
    }
    const SkPoint* points = fData->fPoints.data();
    if (skipCount > 0) {
        points += skipCount;
        pointCount -= skipCount;
    }
    if (!Convexicator::mayBeConvex(points, pointCount)) {
        return false;
    }

    int contourCount = 0;
    bool needsClose = false;
    Convexicator state;
    RawIter iter(*this);
    SkPoint pts[4];
    for (Verb verb; (verb = iter.next(pts)) != kDone_Verb;) {
        // The last of the leading moves starts the contour.
        if (contourCount == 0) {
            if (verb == kMove_Verb) {
                state.setMovePt(pts[0]);
            } else {
                contourCount++;
                needsClose = true;
            }
        }
        if (contourCount == 1) {
            if (verb == kClose_Verb || verb == kMove_Verb) {
                if (!state.close()) {
                    return false;
                }
                needsClose = false;
                contourCount++;
            } else {
                const int count = verb == kLine_Verb ? 1 : verb == kCubic_Verb ? 3 : 2;
                for (int i = 1; i <= count; ++i) {
                    if (!state.addPt(pts[i])) {
                        return false;
                    }
                }
            }
        } else if (verb != kMove_Verb) {
            // Anything but trailing moves after the first contour makes a second contour.
            return false;
        }
    }
    if (needsClose && !state.close()) {
        return false;
    }
    // A contour that never turns (a line, or a point) is convex unless it doubles back too often.
    if (!state.hasDirection() && !this->getBounds().isEmpty()) {
        return state.reversals() < 3;
    }
    return true;
}

bool SkPath::isRect(SkRect* rect, bool* isClosed, SkPathDirection* direction) const {
    int corners = 0;
    SkPoint closeXY;
    SkPoint lineStart = {0, 0};
    const SkPoint* firstPt = nullptr; // last of the leading moves
    const SkPoint* lastPt = nullptr;  // end of the last line
    SkPoint firstCorner = {0, 0};
    SkPoint thirdCorner = {0, 0};
    const SkPoint* pts = fData->fPoints.data();
    signed char directions[] = {-1, -1, -1, -1, -1}; // 0 to 3; -1 while unset
    bool closedOrMoved = false;
    bool autoClose = false;
    const int verbCount = this->countVerbs();
    for (int currVerb = 0; currVerb < verbCount; ++currVerb) {
        const uint8_t verb = fData->fVerbs[currVerb];
        switch (verb) {
        case kClose_Verb:
            autoClose = true;
            [[fallthrough]];
        case kLine_Verb: {
            if (kClose_Verb != verb) {
                lastPt = pts;
            }
            SkPoint lineEnd = kClose_Verb == verb ? *firstPt : *pts++;
            SkVector lineDelta = lineEnd - lineStart;
            if (lineDelta.fX && lineDelta.fY) {
                return false; // diagonal
            }
            if (!lineDelta.isFinite()) {
                return false;
            }
            if (lineStart == lineEnd) {
                break; // a point on a side is fine
            }
            int nextDirection = rectMakeDir(lineDelta.fX, lineDelta.fY);
            if (0 == corners) {
                directions[0] = static_cast<signed char>(nextDirection);
                corners = 1;
                closedOrMoved = false;
                lineStart = lineEnd;
                break;
            }
            if (closedOrMoved) {
                return false; // a line after a close or move
            }
            if (autoClose && nextDirection == directions[0]) {
                break; // colinear with the first side
            }
            closedOrMoved = autoClose;
            if (directions[corners - 1] == nextDirection) {
                if (3 == corners && kLine_Verb == verb) {
                    thirdCorner = lineEnd;
                }
                lineStart = lineEnd;
                break; // colinear segment
            }
            directions[corners++] = static_cast<signed char>(nextDirection);
            // Opposite sides run in opposite directions: their codes differ by 2.
            switch (corners) {
            case 2:
                firstCorner = lineStart;
                break;
            case 3:
                if ((directions[0] ^ directions[2]) != 2) {
                    return false;
                }
                thirdCorner = lineEnd;
                break;
            case 4:
                if ((directions[1] ^ directions[3]) != 2) {
                    return false;
                }
                break;
            default:
                return false; // too many turns
            }
            lineStart = lineEnd;
            break;
        }
        case kQuad_Verb:
        case kConic_Verb:
        case kCubic_Verb:
            return false;
        case kMove_Verb:
            if (!corners) {
                firstPt = pts;
            } else {
                closeXY = *firstPt - *lastPt;
                if (closeXY.fX && closeXY.fY) {
                    return false; // the closing side would be diagonal
                }
            }
            lineStart = *pts++;
            closedOrMoved = true;
            break;
        default:
            break;
        }
    }
    if (corners < 3 || corners > 4) {
        return false;
    }
    closeXY = *firstPt - *lastPt;
    if (closeXY.fX && closeXY.fY) {
        return false;
    }
    if (rect) {
        rect->set(firstCorner, thirdCorner);
    }
    if (isClosed) {
        *isClosed = autoClose;
    }
    if (direction) {
        *direction =
            directions[0] == ((directions[1] + 1) & 3) ? SkPathDirection::kCW : SkPathDirection::kCCW;
    }
    return true;
}
