#include "include/core/SkPath.h"

#include "include/core/SkRRect.h"
#include "src/geometry/SkGeometry.h"
#include "src/path/PathVerbs.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace skc {

int PointsInVerb(uint8_t verb) {
    switch (static_cast<SkPathVerb>(verb)) {
    case SkPathVerb::kMove:
    case SkPathVerb::kLine:
        return 1;
    case SkPathVerb::kQuad:
    case SkPathVerb::kConic:
        return 2;
    case SkPathVerb::kCubic:
        return 3;
    case SkPathVerb::kClose:
        return 0;
    }
    return 0;
}

int PointsInIter(SkPath::Verb verb) {
    const int added = PointsInVerb(static_cast<uint8_t>(verb));
    return verb == SkPath::kMove_Verb || added == 0 ? added : added + 1;
}

} // namespace skc

namespace {

uint8_t segmentMaskOf(SkPathVerb verb) {
    switch (verb) {
    case SkPathVerb::kLine:
        return kLine_SkPathSegmentMask;
    case SkPathVerb::kQuad:
        return kQuad_SkPathSegmentMask;
    case SkPathVerb::kConic:
        return kConic_SkPathSegmentMask;
    case SkPathVerb::kCubic:
        return kCubic_SkPathSegmentMask;
    default:
        return 0;
    }
}

// Walks the corners or side points of a rect, oval or round rect in a direction from a start index.
template <unsigned N> class PointIterator {
public:
    PointIterator(SkPathDirection dir, unsigned startIndex)
        : fCurrent(startIndex % N), fAdvance(dir == SkPathDirection::kCW ? 1 : N - 1) {}
    const SkPoint& current() const { return fPts[fCurrent]; }
    const SkPoint& next() {
        fCurrent = (fCurrent + fAdvance) % N;
        return this->current();
    }

protected:
    SkPoint fPts[N];

private:
    unsigned fCurrent;
    unsigned fAdvance;
};

class RectPointIterator : public PointIterator<4> {
public:
    RectPointIterator(const SkRect& rect, SkPathDirection dir, unsigned startIndex)
        : PointIterator(dir, startIndex) {
        fPts[0] = SkPoint::Make(rect.fLeft, rect.fTop);
        fPts[1] = SkPoint::Make(rect.fRight, rect.fTop);
        fPts[2] = SkPoint::Make(rect.fRight, rect.fBottom);
        fPts[3] = SkPoint::Make(rect.fLeft, rect.fBottom);
    }
};

class OvalPointIterator : public PointIterator<4> {
public:
    OvalPointIterator(const SkRect& oval, SkPathDirection dir, unsigned startIndex)
        : PointIterator(dir, startIndex) {
        const SkScalar cx = oval.centerX();
        const SkScalar cy = oval.centerY();
        fPts[0] = SkPoint::Make(cx, oval.fTop);
        fPts[1] = SkPoint::Make(oval.fRight, cy);
        fPts[2] = SkPoint::Make(cx, oval.fBottom);
        fPts[3] = SkPoint::Make(oval.fLeft, cy);
    }
};

class RRectPointIterator : public PointIterator<8> {
public:
    RRectPointIterator(const SkRRect& rrect, SkPathDirection dir, unsigned startIndex)
        : PointIterator(dir, startIndex) {
        const SkRect& bounds = rrect.getBounds();
        const SkScalar L = bounds.fLeft;
        const SkScalar T = bounds.fTop;
        const SkScalar R = bounds.fRight;
        const SkScalar B = bounds.fBottom;
        fPts[0] = SkPoint::Make(L + rrect.radii(SkRRect::kUpperLeft_Corner).fX, T);
        fPts[1] = SkPoint::Make(R - rrect.radii(SkRRect::kUpperRight_Corner).fX, T);
        fPts[2] = SkPoint::Make(R, T + rrect.radii(SkRRect::kUpperRight_Corner).fY);
        fPts[3] = SkPoint::Make(R, B - rrect.radii(SkRRect::kLowerRight_Corner).fY);
        fPts[4] = SkPoint::Make(R - rrect.radii(SkRRect::kLowerRight_Corner).fX, B);
        fPts[5] = SkPoint::Make(L + rrect.radii(SkRRect::kLowerLeft_Corner).fX, B);
        fPts[6] = SkPoint::Make(L, B - rrect.radii(SkRRect::kLowerLeft_Corner).fY);
        fPts[7] = SkPoint::Make(L, T + rrect.radii(SkRRect::kUpperLeft_Corner).fY);
    }
};

} // namespace

