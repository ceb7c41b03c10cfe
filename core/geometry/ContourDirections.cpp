#include "core/geometry/ContourDirections.h"

#include "core/geometry/Path.h"
#include "core/geometry/PolyMesh.h"
#include "core/geometry/Rect.h"

#include <algorithm>
#include <list>

namespace orrery {

namespace {

struct ContourRecord {
    int position;
    Rect bounds;
    Path contour;
};

bool isOpen(const Path& contour) {
    return contour.pointCount() > 0 && !contour.isClosed();
}

// Reversing builds a new path; the contour keeps its own fill rule for the containment tests.
void reverse(Path& contour) {
    const SkPathFillType rule = contour.fillRule();
    contour = contour.reversed();
    contour.setFillRule(rule);
}

} // namespace

void normalizePolyMesh(PolyMesh* mesh, SkPathDirection direction, bool setAsideOpen) {
    for (PolyMesh& child : mesh->submeshes) {
        normalizePolyMesh(&child, direction, setAsideOpen);
    }
    std::vector<SkPath> contours;
    visitContours(*mesh->geometry(), [&contours](Path&& contour) { contours.push_back(contour.path); });
    Path normalised;
    for (const SkPath& contour : normalizeContourDirections(std::move(contours), direction, setAsideOpen)) {
        normalised.append(Path(contour));
    }
    // Only directions change: an even-odd geometry keeps its holes.
    normalised.setFillRule(mesh->geometry()->fillRule());
    mesh->setGeometry(normalised);
}

std::vector<SkPath> normalizeContourDirections(std::vector<SkPath> contours, SkPathDirection direction,
                                               bool setAsideOpen) {
    std::list<ContourRecord> pending;
    for (size_t i = 0; i < contours.size(); ++i) {
        Path contour(contours[i]);
        const Rect bounds = contour.boundingRect();
        pending.push_back({static_cast<int>(i), bounds, std::move(contour)});
    }
    // A contour that holds another starts at or left of it, so outer contours come first.
    pending.sort([](const ContourRecord& a, const ContourRecord& b) {
        return a.bounds.position.x < b.bounds.position.x;
    });
    std::vector<ContourRecord> done;
    done.reserve(contours.size());
    if (setAsideOpen) {
        for (auto it = pending.begin(); it != pending.end();) {
            if (isOpen(it->contour)) {
                done.push_back(std::move(*it));
                it = pending.erase(it);
            } else {
                ++it;
            }
        }
    }
    while (!pending.empty()) {
        ContourRecord outer = std::move(pending.front());
        pending.pop_front();
        if (outer.contour.pointCount() > 0 && outer.contour.isClosed()) {
            const bool reversed = outer.contour.direction() != direction;
            if (reversed) {
                reverse(outer.contour);
            }
            for (auto it = pending.begin(); it != pending.end();) {
                if (it->contour.pointCount() > 0 && outer.contour.contains(it->contour.pointAt(0))) {
                    if (reversed) {
                        reverse(it->contour);
                    }
                    done.push_back(std::move(*it));
                    it = pending.erase(it);
                } else {
                    ++it;
                }
            }
        }
        done.push_back(std::move(outer));
    }
    std::sort(done.begin(), done.end(),
              [](const ContourRecord& a, const ContourRecord& b) { return a.position < b.position; });
    std::vector<SkPath> out;
    out.reserve(done.size());
    for (ContourRecord& record : done) {
        out.push_back(std::move(record.contour.path));
    }
    return out;
}

} // namespace orrery
