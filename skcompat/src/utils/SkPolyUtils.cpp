#include "include/utils/SkPolyUtils.h"

#include "include/core/SkRect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <list>
#include <vector>

namespace {

constexpr SkScalar kConvexSlop = SK_ScalarNearlyZero * SK_ScalarNearlyZero;

// +1 for counter-clockwise (y up), -1 for clockwise, 0 for no area.
int polygonWinding(const SkPoint* verts, int count) {
    SkScalar quadArea = 0;
    SkVector v0 = verts[1] - verts[0];
    for (int curr = 2; curr < count; ++curr) {
        const SkVector v1 = verts[curr] - verts[0];
        quadArea += v0.cross(v1);
        v0 = v1;
    }
    if (SkScalarNearlyZero(quadArea, kConvexSlop)) {
        return 0;
    }
    return quadArea > 0 ? 1 : -1;
}

// Strictly inside (points on an edge are outside).
bool pointInTriangle(const SkPoint& p0, const SkPoint& p1, const SkPoint& p2, const SkPoint& p) {
    const SkVector v0 = p1 - p0;
    const SkVector v1 = p2 - p1;
    const SkScalar n = v0.cross(v1);
    if (n * v0.cross(p - p0) < SK_ScalarNearlyZero) {
        return false;
    }
    if (n * v1.cross(p - p1) < SK_ScalarNearlyZero) {
        return false;
    }
    const SkVector v2 = p0 - p2;
    return !(n * v2.cross(p - p2) < SK_ScalarNearlyZero);
}

struct Vertex {
    SkPoint position;
    int index;
    int prevIndex;
    int nextIndex;
    bool reflex;
    std::list<int>::iterator convexEntry;
};

// The reflex vertices in a uniform grid, so an ear test only looks near its triangle.
class ReflexGrid {
public:
    bool init(const SkRect& bounds, int vertexCount) {
        fBounds = bounds;
        const SkScalar width = bounds.width();
        const SkScalar height = bounds.height();
        if (!(width > 0) || !(height > 0) || !SkScalarsAreFinite(width, height)) {
            return false;
        }
        const SkScalar hCount = std::sqrt(vertexCount * width / height);
        if (!SkScalarIsFinite(hCount)) {
            return false;
        }
        fHCount = std::clamp(static_cast<int>(std::lround(hCount)), 1, vertexCount);
        fVCount = std::max(vertexCount / fHCount, 1);
        fScaleX = (fHCount - 0.001f) / width;
        fScaleY = (fVCount - 0.001f) / height;
        fCells.assign(static_cast<size_t>(fHCount) * fVCount, {});
        return true;
    }

    void add(const Vertex* v) { fCells[this->cell(v->position)].push_back(v); }

    void remove(const Vertex* v) {
        auto& list = fCells[this->cell(v->position)];
        list.erase(std::find(list.begin(), list.end(), v));
    }

    // Whether a reflex vertex other than the two named ones lies inside the triangle.
    bool anyInside(const SkPoint& p0, const SkPoint& p1, const SkPoint& p2, int ignore0, int ignore1) const {
        const SkScalar left = std::min({p0.fX, p1.fX, p2.fX});
        const SkScalar right = std::max({p0.fX, p1.fX, p2.fX});
        const SkScalar top = std::min({p0.fY, p1.fY, p2.fY});
        const SkScalar bottom = std::max({p0.fY, p1.fY, p2.fY});
        const int h0 = this->column(left), h1 = this->column(right);
        const int v0 = this->row(top), v1 = this->row(bottom);
        for (int v = v0; v <= v1; ++v) {
            for (int h = h0; h <= h1; ++h) {
                for (const Vertex* r : fCells[static_cast<size_t>(v) * fHCount + h]) {
                    if (r->index != ignore0 && r->index != ignore1 &&
                        pointInTriangle(p0, p1, p2, r->position)) {
                        return true;
                    }
                }
            }
        }
        return false;
    }

private:
    int column(SkScalar x) const {
        return std::clamp(static_cast<int>((x - fBounds.fLeft) * fScaleX), 0, fHCount - 1);
    }
    int row(SkScalar y) const {
        return std::clamp(static_cast<int>((y - fBounds.fTop) * fScaleY), 0, fVCount - 1);
    }
    size_t cell(const SkPoint& p) const {
        return static_cast<size_t>(this->row(p.fY)) * fHCount + this->column(p.fX);
    }