const sk_sp<SkPath::Data>& SkPath::EmptyData() {
    static const sk_sp<Data> empty = sk_make_sp<Data>();
    return empty;
}

SkPath::Data::Data(const Data& other)
    : fPoints(other.fPoints), fVerbs(other.fVerbs), fConicWeights(other.fConicWeights),
      fSegmentMask(other.fSegmentMask), fIsOval(other.fIsOval) {
    other.ensureBounds();
    fBounds = other.fBounds;
    fIsFinite = other.fIsFinite;
    fConvexity.store(other.fConvexity.load(std::memory_order_relaxed), std::memory_order_relaxed);
}

void SkPath::Data::computeBounds() const {
    while (fBoundsLock.test_and_set(std::memory_order_acquire)) {
    }
    if (fBoundsDirty.load(std::memory_order_relaxed)) {
        SkRect bounds = SkRect::MakeEmpty();
        bool finite = true;
        for (size_t i = 0; i < fPoints.size(); ++i) {
            const SkPoint& p = fPoints[i];
            if (!p.isFinite()) {
                finite = false;
                bounds = SkRect::MakeEmpty();
                break;
            }
            if (i == 0) {
                bounds = SkRect::MakeLTRB(p.fX, p.fY, p.fX, p.fY);
            } else {
                bounds.fLeft = std::min(bounds.fLeft, p.fX);
                bounds.fTop = std::min(bounds.fTop, p.fY);
                bounds.fRight = std::max(bounds.fRight, p.fX);
                bounds.fBottom = std::max(bounds.fBottom, p.fY);
            }
        }
        fBounds = bounds;
        fIsFinite = finite;
        fBoundsDirty.store(false, std::memory_order_release);
    }
    fBoundsLock.clear(std::memory_order_release);
}

SkPath::SkPath() : fData(EmptyData()) {}

SkPath::SkPath(SkPath&& other) noexcept : SkPath() {
    this->swap(other);
}

SkPath& SkPath::operator=(SkPath&& other) noexcept {
    if (this != &other) {
        SkPath empty;
        this->swap(empty);
        this->swap(other);
    }
    return *this;
}

SkPath::Data& SkPath::edit() {
    // The shared empty geometry is never unique, so it is always copied before a change.
    if (!fData->unique()) {
        fData = sk_make_sp<Data>(*fData);
    }
    fData->fConvexity.store(kUnknownConvexity, std::memory_order_relaxed);
    return *fData;
}

void SkPath::resetFields() {
    fLastMoveToIndex = ~0;
    fFillType = SkPathFillType::kWinding;
}

SkPath& SkPath::reset() {
    fData = EmptyData();
    this->resetFields();
    return *this;
}

SkPath& SkPath::rewind() {
    if (fData->unique()) {
        // Keep the storage for the next path.
        Data& d = this->edit();
        d.fPoints.clear();
        d.fVerbs.clear();
        d.fConicWeights.clear();
        d.fBounds = SkRect::MakeEmpty();
        d.fIsFinite = true;
        d.fBoundsDirty.store(false, std::memory_order_relaxed);
        d.fSegmentMask = 0;
        d.fIsOval = false;
    } else {
        fData = EmptyData();
    }
    this->resetFields();
    return *this;
}

bool operator==(const SkPath& a, const SkPath& b) {
    const SkPath::Data& da = *a.fData;
    const SkPath::Data& db = *b.fData;
    return &a == &b || (a.fFillType == b.fFillType && da.fVerbs == db.fVerbs && da.fPoints == db.fPoints &&
                        da.fConicWeights == db.fConicWeights);
}

void SkPath::swap(SkPath& other) {
    std::swap(fData, other.fData);
    std::swap(fLastMoveToIndex, other.fLastMoveToIndex);
    std::swap(fFillType, other.fFillType);
    std::swap(fIsVolatile, other.fIsVolatile);
}

size_t SkPath::approximateBytesUsed() const {
    const Data& d = *fData;
    return sizeof(SkPath) + sizeof(Data) + d.fPoints.capacity() * sizeof(SkPoint) + d.fVerbs.capacity() +
           d.fConicWeights.capacity() * sizeof(SkScalar);
}

