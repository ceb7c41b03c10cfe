#include "src/raster/AnalyticFill.h"

#include "include/core/SkPath.h"
#include "src/raster/AnalyticEdgeList.h"
#include "src/raster/CoverageRow.h"
#include "src/raster/InverseCoverage.h"
#include "src/raster/TrapezoidRow.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace skc {

namespace {

constexpr Fixed kQuarter = kFixed1 >> 2;

// Paths this small add their strips up like skia's mask (no snapping of sums).
bool fitsMask(const SkIRect& bounds) {
    constexpr int kMaxWidth = 32;
    constexpr int kMaxStorage = 1024;
    const int64_t width = int64_t(bounds.fRight) - bounds.fLeft;
    const int64_t height = int64_t(bounds.fBottom) - bounds.fTop;
    return width <= kMaxWidth && ((width + 3) & ~3) * height <= kMaxStorage;
}

void keepNextY(Fixed candidate, Fixed y, Fixed& nextY) {
    if (candidate > y && candidate < nextY) {
        nextY = candidate;
    }
}

// The edges the general walk has under way, kept per thread for the next fill.
thread_local std::vector<AnalyticEdge*> tActive;

class Walker {
public:
    // summed: whole-row strips of the walk over every edge are summed too.
    Walker(AnalyticEdgeList& list, CoverageRow& row, int startY, int stopY, Fixed leftBound, Fixed rightBound,
           bool summed)
        : fList(list), fEdges(list.edges()), fRow(row), fStartY(startY), fStopY(stopY), fLeftBound(leftBound),
          fRightBound(rightBound), fSummed(summed) {}

    void walkConvex();
    void walkEdges(SkPathFillType fillType, bool skipIntersect);

private:
    // Moves a finished edge on to its curve's next segment; false when there is none.
    bool advance(AnalyticEdge& edge, bool continuous) {
        return edge.curve >= 0 && nextCurveSegment(edge, fList.curve(edge), continuous);
    }
    bool smoothEdge(AnalyticEdge& edge, const AnalyticEdge& following) {
        if (edge.curve >= 0 && fList.curve(edge).count != 0) {
            return curveIsSmooth(fList.curve(edge));
        }
        return std::abs(following.dx - edge.dx) <= kFixed1 && following.lowerY - following.upperY >= kFixed1;
    }
    bool smoothEnough(AnalyticEdge& left, AnalyticEdge& right, size_t next);
    void convexRect(Fixed y, Fixed bottom, Fixed left, Fixed right);
    Fixed convexTrapezoids(AnalyticEdge& leftEdge, AnalyticEdge& rightEdge, Fixed y, Fixed bottom,
                           Fixed& left, Fixed& right);

