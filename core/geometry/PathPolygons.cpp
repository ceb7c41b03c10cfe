#include "core/geometry/PathPolygons.h"

#include "core/geometry/Bezier.h"
#include "core/geometry/PathPoints.h"

#include <algorithm>
#include <cmath>

namespace orrery {

namespace {

std::vector<SkPath::Verb> verbList(const SkPath& path) {
    std::vector<uint8_t> raw(static_cast<size_t>(path.countVerbs()));
    path.getVerbs(raw.data(), path.countVerbs());
    std::vector<SkPath::Verb> out;
    out.reserve(raw.size());
    for (const uint8_t v : raw) {
        out.push_back(static_cast<SkPath::Verb>(v));
    }
    return out;
}

bool boxesOverlap(const orrery::Rect& a, const orrery::Rect& b) {
    return std::min(a.position.x + a.size.x, b.position.x + b.size.x) >
               std::max(a.position.x, b.position.x) &&
           std::min(a.position.y + a.size.y, b.position.y + b.size.y) > std::max(a.position.y, b.position.y);
}

} // namespace

std::vector<orrery::Poly> Path::toSubpathPolys() const {
    std::vector<orrery::Poly> out;
    if (empty()) {
        return out;
    }
    std::vector<num2<double>> pts;
    bool closed = false;
    int idx = 0;
    const auto emit = [&] {
        if (pts.size() >= 2) {
            out.push_back({closed, pts});
        }
    };
    for (const SkPath::Verb verb : verbList(path)) {
        switch (verb) {
        case SkPath::kMove_Verb:
            emit();
            closed = false;
            pts.clear();
            if (pts.capacity() < 16) {
                pts.reserve(16);
            }
            pts.push_back(pointAt(idx));
            break;
        case SkPath::kLine_Verb:
            pts.push_back(pointAt(idx));
            break;
        case SkPath::kQuad_Verb:
            Bezier::MakeFromQuad(pointAt(idx - 1), pointAt(idx), pointAt(idx + 1)).addToPolygon(&pts, 0.5);
            break;
        case SkPath::kCubic_Verb:
            Bezier::Make(pointAt(idx - 1), pointAt(idx), pointAt(idx + 1), pointAt(idx + 2))
                .addToPolygon(&pts, 0.5);
            break;
        case SkPath::kClose_Verb:
            if (!pts.empty() && !(pts.back() == pts.front())) {
                pts.push_back(pts.front());
            }
            closed = true;
            break;
        default:
            break;
        }
        idx += pointsAdded(verb);
    }
    emit();
    return out;
}

std::vector<std::vector<num2<double>>> Path::toSubpathPolygons() const {
    std::vector<std::vector<num2<double>>> out;
    for (orrery::Poly& poly : toSubpathPolys()) {
        out.push_back(std::move(poly.points));
    }
    return out;
}

std::vector<std::vector<num2<double>>> Path::toFillPolygons(bool closeRings) const {
    const std::vector<std::vector<num2<double>>> polygons = toSubpathPolygons();
    const size_t n = polygons.size();
    if (n <= 1) {
        return polygons;
    }
    std::vector<orrery::Rect> boxes;
    boxes.reserve(n);
    for (const auto& polygon : polygons) {
        boxes.push_back(orrery::boundingRect(polygon));
    }
    std::vector<std::vector<size_t>> groups(n);
    for (size_t j = 0; j < n; ++j) {
        if (polygons[j].size() < 3) {
            continue;
        }
        for (size_t e = 0; e < n; ++e) {
            if (boxesOverlap(boxes[e], boxes[j])) {
                groups[j].push_back(e);
            }
        }
    }
    // Chains overlapping groups: a group that meets another takes over its members.
    for (size_t j = 0; j < n; ++j) {
        for (size_t k = 0; k < groups[j].size(); ++k) {
            const size_t m = groups[j][k];
            if (m == j) {
                continue;
            }
            const std::vector<size_t> members = std::move(groups[m]);
            groups[m].clear();
            for (const size_t index : members) {
                if (index != j && std::find(groups[j].begin(), groups[j].end(), index) == groups[j].end()) {
                    groups[j].push_back(index);
                }
            }
        }
    }
    std::vector<std::vector<num2<double>>> out;
    for (size_t j = 0; j < n; ++j) {
        if (groups[j].empty()) {
            continue;
        }
        std::vector<num2<double>> ring;
        for (const size_t m : groups[j]) {
            const auto& polygon = polygons[m];
            ring.insert(ring.end(), polygon.begin(), polygon.end());
            if (closeRings) {
                if (!(polygon.front() == polygon.back())) {
                    ring.push_back(polygon.front());
                }
                if (!(ring.front() == ring.back())) {
                    ring.push_back(ring.front());
                }
            }
        }
        out.push_back(std::move(ring));
    }
    return out;
}

double Path::fastArea() const {
    double sum = 0.0;
    for (const auto& polygon : toFillPolygons(isClosed())) {
        const size_t c = polygon.size();
        for (size_t i = 0; i < c; ++i) {
            const num2<double>& a = polygon[i];
            const num2<double>& b = polygon[(i + 1) % c];
            sum += a.x * b.y - b.x * a.y;
        }
    }
    return std::abs(sum) * 0.5;
}

std::vector<std::pair<int, int>> findLoops(const orrery::Path& path) {
    std::vector<std::pair<int, int>> loops;
    int idx = 0;
    int start = 0;
    bool waiting = true;
    for (const SkPath::Verb verb : verbList(path.path)) {
        if (!waiting) {
            if (verb == SkPath::kClose_Verb) {
                loops.emplace_back(start, idx);
                waiting = true;
            } else if (verb == SkPath::kMove_Verb) {
                waiting = true;
            }
        }
        if (waiting) {
            if (verb == SkPath::kMove_Verb) {
                start = idx;
            } else if (verb != SkPath::kClose_Verb && verb != SkPath::kDone_Verb) {
                waiting = false;
            }
        }
        idx += pointsAdded(verb);
    }
    return loops;
}

void transform(std::vector<num2<double>>& points, const SkMatrix& m) {
    for (num2<double>& p : points) {
        const SkPoint mapped = m.mapXY(static_cast<float>(p.x), static_cast<float>(p.y));
        p = num2<double>{mapped.fX, mapped.fY};
    }
}

} // namespace orrery