SkPoint* SkPath::growForVerb(SkPathVerb verb, SkScalar weight) {
    Data& d = this->edit();
    d.fIsOval = false;
    d.fVerbs.push_back(static_cast<uint8_t>(verb));
    d.fSegmentMask |= segmentMaskOf(verb);
    if (verb == SkPathVerb::kConic) {
        d.fConicWeights.push_back(weight);
    }
    const size_t first = d.fPoints.size();
    d.fPoints.resize(first + skc::PointsInVerb(static_cast<uint8_t>(verb)));
    return d.fPoints.data() + first;
}

void SkPath::appendedPoints(size_t first) {
    Data& d = this->edit();
    // Bounds waiting to be worked out will take the new points in then.
    if (d.fBoundsDirty.load(std::memory_order_relaxed)) {
        return;
    }
    for (size_t i = first; i < d.fPoints.size(); ++i) {
        const SkPoint& p = d.fPoints[i];
        if (!d.fIsFinite) {
            return;
        }
        if (!p.isFinite()) {
            d.fIsFinite = false;
            d.fBounds = SkRect::MakeEmpty();
            return;
        }
        if (i == 0) {
            d.fBounds = SkRect::MakeLTRB(p.fX, p.fY, p.fX, p.fY);
        } else {
            d.fBounds.fLeft = std::min(d.fBounds.fLeft, p.fX);
            d.fBounds.fTop = std::min(d.fBounds.fTop, p.fY);
            d.fBounds.fRight = std::max(d.fBounds.fRight, p.fX);
            d.fBounds.fBottom = std::max(d.fBounds.fBottom, p.fY);
        }
    }
}

void SkPath::recomputeBounds() {
    this->edit().fBoundsDirty.store(true, std::memory_order_relaxed);
}

void SkPath::movedPoint(const SkPoint& from, const SkPoint& to) {
    Data& d = this->edit();
    d.fIsOval = false;
    if (d.fBoundsDirty.load(std::memory_order_relaxed)) {
        return;
    }
    // A point that left the bounds' edges untouched can only grow them; else they are worked out anew
    // when next asked for.
    const SkRect& b = d.fBounds;
    const bool inside =
        d.fIsFinite && from.fX > b.fLeft && from.fX < b.fRight && from.fY > b.fTop && from.fY < b.fBottom;
    if (inside && to.isFinite()) {
        d.fBounds.fLeft = std::min(b.fLeft, to.fX);
        d.fBounds.fTop = std::min(b.fTop, to.fY);
        d.fBounds.fRight = std::max(b.fRight, to.fX);
        d.fBounds.fBottom = std::max(b.fBottom, to.fY);
    } else {
        d.fBoundsDirty.store(true, std::memory_order_relaxed);
    }
}

void SkPath::recomputeSegmentMask() {
    Data& d = this->edit();
    d.fSegmentMask = 0;
    for (uint8_t v : d.fVerbs) {
        d.fSegmentMask |= segmentMaskOf(static_cast<SkPathVerb>(v));
    }
}

bool SkPath::hasOnlyMoveTos() const {
    const std::vector<uint8_t>& verbs = fData->fVerbs;
    return std::all_of(verbs.begin(), verbs.end(),
                       [](uint8_t v) { return v == static_cast<uint8_t>(SkPathVerb::kMove); });
}

void SkPath::incReserve(int extraPtCount, int extraVerbCount, int extraConicCount) {
    Data& d = this->edit();
    if (extraPtCount > 0) {
        d.fPoints.reserve(d.fPoints.size() + extraPtCount);
    }
    d.fVerbs.reserve(d.fVerbs.size() + std::max(extraVerbCount, extraPtCount > 0 ? extraPtCount : 0));
    if (extraConicCount > 0) {
        d.fConicWeights.reserve(d.fConicWeights.size() + extraConicCount);
    }
}

SkPoint SkPath::getPoint(int index) const {
    if (index >= 0 && index < this->countPoints()) {
        return fData->fPoints[index];
    }
    return SkPoint::Make(0, 0);
}

int SkPath::getPoints(SkPoint points[], int max) const {
    const int count = this->countPoints();
    if (points && max > 0) {
        std::copy_n(fData->fPoints.begin(), std::min(max, count), points);
    }
    return count;
}