    AnalyticEdgeList& fList;
    std::vector<AnalyticEdge>& fEdges;
    CoverageRow& fRow;
    int fStartY;
    int fStopY;
    Fixed fLeftBound;
    Fixed fRightBound;
    bool fSummed;
    std::vector<AnalyticEdge*>& fActive = tActive;
};

bool Walker::smoothEnough(AnalyticEdge& left, AnalyticEdge& right, size_t next) {
    const Fixed stop = fStopY * kFixed1;
    if (next >= fEdges.size() || fEdges[next].upperY >= stop) {
        return false;
    }
    if (left.lowerY + kFixed1 < right.lowerY) {
        return this->smoothEdge(left, fEdges[next]);
    }
    if (left.lowerY > right.lowerY + kFixed1) {
        return this->smoothEdge(right, fEdges[next]);
    }
    // Both edges end within a row of each other: each needs a smooth successor.
    if (next + 1 >= fEdges.size() || fEdges[next + 1].upperY >= stop) {
        return false;
    }
    const AnalyticEdge* a = &fEdges[next];
    const AnalyticEdge* b = &fEdges[next + 1];
    if (b->upperX < a->upperX) {
        std::swap(a, b);
    }
    return this->smoothEdge(left, *a) && this->smoothEdge(right, *b);
}

// Two vertical edges: partial rows above and below, whole rows as one rectangle.
void Walker::convexRect(Fixed y, Fixed bottom, Fixed left, Fixed right) {
    const int fullLeft = fixedCeilToInt(left), fullRight = fixedFloorToInt(right);
    const Fixed partialLeft = fullLeft * kFixed1 - left, partialRight = right - fullRight * kFixed1;
    const int fullTop = fixedCeilToInt(y), fullBottom = fixedFloorToInt(bottom);
    Fixed partialTop = fullTop * kFixed1 - y, partialBottom = bottom - fullBottom * kFixed1;
    if (fullTop > fullBottom) {
        // Within one row.
        partialTop -= kFixed1 - partialBottom;
        partialBottom = 0;
    }
    const auto partialRow = [&](int rowY, Fixed height) {
        fRow.setRow(rowY);
        if (partialLeft > 0) {
            fRow.add(fullLeft - 1, heightToAlpha(fixedMul(height, partialLeft)));
        }
        fRow.add(fullLeft, fullRight - fullLeft, heightToAlpha(height));
        if (partialRight > 0) {
            fRow.add(fullRight, heightToAlpha(fixedMul(height, partialRight)));
        }
    };
    if (fullRight >= fullLeft) {
        if (partialTop > 0) {
            partialRow(fullTop - 1, partialTop);
        }
        if (fullBottom > fullTop &&
            (fullRight > fullLeft || (fullRight == fullLeft && partialLeft > 0 && partialRight > 0))) {
            fRow.setRect(fullLeft - 1, fullTop, fullRight - fullLeft, fullBottom - fullTop,
                         heightToAlpha(partialLeft), heightToAlpha(partialRight));
        }
        if (partialBottom > 0) {
            partialRow(fullBottom, partialBottom);
        }
        return;
    }
    // Both edges inside one pixel column.
    const Fixed width = right - left;
    if (width <= 0) {
        return;
    }
    if (partialTop > 0) {
        fRow.setRow(fullTop - 1);
        fRow.add(fullLeft - 1, heightToAlpha(fixedMul(partialTop, width)));
    }
    if (fullBottom > fullTop) {
        fRow.setRect(fullLeft - 2, fullTop, 0, fullBottom - fullTop, 0, heightToAlpha(width));
    }
    if (partialBottom > 0) {
        fRow.setRow(fullBottom);
        fRow.add(fullLeft - 1, heightToAlpha(fixedMul(partialBottom, width)));
    }
}

// Strips from y to bottom between two slanted edges: a partial row, whole rows, the rest. x is kept
// to a sixteenth of a pixel for each strip. Returns the edges' x at bottom through left and right.
Fixed Walker::convexTrapezoids(AnalyticEdge& leftEdge, AnalyticEdge& rightEdge, Fixed y, Fixed bottom,
                               Fixed& left, Fixed& right) {
    constexpr Fixed kSnapDigit = kFixed1 >> 4;
    constexpr Fixed kSnapHalf = kSnapDigit >> 1;
    constexpr Fixed kSnapMask = ~(kSnapDigit - 1);
    const Fixed dLeft = leftEdge.dx, dRight = rightEdge.dx;
    left += kSnapHalf;
    right += kSnapHalf;
    int count = fixedCeilToInt(bottom) - fixedFloorToInt(y);
    if (count > 1) {
        if (fixedFloor(y) != y) {
            --count;
            const Fixed nextY = fixedCeil(y);
            const Fixed dY = nextY - y;
            const Fixed nextLeft = left + fixedMul(dLeft, dY), nextRight = right + fixedMul(dRight, dY);
            fRow.setRow(y >> 16);
            const uint8_t fullAlpha = heightToAlpha(dY);
            addTrapezoidRow(fRow, left & kSnapMask, right & kSnapMask, nextLeft & kSnapMask,
                            nextRight & kSnapMask, leftEdge.dy, rightEdge.dy, fullAlpha, fullAlpha == 255);
            left = nextLeft;
            right = nextRight;
            y = nextY;
        }
        for (; count > 1; --count) {
            const Fixed nextLeft = left + dLeft, nextRight = right + dRight;
            fRow.setRow(y >> 16);
            addTrapezoidRow(fRow, left & kSnapMask, right & kSnapMask, nextLeft & kSnapMask,
                            nextRight & kSnapMask, leftEdge.dy, rightEdge.dy, 255, true);
            left = nextLeft;
            right = nextRight;
            y += kFixed1;
        }
    }
    const Fixed dY = bottom - y;
    // Running on to a whole row may carry the edges past the bounds; they come back here.
    const Fixed nextLeft = std::max(left + fixedMul(dLeft, dY), fLeftBound + kSnapHalf);
    const Fixed nextRight = std::min(right + fixedMul(dRight, dY), fRightBound + kSnapHalf);
    fRow.setRow(y >> 16);
    const uint8_t fullAlpha = heightToAlpha(dY);
    addTrapezoidRow(fRow, left & kSnapMask, right & kSnapMask, nextLeft & kSnapMask, nextRight & kSnapMask,
                    leftEdge.dy, rightEdge.dy, fullAlpha, fullAlpha == 255);
    left = nextLeft - kSnapHalf;
    right = nextRight - kSnapHalf;
    return bottom;
}

void Walker::walkConvex() {
    if (fEdges.size() < 2) {
        return;
    }
    AnalyticEdge* left = &fEdges[0];
    AnalyticEdge* right = &fEdges[1];
    size_t next = 2;
    const Fixed stop = fStopY * kFixed1;
    Fixed y = std::max(left->upperY, right->upperY);
    // A finished edge moves on to its curve's next segment, or gives way to the next edge.
    const auto refresh = [&](AnalyticEdge*& edge) {
        while (edge->lowerY <= y) {
            if (this->advance(*edge, false)) {
                continue;
            }
            if (next >= fEdges.size() || fixedFloorToInt(fEdges[next].upperY) >= fStopY) {
                return false;
            }
            edge = &fEdges[next++];
        }
        return true;
    };
    for (;;) {
        if (!refresh(left) || !refresh(right) || fixedFloorToInt(y) >= fStopY) {
            break;
        }
        left->goY(y);
        right->goY(y);
        if (left->x > right->x || (left->x == right->x && left->dx > right->dx)) {
            std::swap(left, right);
        }
        Fixed bottom = std::min(left->lowerY, right->lowerY);
        if (this->smoothEnough(*left, *right, next)) {
            bottom = fixedCeil(bottom);
        }
        bottom = std::min(bottom, stop);
        Fixed l = std::max(fLeftBound, left->x);
        Fixed r = std::min(fRightBound, right->x);
        if (left->dx == 0 && right->dx == 0) {
            this->convexRect(y, bottom, l, r);
            y = bottom;
        } else {
            y = this->convexTrapezoids(*left, *right, y, bottom, l, r);
        }
        left->x = l;
        right->x = r;
        left->y = right->y = y;
    }
}

void Walker::walkEdges(SkPathFillType fillType, bool skipIntersect) {
    const bool inverse = SkPathFillType_IsInverse(fillType);
    const int windingMask = SkPathFillType_IsEvenOdd(fillType) ? 1 : -1;
    const Fixed stop = fStopY * kFixed1;
    fActive.clear();
    size_t next = 0;
    Fixed y = fStartY * kFixed1;
    if (!inverse && !fEdges.empty()) {
        y = std::max(fixedFloor(fEdges[0].upperY), y);
    }
    Fixed nextNextY = kFixedMax;
    // Edges whose top the walk has reached join the active list in x order: the first after every
    // edge at or left of it, each next one after that before any edge at or right of it.
    const auto activate = [&](Fixed at) {
        size_t position = fActive.size();
        bool first = true;
        for (; next < fEdges.size() && fEdges[next].upperY <= at; ++next) {
            AnalyticEdge* edge = &fEdges[next];
            edge->goY(at);
            if (first) {
                if (!fActive.empty() && fActive.back()->x > edge->x) {
                    position = static_cast<size_t>(
                        std::upper_bound(fActive.begin(), fActive.end(), edge->x,
                                         [](Fixed x, const AnalyticEdge* e) { return x < e->x; }) -
                        fActive.begin());
                }
                first = false;
            } else {
                while (position < fActive.size() && fActive[position]->x < edge->x) {
                    ++position;
                }
            }
            fActive.insert(fActive.begin() + static_cast<std::ptrdiff_t>(position), edge);
            ++position;
            if (!skipIntersect && position < fActive.size() &&
                edge->x + edge->dx > fActive[position]->x + fActive[position]->dx) {
                nextNextY = at + kQuarter;
            }
            keepNextY(edge->lowerY, at, nextNextY);
        }
        if (next < fEdges.size()) {
            keepNextY(fEdges[next].upperY, at, nextNextY);
        }
    };
    activate(y);
    for (;;) {
        if (!inverse && fActive.empty() && next >= fEdges.size()) {
            break;
        }
        Fixed nextY = std::min(nextNextY, fixedFloor(y + kFixed1));
        int yShift = 0;
        if ((nextY - y) & kQuarter) {
            yShift = 2;
            nextY = y + kQuarter;
        } else if ((nextY - y) & (kFixed1 >> 1)) {
            yShift = 1;
        }
        const uint8_t fullAlpha = heightToAlpha(nextY - y);
        fRow.setRow(y >> 16);
        int winding = 0;
        bool inside = inverse;
        Fixed left = fLeftBound;
        Fixed leftDY = 0;
        AnalyticEdge* leftEdge = nullptr;
        size_t leftIndex = 0;
        int prevRight = fixedFloorToInt(fLeftBound);
        Fixed prevX = fLeftBound;
        nextNextY = kFixedMax;
        size_t kept = 0;
        for (size_t i = 0; i < fActive.size(); ++i) {
            AnalyticEdge* edge = fActive[i];
            winding += edge->winding;
            const bool wasInside = inside;
            inside = ((winding & windingMask) != 0) != inverse;
            if (wasInside && !inside) {
                Fixed right = edge->x;
                edge->goY(nextY, yShift);
                const Fixed nextLeft = std::max(fLeftBound, leftEdge ? leftEdge->x : fLeftBound);
                right = std::min(fRightBound, right);
                const Fixed nextRight = std::min(fRightBound, edge->x);
                // Strips of edges within a pixel of the neighbouring ones are summed, not written.
                bool tooClose = prevRight > fixedFloorToInt(left) || prevRight > fixedFloorToInt(nextLeft);
                if (i + 1 < fActive.size()) {
                    const AnalyticEdge* following = fActive[i + 1];
                    tooClose = tooClose || (following->upperY < nextY &&
                                            edge->x + kFixed1 >= following->x - std::abs(following->dx));
                }
                addTrapezoidRow(fRow, left, right, nextLeft, nextRight, leftDY, edge->dy, fullAlpha,
                                fullAlpha == 255 && !tooClose && !fSummed);
                prevRight = fixedCeilToInt(std::max(right, edge->x));
            } else {
                if (inside && !wasInside) {
                    left = std::max(edge->x, fLeftBound);
                    leftDY = edge->dy;
                    leftEdge = edge;
                }
                edge->goY(nextY, yShift);
            }
            while (edge->lowerY <= nextY && this->advance(*edge, true)) {
            }
            if (edge->lowerY <= nextY) {
                continue;
            }
            keepNextY(edge->lowerY, nextY, nextNextY);
            size_t at = kept;
            fActive[kept++] = edge;
            if (edge->x < prevX) {
                for (; at > 0 && fActive[at - 1]->x > edge->x; --at) {
                    fActive[at] = fActive[at - 1];
                }
                fActive[at] = edge;
            } else {
                prevX = edge->x;
            }
            if (edge == leftEdge) {
                leftIndex = at;
            }
            if (!skipIntersect && at > 0 && fActive[at - 1]->x + fActive[at - 1]->dx > edge->x + edge->dx) {
                nextNextY = nextY + kQuarter;
            }
        }
        fActive.resize(kept);
        if (inside) {
            // The right edge lies beyond the clip.
            bool tooClose = false;
            if (leftEdge && leftIndex > 0 && leftIndex < fActive.size() && fActive[leftIndex] == leftEdge) {
                const AnalyticEdge* before = fActive[leftIndex - 1];
                tooClose =
                    leftEdge->upperY < nextY && before->x + kFixed1 >= leftEdge->x - std::abs(leftEdge->dx);
            }
            addTrapezoidRow(fRow, left, fRightBound,
                            std::max(fLeftBound, leftEdge ? leftEdge->x : fLeftBound), fRightBound, leftDY, 0,
                            fullAlpha, fullAlpha == 255 && !tooClose && !fSummed);
        }
        y = nextY;
        if (y >= stop) {
            break;
        }
        activate(y);
    }
}

thread_local AnalyticEdgeList tEdges;
thread_local CoverageRow tRow;

} // namespace

