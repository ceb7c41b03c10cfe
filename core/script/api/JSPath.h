#pragma once

#include "core/geometry/Path.h"

namespace orrery {

// The native record of the script class "Path": one path, copied member by member.
struct JSPath {
    JSPath() = default;
    explicit JSPath(const orrery::Path& path) : path(path) {}

    void moveTo(double x, double y) { path.moveTo({x, y}); }
    void lineTo(double x, double y) { path.lineTo({x, y}); }
    void cubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
        path.cubicTo({c1x, c1y}, {c2x, c2y}, {x, y});
    }
    void close() { path.close(); }
    bool isClosed() const { return path.isClosed(); }
    void clear() { path.clear(); }
    void addRect(double x1, double y1, double x2, double y2) { path.addRect(x1, y1, x2, y2); }
    void addEllipse(double cx, double cy, double rx, double ry) {
        path.addEllipse({cx, cy}, {rx, ry}, false);
    }
    int pointCount() const { return path.pointCount(); }
    bool empty() const { return path.empty(); }

    orrery::Path path;
};

} // namespace orrery