int SkPath::getVerbs(uint8_t verbs[], int max) const {
    const int count = this->countVerbs();
    if (verbs && max > 0) {
        std::copy_n(fData->fVerbs.begin(), std::min(max, count), verbs);
    }
    return count;
}

bool SkPath::isLastContourClosed() const {
    const std::vector<uint8_t>& verbs = fData->fVerbs;
    return !verbs.empty() && verbs.back() == static_cast<uint8_t>(SkPathVerb::kClose);
}

bool SkPath::getLastPt(SkPoint* lastPt) const {
    const std::vector<SkPoint>& points = fData->fPoints;
    if (points.empty()) {
        if (lastPt) {
            lastPt->set(0, 0);
        }
        return false;
    }
    if (lastPt) {
        *lastPt = points.back();
    }
    return true;
}

void SkPath::setLastPt(SkScalar x, SkScalar y) {
    if (fData->fPoints.empty()) {
        this->moveTo(x, y);
        return;
    }
    Data& d = this->edit();
    SkPoint& last = d.fPoints.back();
    const SkPoint from = last;
    last.set(x, y);
    this->movedPoint(from, last);
}

void SkPath::setPt(int index, SkScalar x, SkScalar y) {
    if (index < 0 || index >= this->countPoints()) {
        return;
    }
    Data& d = this->edit();
    const SkPoint from = d.fPoints[index];
    d.fPoints[index].set(x, y);
    this->movedPoint(from, d.fPoints[index]);
}

bool SkPath::isLine(SkPoint line[2]) const {
    const Data& d = *fData;
    if (d.fVerbs.size() == 2 && d.fVerbs[1] == static_cast<uint8_t>(SkPathVerb::kLine)) {
        if (line) {
            line[0] = d.fPoints[0];
            line[1] = d.fPoints[1];
        }
        return true;
    }
    return false;
}

bool SkPath::isOval(SkRect* bounds) const {
    if (!fData->fIsOval) {
        return false;
    }
    if (bounds) {
        *bounds = this->getBounds();
    }
    return true;
}

void SkPath::injectMoveToIfNeeded() {
    if (fLastMoveToIndex < 0) {
        SkScalar x = 0;
        SkScalar y = 0;
        if (!fData->fVerbs.empty()) {
            const SkPoint& pt = fData->fPoints[~fLastMoveToIndex];
            x = pt.fX;
            y = pt.fY;
        }
        this->moveTo(x, y);
    }
}

SkPath& SkPath::moveTo(SkScalar x, SkScalar y) {
    fLastMoveToIndex = this->countPoints();
    const size_t first = fData->fPoints.size();
    growForVerb(SkPathVerb::kMove)->set(x, y);
    this->appendedPoints(first);
    return *this;
}

SkPath& SkPath::rMoveTo(SkScalar dx, SkScalar dy) {
    SkPoint pt = {0, 0};
    const int count = this->countPoints();
    if (count > 0) {
        // After a close, relative moves start from the closed contour's start.
        pt = fLastMoveToIndex >= 0 ? fData->fPoints[count - 1] : fData->fPoints[~fLastMoveToIndex];
    }
    return this->moveTo(pt.fX + dx, pt.fY + dy);
}

SkPath& SkPath::lineTo(SkScalar x, SkScalar y) {
    this->injectMoveToIfNeeded();
    const size_t first = fData->fPoints.size();
    growForVerb(SkPathVerb::kLine)->set(x, y);
    this->appendedPoints(first);
    return *this;
}

SkPath& SkPath::rLineTo(SkScalar dx, SkScalar dy) {
    this->injectMoveToIfNeeded();
    SkPoint pt;
    this->getLastPt(&pt);
    return this->lineTo(pt.fX + dx, pt.fY + dy);
}

SkPath& SkPath::quadTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2) {
    this->injectMoveToIfNeeded();
    const size_t first = fData->fPoints.size();
    SkPoint* pts = growForVerb(SkPathVerb::kQuad);
    pts[0].set(x1, y1);
    pts[1].set(x2, y2);
    this->appendedPoints(first);
    return *this;
}

SkPath& SkPath::rQuadTo(SkScalar dx1, SkScalar dy1, SkScalar dx2, SkScalar dy2) {
    this->injectMoveToIfNeeded();
    SkPoint pt;
    this->getLastPt(&pt);
    return this->quadTo(pt.fX + dx1, pt.fY + dy1, pt.fX + dx2, pt.fY + dy2);
}

