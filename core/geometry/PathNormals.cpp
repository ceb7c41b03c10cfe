#include "core/geometry/PathNormals.h"

#include "core/geometry/PathPoints.h"
#include "core/geometry/VectorMath.h"

#include <initializer_list>

namespace orrery {

namespace {

num2<double> average(const num2<double>& a, const num2<double>& b) {
    return scaled(plus(a, b), 0.5);
}

// Normals of the consecutive segments through the given points, folded in at the contour's
// current end and appended for every further point.
void addSegments(std::vector<num2<double>>& normals, bool& fresh, std::initializer_list<SkPoint> points) {
    const SkPoint* p = points.begin();
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const num2<double> n = getNormal(widen(p[i]), widen(p[i + 1]));
        normals.back() = fresh ? n : average(normals.back(), n);
        normals.push_back(n);
        fresh = false;
    }
}

} // namespace

num2<double> getNormal(const num2<double>& a, const num2<double>& b) {
    const num2<double> u = normalised(minus(b, a));
    return {u.y, -u.x};
}

std::vector<num2<double>> getNormals(const Path& path) {
    std::vector<num2<double>> normals;
    normals.reserve(static_cast<size_t>(path.pointCount()));
    size_t first = 0;
    num2<double> start;
    num2<double> last;
    bool fresh = true;
    SkPath::RawIter iter(path.path);
    SkPoint pts[4];
    SkPath::Verb verb;
    while ((verb = iter.next(pts)) != SkPath::kDone_Verb) {
        switch (verb) {
        case SkPath::kMove_Verb:
            normals.push_back({0.0, 0.0});
            first = normals.size() - 1;
            start = last = widen(pts[0]);
            fresh = true;
            break;
        case SkPath::kLine_Verb:
            addSegments(normals, fresh, {pts[0], pts[1]});
            last = widen(pts[1]);
            break;
        case SkPath::kQuad_Verb:
            addSegments(normals, fresh, {pts[0], pts[1], pts[2]});
            last = widen(pts[2]);
            break;
        case SkPath::kCubic_Verb:
            addSegments(normals, fresh, {pts[0], pts[1], pts[2], pts[3]});
            last = widen(pts[3]);
            break;
        case SkPath::kClose_Verb:
            if (!fresh) {
                if (last == start) {
                    normals[first] = normals.back() = average(normals[first], normals.back());
                } else {
                    const num2<double> closing = getNormal(last, start);
                    normals.back() = average(normals.back(), closing);
                    normals[first] = average(normals[first], closing);
                }
                fresh = true;
            }
            break;
        default:
            break;
        }
    }
    return normals;
}

num2<double> normalForIndex(const Path& path, int index) {
    const int count = path.pointCount();
    if (count <= 1) {
        return {0.0, 0.0};
    }
    const bool closed = path.isClosed();
    const int k = index;
    int m = k;
    int o = k + 1;
    int l = k - 1;
    if (closed) {
        o = k == count - 1 ? 0 : (k + 1) % count;
        l = k == 0 ? count - 1 : (k - 1) % count;
    } else if (k == count - 1) {
        m = k - 1;
        o = k;
    }
    const num2<double> pm = path.pointAt(m);
    const num2<double> back = normalised(minus(pm, path.pointAt(o)));
    if (closed || (0 < k && k < count - 1)) {
        num2<double> prev = path.pointAt(l);
        // A closing point that repeats the start gives no direction; look one further back.
        if (closed && prev == pm) {
            prev = l > 0 ? path.pointAt(l - 1) : num2<double>{0.0, 0.0};
        }
        const num2<double> incoming = normalised(minus(pm, prev));
        if (!(scaled(back, -1.0) == incoming)) {
            return normalised(plus(back, incoming));
        }
    }
    return {-back.y, back.x};
}

} // namespace orrery