    SkRect fBounds{};
    int fHCount = 1;
    int fVCount = 1;
    SkScalar fScaleX = 1;
    SkScalar fScaleY = 1;
    std::vector<std::vector<const Vertex*>> fCells;
};

} // namespace

bool SkTriangulateSimplePolygon(const SkPoint* polygonVerts, uint16_t* indexMap, int polygonSize,
                                SkTDArray<uint16_t>* triangleIndices) {
    if (polygonSize < 3 || polygonSize >= std::numeric_limits<uint16_t>::max()) {
        return false;
    }
    SkRect bounds;
    if (!bounds.setBoundsCheck(polygonVerts, polygonSize)) {
        return false;
    }
    const int winding = polygonWinding(polygonVerts, polygonSize);
    if (0 == winding) {
        return false;
    }
    ReflexGrid reflexGrid;
    if (!reflexGrid.init(bounds, polygonSize)) {
        return false;
    }

    // Only convex vertices can be ears, and only reflex vertices can spoil one.
    std::vector<Vertex> verts(polygonSize);
    std::list<int> convexList;
    int prevIndex = polygonSize - 1;
    SkVector v0 = polygonVerts[0] - polygonVerts[prevIndex];
    for (int curr = 0; curr < polygonSize; ++curr) {
        const int next = (curr + 1) % polygonSize;
        Vertex& v = verts[curr];
        v.position = polygonVerts[curr];
        v.index = curr;
        v.prevIndex = prevIndex;
        v.nextIndex = next;
        const SkVector v1 = polygonVerts[next] - polygonVerts[curr];
        // Nearly collinear vertices count as reflex.
        v.reflex = !(winding * v0.cross(v1) > kConvexSlop);
        if (v.reflex) {
            reflexGrid.add(&v);
        } else {
            v.convexEntry = convexList.insert(convexList.end(), curr);
        }
        prevIndex = curr;
        v0 = v1;
    }

    auto reclassify = [&](Vertex* p) {
        if (!p->reflex) {
            return;
        }
        const SkVector a = p->position - polygonVerts[p->prevIndex];
        const SkVector b = polygonVerts[p->nextIndex] - p->position;
        if (winding * a.cross(b) > kConvexSlop) {
            p->reflex = false;
            reflexGrid.remove(p);
            p->convexEntry = convexList.insert(convexList.end(), p->index);
        }
    };

    triangleIndices->reserve(triangleIndices->size() + 3 * (polygonSize - 2));
    int vertexCount = polygonSize;
    while (vertexCount > 3) {
        Vertex* ear = nullptr;
        for (const int candidate : convexList) {
            Vertex* e = &verts[candidate];
            const Vertex& p0 = verts[e->prevIndex];
            const Vertex& p2 = verts[e->nextIndex];
            if (!reflexGrid.anyInside(p0.position, e->position, p2.position, p0.index, p2.index)) {
                ear = e;
                break;
            }
        }
        if (!ear) {
            // No ear to clip: the polygon is probably not simple.
            return false;
        }
        Vertex* p0 = &verts[ear->prevIndex];
        Vertex* p2 = &verts[ear->nextIndex];
        uint16_t* indices = triangleIndices->append(3);
        indices[0] = indexMap[p0->index];
        indices[1] = indexMap[ear->index];
        indices[2] = indexMap[p2->index];
        convexList.erase(ear->convexEntry);
        --vertexCount;
        p0->nextIndex = ear->nextIndex;
        reclassify(p0);
        p2->prevIndex = ear->prevIndex;
        reclassify(p2);
    }
    // The last triangle is whatever convex vertices remain.
    for (const int index : convexList) {
        triangleIndices->push_back(indexMap[index]);
    }
    return true;
}