SkPath& SkPath::conicTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar w) {
    // A weight that is not positive (or NaN) gives a line, an infinite one two lines, 1 a quad.
    if (!(w > 0)) {
        return this->lineTo(x2, y2);
    }
    if (!SkScalarIsFinite(w)) {
        this->lineTo(x1, y1);
        return this->lineTo(x2, y2);
    }
    if (SK_Scalar1 == w) {
        return this->quadTo(x1, y1, x2, y2);
    }
    this->injectMoveToIfNeeded();
    const size_t first = fData->fPoints.size();
    SkPoint* pts = growForVerb(SkPathVerb::kConic, w);
    pts[0].set(x1, y1);
    pts[1].set(x2, y2);
    this->appendedPoints(first);
    return *this;
}

SkPath& SkPath::rConicTo(SkScalar dx1, SkScalar dy1, SkScalar dx2, SkScalar dy2, SkScalar w) {
    this->injectMoveToIfNeeded();
    SkPoint pt;
    this->getLastPt(&pt);
    return this->conicTo(pt.fX + dx1, pt.fY + dy1, pt.fX + dx2, pt.fY + dy2, w);
}

SkPath& SkPath::cubicTo(SkScalar x1, SkScalar y1, SkScalar x2, SkScalar y2, SkScalar x3, SkScalar y3) {
    this->injectMoveToIfNeeded();
    const size_t first = fData->fPoints.size();
    SkPoint* pts = growForVerb(SkPathVerb::kCubic);
    pts[0].set(x1, y1);
    pts[1].set(x2, y2);
    pts[2].set(x3, y3);
    this->appendedPoints(first);
    return *this;
}

SkPath& SkPath::rCubicTo(SkScalar dx1, SkScalar dy1, SkScalar dx2, SkScalar dy2, SkScalar dx3, SkScalar dy3) {
    this->injectMoveToIfNeeded();
    SkPoint pt;
    this->getLastPt(&pt);
    return this->cubicTo(pt.fX + dx1, pt.fY + dy1, pt.fX + dx2, pt.fY + dy2, pt.fX + dx3, pt.fY + dy3);
}

SkPath& SkPath::close() {
    if (!fData->fVerbs.empty() && fData->fVerbs.back() != static_cast<uint8_t>(SkPathVerb::kClose)) {
        growForVerb(SkPathVerb::kClose);
    }
    // The next segment starts a new contour at this contour's start.
    if (fLastMoveToIndex >= 0) {
        fLastMoveToIndex = ~fLastMoveToIndex;
    }
    return *this;
}

int SkPath::ConvertConicToQuads(const SkPoint& p0, const SkPoint& p1, const SkPoint& p2, SkScalar w,
                                SkPoint pts[], int pow2) {
    const SkConic conic(p0, p1, p2, w);
    return conic.chopIntoQuadsPOW2(pts, pow2);
}

SkPath& SkPath::addRect(const SkRect& rect, SkPathDirection dir, unsigned startIndex) {
    RectPointIterator iter(rect, dir, startIndex);
    this->moveTo(iter.current());
    this->lineTo(iter.next());
    this->lineTo(iter.next());
    this->lineTo(iter.next());
    return this->close();
}

SkPath& SkPath::addOval(const SkRect& oval, SkPathDirection dir, unsigned startIndex) {
    // Moves before the oval still leave the path recognisable as an oval.
    const bool isOval = this->hasOnlyMoveTos();
    OvalPointIterator ovalIter(oval, dir, startIndex);
    // The corner iterator runs one step behind the oval's side points.
    RectPointIterator rectIter(oval, dir, startIndex + (dir == SkPathDirection::kCW ? 0 : 1));
    const SkScalar weight = SK_ScalarRoot2Over2;
    this->incReserve(9, 6, 4);
    this->moveTo(ovalIter.current());
    for (unsigned i = 0; i < 4; ++i) {
        this->conicTo(rectIter.next(), ovalIter.next(), weight);
    }
    this->close();
    this->edit().fIsOval = isOval;
    return *this;
}

SkPath& SkPath::addCircle(SkScalar x, SkScalar y, SkScalar radius, SkPathDirection dir) {
    if (radius > 0) {
        this->addOval(SkRect::MakeLTRB(x - radius, y - radius, x + radius, y + radius), dir);
    }
    return *this;
}