void analyticFill(const SkPath& path, const SkIRect& clip, SpanSink& sink, bool summed) {
    const bool inverse = path.isInverseFillType();
    const SkIRect pathBounds = path.getBounds().roundOut();
    SkIRect bounds = clip;
    if (!bounds.intersect(pathBounds)) {
        if (!inverse) {
            return;
        }
        bounds = SkIRect::MakeEmpty();
    }
    const bool contained = clip.contains(pathBounds);
    const bool convex = path.isConvex() && (!inverse || !summed);
    AnalyticEdgeList& list = tEdges;
    list.build(path, clip, !contained, !convex);
    std::vector<AnalyticEdge>& edges = list.edges();
    std::sort(edges.begin(), edges.end(), [](const AnalyticEdge& a, const AnalyticEdge& b) {
        if (a.upperY != b.upperY) {
            return a.upperY < b.upperY;
        }
        return a.x != b.x ? a.x < b.x : a.dx < b.dx;
    });
    const bool mask = !inverse && !summed && fitsMask(pathBounds);
    CoverageRow& row = tRow;
    if (inverse && !summed && !bounds.isEmpty()) {
        // skia fills the outside of a path as what the path leaves uncovered, and snaps it near empty
        // and full unless the path is convex.
        InverseCoverage outside(sink, clip, !convex);
        row.begin(outside, clip.fLeft, clip.fRight, true);
        Walker walker(list, row, bounds.fTop, bounds.fBottom, clip.fLeft * kFixed1, clip.fRight * kFixed1,
                      false);
        if (convex) {
            walker.walkConvex();
        } else {
            walker.walkEdges(SkPathFillType_ConvertToNonInverse(path.getFillType()),
                             path.countPoints() > bounds.height() * 2);
        }
        row.finish();
        outside.finish();
        return;
    }
    row.begin(sink, clip.fLeft, clip.fRight, !mask);
    if (inverse) {
        // Rows above and below the path are covered whole; the walk covers the rest.
        const int top = bounds.isEmpty() ? clip.fBottom : bounds.fTop;
        const int bottom = bounds.isEmpty() ? clip.fBottom : bounds.fBottom;
        if (top > clip.fTop) {
            row.setRect(clip.fLeft - 1, clip.fTop, clip.width(), top - clip.fTop, 0, 0);
        }
        if (!bounds.isEmpty()) {
            Walker walker(list, row, top, bottom, clip.fLeft * kFixed1, clip.fRight * kFixed1, summed);
            walker.walkEdges(path.getFillType(), path.countPoints() > (bottom - top) * 2);
            row.finish();
        }
        if (bottom < clip.fBottom) {
            row.setRect(clip.fLeft - 1, bottom, clip.width(), clip.fBottom - bottom, 0, 0);
        }
        return;
    }
    Fixed leftBound = clip.fLeft * kFixed1, rightBound = clip.fRight * kFixed1;
    if (mask) {
        leftBound = std::max(leftBound, pathBounds.fLeft * kFixed1);
        rightBound = std::min(rightBound, pathBounds.fRight * kFixed1);
    }
    Walker walker(list, row, bounds.fTop, bounds.fBottom, leftBound, rightBound, summed);
    if (convex) {
        walker.walkConvex();
    } else {
        walker.walkEdges(path.getFillType(), path.countPoints() > bounds.height() * 2);
    }
    row.finish();
}

} // namespace skc