SkPath& SkPath::addRoundRect(const SkRect& rect, SkScalar rx, SkScalar ry, SkPathDirection dir) {
    if (rx < 0 || ry < 0) {
        return *this;
    }
    SkRRect rrect;
    rrect.setRectXY(rect, rx, ry);
    return this->addRRect(rrect, dir);
}

SkPath& SkPath::addRoundRect(const SkRect& rect, const SkScalar radii[], SkPathDirection dir) {
    SkRRect rrect;
    const SkVector vectors[4] = {
        {radii[0], radii[1]}, {radii[2], radii[3]}, {radii[4], radii[5]}, {radii[6], radii[7]}};
    rrect.setRectRadii(rect, vectors);
    return this->addRRect(rrect, dir);
}

SkPath& SkPath::addRRect(const SkRRect& rrect, SkPathDirection dir) {
    // The historical start points: the top of the left edge (CW) or the left of the top edge (CCW).
    return this->addRRect(rrect, dir, dir == SkPathDirection::kCW ? 6 : 7);
}

SkPath& SkPath::addRRect(const SkRRect& rrect, SkPathDirection dir, unsigned startIndex) {
    const SkRect& bounds = rrect.getBounds();
    if (rrect.isRect() || rrect.isEmpty()) {
        // Collapsed radii: the arc end points pair up into corners.
        return this->addRect(bounds, dir, (startIndex + 1) / 2);
    }
    if (rrect.isOval()) {
        // Collapsed sides: the line end points pair up into the oval's side points.
        return this->addOval(bounds, dir, startIndex / 2);
    }
    // CW starts with a conic on odd indices, CCW on even ones.
    const bool startsWithConic = ((startIndex & 1) == (dir == SkPathDirection::kCW));
    const SkScalar weight = SK_ScalarRoot2Over2;
    this->incReserve(16, startsWithConic ? 9 : 10, 4);
    RRectPointIterator rrectIter(rrect, dir, startIndex);
    // The corner iterator runs one step behind the arc end points.
    const unsigned rectStartIndex = startIndex / 2 + (dir == SkPathDirection::kCW ? 0 : 1);
    RectPointIterator rectIter(bounds, dir, rectStartIndex);
    this->moveTo(rrectIter.current());
    if (startsWithConic) {
        for (unsigned i = 0; i < 3; ++i) {
            this->conicTo(rectIter.next(), rrectIter.next(), weight);
            this->lineTo(rrectIter.next());
        }
        this->conicTo(rectIter.next(), rrectIter.next(), weight);
        // The close draws the last side.
    } else {
        for (unsigned i = 0; i < 4; ++i) {
            this->lineTo(rrectIter.next());
            this->conicTo(rectIter.next(), rrectIter.next(), weight);
        }
    }
    this->close();
    return *this;
}

SkPath& SkPath::addPoly(const SkPoint pts[], int count, bool close) {
    if (count <= 0) {
        return *this;
    }
    this->incReserve(count, count + (close ? 1 : 0));
    this->moveTo(pts[0]);
    for (int i = 1; i < count; ++i) {
        const size_t first = fData->fPoints.size();
        *growForVerb(SkPathVerb::kLine) = pts[i];
        this->appendedPoints(first);
    }
    if (close) {
        growForVerb(SkPathVerb::kClose);
        fLastMoveToIndex = ~fLastMoveToIndex;
    }
    return *this;
}

SkPath& SkPath::addPath(const SkPath& srcPath, SkScalar dx, SkScalar dy, AddPathMode mode) {
    return this->addPath(srcPath, SkMatrix::Translate(dx, dy), mode);
}

SkPath& SkPath::addPath(const SkPath& srcPath, const SkMatrix& matrix, AddPathMode mode) {
    if (srcPath.isEmpty()) {
        return *this;
    }
    if (this->isEmpty() && matrix.isIdentity()) {
        const SkPathFillType fillType = fFillType;
        *this = srcPath;
        fFillType = fillType;
        return *this;
    }
    // Adding a path to itself reads from a copy.
    const SkPath copy = (this == &srcPath) ? srcPath : SkPath();
    const SkPath& src = (this == &srcPath) ? copy : srcPath;

    if (kAppend_AddPathMode == mode && !matrix.hasPerspective()) {
        const int base = this->countPoints();
        fLastMoveToIndex =
            src.fLastMoveToIndex >= 0 ? src.fLastMoveToIndex + base : src.fLastMoveToIndex - base;
        const Data& sd = *src.fData;
        Data& d = this->edit();
        d.fVerbs.insert(d.fVerbs.end(), sd.fVerbs.begin(), sd.fVerbs.end());
        d.fConicWeights.insert(d.fConicWeights.end(), sd.fConicWeights.begin(), sd.fConicWeights.end());
        d.fPoints.resize(base + sd.fPoints.size());
        matrix.mapPoints(d.fPoints.data() + base, sd.fPoints.data(), src.countPoints());
        d.fSegmentMask |= sd.fSegmentMask;
        d.fIsOval = false;
        this->appendedPoints(base);
        return *this;
    }

    bool firstVerb = true;
    RawIter iter(src);
    SkPoint pts[4];
    SkPoint mapped[3];
    for (Verb verb; (verb = iter.next(pts)) != kDone_Verb; firstVerb = false) {
        switch (verb) {
        case kMove_Verb:
            matrix.mapPoints(mapped, pts, 1);
            if (firstVerb && mode == kExtend_AddPathMode && !this->isEmpty()) {
                this->injectMoveToIfNeeded(); // the last contour may be closed
                SkPoint lastPt;
                // A zero-length joining line is left out.
                if (!this->getLastPt(&lastPt) || lastPt != mapped[0]) {
                    this->lineTo(mapped[0]);
                }
            } else {
                this->moveTo(mapped[0]);
            }
            break;
        case kLine_Verb:
            matrix.mapPoints(mapped, pts + 1, 1);
            this->lineTo(mapped[0]);
            break;
        case kQuad_Verb:
            matrix.mapPoints(mapped, pts + 1, 2);
            this->quadTo(mapped[0], mapped[1]);
            break;
        case kConic_Verb:
            matrix.mapPoints(mapped, pts + 1, 2);
            this->conicTo(mapped[0], mapped[1], iter.conicWeight());
            break;
        case kCubic_Verb:
            matrix.mapPoints(mapped, pts + 1, 3);
            this->cubicTo(mapped[0], mapped[1], mapped[2]);
            break;
        case kClose_Verb:
            this->close();
            break;
        case kDone_Verb:
            break;
        }
    }
    return *this;
}

SkPath& SkPath::reverseAddPath(const SkPath& srcPath) {
    const SkPath copy = (this == &srcPath) ? srcPath : SkPath();
    const SkPath& src = (this == &srcPath) ? copy : srcPath;

    // Walks the verbs backwards; pt indexes the source points from the end.
    int verb = src.countVerbs();
    int pt = src.countPoints();
    int weight = static_cast<int>(src.fData->fConicWeights.size());
    const SkPoint* pts = src.fData->fPoints.data();

    bool needMove = true;
    bool needClose = false;
    while (verb > 0) {
        const uint8_t v = src.fData->fVerbs[--verb];
        const int n = skc::PointsInVerb(v);
        if (needMove) {
            --pt;
            this->moveTo(pts[pt].fX, pts[pt].fY);
            needMove = false;
        }
        pt -= n;
        switch (static_cast<SkPathVerb>(v)) {
        case SkPathVerb::kMove:
            if (needClose) {
                this->close();
                needClose = false;
            }
            needMove = true;
            pt += 1; // the move's point starts the next reversed contour
            break;
        case SkPathVerb::kLine:
            this->lineTo(pts[pt]);
            break;
        case SkPathVerb::kQuad:
            this->quadTo(pts[pt + 1], pts[pt]);
            break;
        case SkPathVerb::kConic:
            this->conicTo(pts[pt + 1], pts[pt], src.fData->fConicWeights[--weight]);
            break;
        case SkPathVerb::kCubic:
            this->cubicTo(pts[pt + 2], pts[pt + 1], pts[pt]);
            break;
        case SkPathVerb::kClose:
            needClose = true;
            break;
        }
    }
    return *this;
}

bool SkPath::isInterpolatable(const SkPath& compare) const {
    const Data& a = *fData;
    const Data& b = *compare.fData;
    return a.fPoints.size() == b.fPoints.size() && a.fVerbs == b.fVerbs && a.fConicWeights == b.fConicWeights;
}

bool SkPath::interpolate(const SkPath& ending, SkScalar weight, SkPath* out) const {
    const int pointCount = this->countPoints();
    if (pointCount != ending.countPoints()) {
        return false;
    }
    if (!pointCount) {
        return true;
    }
    out->reset();
    out->addPath(*this);
    Data& d = out->edit();
    for (int i = 0; i < pointCount; ++i) {
        SkPoint& p = d.fPoints[i];
        const SkPoint& e = ending.fData->fPoints[i];
        p.fX = p.fX * weight + e.fX * (1 - weight);
        p.fY = p.fY * weight + e.fY * (1 - weight);
    }
    d.fIsOval = false;
    out->recomputeBounds();
    return true;
}

SkPath SkPath::Make(const SkPoint pts[], int pointCount, const uint8_t verbs[], int verbCount,
                    const SkScalar conicWeights[], int conicWeightCount, SkPathFillType fillType,
                    bool isVolatile) {
    if (verbCount <= 0) {
        return SkPath();
    }
    // Every segment must follow a move, and the arrays must hold what the verbs need.
    int points = 0;
    int weights = 0;
    bool needMove = true;
    bool invalid = false;
    for (int i = 0; i < verbCount; ++i) {
        switch (static_cast<SkPathVerb>(verbs[i])) {
        case SkPathVerb::kMove:
            needMove = false;
            points += 1;
            break;
        case SkPathVerb::kLine:
            invalid |= needMove;
            points += 1;
            break;
        case SkPathVerb::kQuad:
            invalid |= needMove;
            points += 2;
            break;
        case SkPathVerb::kConic:
            invalid |= needMove;
            points += 2;
            weights += 1;
            break;
        case SkPathVerb::kCubic:
            invalid |= needMove;
            points += 3;
            break;
        case SkPathVerb::kClose:
            invalid |= needMove;
            needMove = true;
            break;
        default:
            invalid = true;
            break;
        }
    }
    if (invalid || points > pointCount || weights > conicWeightCount) {
        return SkPath();
    }
    SkPath path;
    Data& d = path.edit();
    d.fPoints.assign(pts, pts + points);
    d.fVerbs.assign(verbs, verbs + verbCount);
    d.fConicWeights.assign(conicWeights, conicWeights + weights);
    path.fFillType = fillType;
    path.fIsVolatile = isVolatile;
    path.recomputeSegmentMask();
    path.recomputeBounds();
    int lastMove = 0;
    for (int i = 0, p = 0; i < verbCount; ++i) {
        if (verbs[i] == static_cast<uint8_t>(SkPathVerb::kMove)) {
            lastMove = p;
        }
        p += skc::PointsInVerb(verbs[i]);
    }
    path.fLastMoveToIndex = path.isLastContourClosed() ? ~lastMove : lastMove;
    return path;
}

SkPath SkPath::Rect(const SkRect& rect, SkPathDirection dir, unsigned startIndex) {
    return SkPath().addRect(rect, dir, startIndex);
}

SkPath SkPath::Oval(const SkRect& oval, SkPathDirection dir) {
    return SkPath().addOval(oval, dir);
}

SkPath SkPath::Oval(const SkRect& oval, SkPathDirection dir, unsigned startIndex) {
    return SkPath().addOval(oval, dir, startIndex);
}

SkPath SkPath::Circle(SkScalar centerX, SkScalar centerY, SkScalar radius, SkPathDirection dir) {
    return SkPath().addCircle(centerX, centerY, radius, dir);
}

SkPath SkPath::RRect(const SkRRect& rrect, SkPathDirection dir) {
    return SkPath().addRRect(rrect, dir);
}

SkPath SkPath::RRect(const SkRRect& rrect, SkPathDirection dir, unsigned startIndex) {
    return SkPath().addRRect(rrect, dir, startIndex);
}

SkPath SkPath::RRect(const SkRect& bounds, SkScalar rx, SkScalar ry, SkPathDirection dir) {
    return SkPath().addRoundRect(bounds, rx, ry, dir);
}

SkPath SkPath::Polygon(const SkPoint pts[], int count, bool isClosed, SkPathFillType fillType,
                       bool isVolatile) {
    SkPath path;
    path.addPoly(pts, count, isClosed);
    path.setFillType(fillType);
    path.setIsVolatile(isVolatile);
    return path;
}

SkPath SkPath::Line(const SkPoint a, const SkPoint b) {
    return SkPath().moveTo(a).lineTo(b);
}
