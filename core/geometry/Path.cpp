#include "core/geometry/Path.h"

#include "core/geometry/Intersections.h"
#include "core/geometry/PathPoints.h"

#include <algorithm>
#include <cmath>

namespace orrery {

namespace {

// Control-point distance of a quarter arc, as a fraction of the radius.
constexpr double kEllipse = 0.552284749831;

float f(double v) {
    return static_cast<float>(v);
}

orrery::Rect toRect(const SkRect& r) {
    orrery::Rect out;
    out.position = num2<double>{r.fLeft, r.fTop};
    out.size = num2<double>{static_cast<double>(r.fRight - r.fLeft), static_cast<double>(r.fBottom - r.fTop)};
    return out;
}

void addSkRect(SkPath& path, const SkRect& r) {
    path.addRect(r, SkPathDirection::kCW, 0);
}

std::array<num2<double>, 4> widen(const SkPoint (&pts)[4], int count) {
    std::array<num2<double>, 4> out{};
    for (int i = 0; i < count; ++i) {
        out[i] = orrery::widen(pts[i]);
    }
    return out;
}

} // namespace

void Path::moveTo(const num2<double>& p) {
    path.moveTo(f(p.x), f(p.y));
}

void Path::lineTo(const num2<double>& p) {
    path.lineTo(f(p.x), f(p.y));
}

void Path::quadTo(const num2<double>& c, const num2<double>& p) {
    path.quadTo(f(c.x), f(c.y), f(p.x), f(p.y));
}

void Path::cubicTo(const num2<double>& c1, const num2<double>& c2, const num2<double>& p) {
    path.cubicTo(f(c1.x), f(c1.y), f(c2.x), f(c2.y), f(p.x), f(p.y));
}

void Path::arcTo(const num2<double>& p1, const num2<double>& p2, double radius) {
    path.arcTo(f(p1.x), f(p1.y), f(p2.x), f(p2.y), f(radius));
}

void Path::close() {
    path.close();
}

void Path::addPolygon(std::vector<num2<double>>& points) {
    if (points.empty()) {
        return;
    }
    moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        lineTo(points[i]);
    }
}

void Path::addRect(const num2<double>& a, const num2<double>& b) {
    addRect(a.x, a.y, b.x, b.y);
}

void Path::addRect(double x1, double y1, double x2, double y2) {
    addSkRect(path, SkRect::MakeLTRB(f(x1), f(y1), f(x2), f(y2)));
}

void Path::addRect(orrery::Rect r) {
    addSkRect(path, SkRect::MakeLTRB(f(r.position.x), f(r.position.y), f(r.position.x + r.size.x),
                                     f(r.position.y + r.size.y)));
}

void Path::addScreenRect(double x, double y, double w, double h) {
    addSkRect(path, SkRect::MakeLTRB(f(x), f(y), f(x + w), f(y + h)));
}

void Path::addScreenRect(num2<double> position, num2<double> size) {
    addScreenRect(position.x, position.y, size.x, size.y);
}

void Path::addEllipse(num2<double> centre, num2<double> radii, bool half) {
    const double cx = centre.x;
    const double cy = centre.y;
    const double rx = radii.x;
    const double ry = radii.y;
    const double kx = kEllipse * rx;
    const double ky = kEllipse * ry;
    const num2<double> start{cx, cy + ry};
    moveTo(start);
    cubicTo({cx - kx, cy + ry}, {cx - rx, cy + ky}, {cx - rx, cy});
    cubicTo({cx - rx, cy - ky}, {cx - kx, cy - ry}, {cx, cy - ry});
    if (!half) {
        cubicTo({cx + kx, cy - ry}, {cx + rx, cy - ky}, {cx + rx, cy});
        cubicTo({cx + rx, cy + ky}, {cx + kx, cy + ry}, start);
    }
    close();
}

void Path::addEllipseBBox(const num2<double>& a, const num2<double>& b) {
    addEllipse({(a.x + b.x) * 0.5, (a.y + b.y) * 0.5},
               {std::abs((b.x - a.x) * 0.5), std::abs((b.y - a.y) * 0.5)}, false);
}

void Path::addEllipseBBox(double x1, double y1, double x2, double y2) {
    addEllipseBBox({x1, y1}, {x2, y2});
}

void Path::addRoundedRect(double x1, double y1, double x2, double y2, double rx, double ry) {
    const double minX = x1 > x2 ? x2 : x1;
    const double maxX = x1 > x2 ? x1 : x2;
    const double maxY = y2 > y1 ? y2 : y1;
    const double minY = y2 > y1 ? y1 : y2;
    const double hx = kEllipse * rx;
    const double hy = kEllipse * ry;
    const num2<double> start{minX, maxY - ry};
    moveTo(start);
    cubicTo({minX, maxY - ry + hy}, {minX + rx - hx, maxY}, {minX + rx, maxY});
    lineTo({maxX - rx, maxY});
    cubicTo({maxX - rx + hx, maxY}, {maxX, maxY - ry + hy}, {maxX, maxY - ry});
    lineTo({maxX, minY + ry});
    cubicTo({maxX, minY + ry - hy}, {maxX - rx + hx, minY}, {maxX - rx, minY});
    lineTo({minX + rx, minY});
    cubicTo({minX + rx - hx, minY}, {minX, minY + ry - hy}, {minX, minY + ry});
    lineTo(start);
    close();
}

void Path::append(const Path& other) {
    path.addPath(other.path, SkPath::kAppend_AddPathMode);
}

void Path::extend(const Path& other) {
    path.addPath(other.path, SkPath::kExtend_AddPathMode);
}

void Path::incReserve(size_t n) {
    path.incReserve(static_cast<int>(n));
}

void Path::clear() {
    path.rewind();
}

void Path::setPathFromPoints(const std::vector<num2<double>>& points) {
    clear();
    if (points.empty()) {
        return;
    }
    moveTo(points.front());
    for (size_t i = 1; i < points.size(); ++i) {
        lineTo(points[i]);
    }
}

void Path::setPathFromPoints(const std::deque<num2<double>>& points) {
    if (points.size() < 2) {
        path.reset();
        return;
    }
    std::vector<SkPoint> pts;
    pts.reserve(points.size());
    for (const num2<double>& p : points) {
        pts.push_back(SkPoint::Make(f(p.x), f(p.y)));
    }
    std::vector<uint8_t> verbs(points.size(), static_cast<uint8_t>(SkPathVerb::kLine));
    verbs.front() = static_cast<uint8_t>(SkPathVerb::kMove);
    path = SkPath::Make(pts.data(), static_cast<int>(pts.size()), verbs.data(),
                        static_cast<int>(verbs.size()), nullptr, 0, SkPathFillType::kWinding, false);
}

bool Path::empty() const {
    return path.countVerbs() == 0;
}

int Path::verbCount() const {
    return path.countVerbs();
}

SkPath::Verb Path::verbAt(int i) const {
    std::vector<uint8_t> verbs(static_cast<size_t>(i) + 1);
    path.getVerbs(verbs.data(), i + 1);
    return static_cast<SkPath::Verb>(verbs[static_cast<size_t>(i)]);
}

int Path::pointCount() const {
    return path.countPoints();
}

num2<double> Path::pointAt(int i) const {
    return widen(path.getPoint(i));
}

bool Path::isClosed() const {
    return path.isLastContourClosed();
}

SkPathFillType Path::fillRule() const {
    return path.getFillType();
}

bool Path::contains(const num2<double>& p) const {
    if (empty()) {
        return false;
    }
    return path.contains(f(p.x), f(p.y));
}

SkPathDirection Path::direction() const {
    const int n = path.countPoints();
    std::vector<SkPoint> pts(static_cast<size_t>(n));
    path.getPoints(pts.data(), n);
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const SkPoint& a = pts[static_cast<size_t>(i)];
        const SkPoint& b = pts[static_cast<size_t>((i + 1) % n)];
        sum += (static_cast<double>(b.fX) - a.fX) * (static_cast<double>(b.fY) + a.fY);
    }
    return sum > 0.0 ? SkPathDirection::kCW : SkPathDirection::kCCW;
}

orrery::Rect Path::boundingRect() const {
    return toRect(path.computeTightBounds());
}

orrery::Rect Path::boundingRect(const SkMatrix& m) const {
    if (m.isIdentity()) {
        return boundingRect();
    }
    if (m.getType() & (SkMatrix::kAffine_Mask | SkMatrix::kPerspective_Mask)) {
        SkPath copy;
        path.transform(m, &copy, SkApplyPerspectiveClip::kYes);
        return toRect(copy.computeTightBounds());
    }
    SkRect mapped;
    m.mapRect(&mapped, path.computeTightBounds(), SkApplyPerspectiveClip::kYes);
    return toRect(mapped);
}

orrery::Rect Path::controlPointRect() const {
    return toRect(path.getBounds());
}

bool Path::intersects(const Path& other) const {
    if (empty() || other.empty()) {
        return false;
    }
    const SkRect& a = path.getBounds();
    const SkRect& b = other.path.getBounds();
    if (!(std::min(a.fRight, b.fRight) > std::max(a.fLeft, b.fLeft) &&
          std::min(a.fBottom, b.fBottom) > std::max(a.fTop, b.fTop))) {
        return false;
    }
    if (other.contains(pointAt(0)) || contains(other.pointAt(0))) {
        return true;
    }
    std::vector<num2<double>> crossings;
    findIntersections(crossings, *this, other);
    return !crossings.empty();
}

void Path::getPoints(std::vector<num2<double>>& out, size_t max) const {
    const int n = std::min(pointCount(), static_cast<int>(max));
    out.clear();
    out.reserve(static_cast<size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i) {
        out.push_back(widen(path.getPoint(i)));
    }
}

Path Path::reversed() const {
    Path out;
    out.path.reverseAddPath(path);
    return out;
}

Path Path::slice(int start, int end, bool open) const {
    Path out;
    SkPath::Iter iter(path, false);
    SkPoint pts[4];
    const auto last = static_cast<unsigned>(end);
    for (unsigned i = 0; i < last; ++i) {
        const SkPath::Verb verb = iter.next(pts);
        if (verb == SkPath::kDone_Verb) {
            break;
        }
        if (static_cast<int>(i) < start) {
            continue;
        }
        if (static_cast<int>(i) == start) {
            if (verb == SkPath::kMove_Verb) {
                out.path.moveTo(pts[0]);
                continue;
            }
            if (verb == SkPath::kLine_Verb || verb == SkPath::kQuad_Verb || verb == SkPath::kCubic_Verb) {
                out.path.moveTo(pts[0]);
            }
        }
        switch (verb) {
        case SkPath::kMove_Verb:
            out.path.moveTo(pts[0]);
            break;
        case SkPath::kLine_Verb:
            out.path.lineTo(pts[1]);
            break;
        case SkPath::kQuad_Verb:
            out.path.quadTo(pts[1], pts[2]);
            break;
        case SkPath::kCubic_Verb:
            out.path.cubicTo(pts[1], pts[2], pts[3]);
            break;
        case SkPath::kClose_Verb:
            if (!open) {
                out.path.close();
            }
            break;
        default:
            break;
        }
    }
    return out;
}

void Path::setPoint(int i, const num2<double>& p) {
    if (i < 0 || i >= pointCount()) {
        return;
    }
    path.setPt(i, f(p.x), f(p.y));
}

void Path::setFillRule(SkPathFillType rule) {
    path.setFillType(rule);
}

void Path::transform(const SkMatrix& m) {
    if (m.isIdentity() || path.countPoints() == 0) {
        return;
    }
    // Rebuilt in one go rather than point by point, which would recompute the bounds each time.
    const int n = path.countPoints();
    std::vector<SkPoint> pts(static_cast<size_t>(n));
    path.getPoints(pts.data(), n);
    for (SkPoint& p : pts) {
        p = m.mapXY(p.fX, p.fY);
    }
    std::vector<uint8_t> verbs(static_cast<size_t>(path.countVerbs()));
    path.getVerbs(verbs.data(), path.countVerbs());
    std::vector<SkScalar> weights;
    SkPath::RawIter iter(path);
    SkPoint unused[4];
    for (SkPath::Verb verb = iter.next(unused); verb != SkPath::kDone_Verb; verb = iter.next(unused)) {
        if (verb == SkPath::kConic_Verb) {
            weights.push_back(iter.conicWeight());
        }
    }
    path = SkPath::Make(pts.data(), n, verbs.data(), static_cast<int>(verbs.size()), weights.data(),
                        static_cast<int>(weights.size()), path.getFillType(), path.isVolatile());
}

void Path::perspectiveTransform(const SkMatrix& m, SkApplyPerspectiveClip clip) {
    if (m.isIdentity()) {
        return;
    }
    if (m.hasPerspective()) {
        path.transform(m, &path, clip);
        return;
    }
    transform(m);
}

void translate(orrery::Path& path, const num2<double>& offset) {
    path.transform(SkMatrix::Translate(f(offset.x), f(offset.y)));
}

void visitContours(const orrery::Path& path, const std::function<void(orrery::Path&&)>& visitor) {
    Path working;
    SkPath::RawIter iter(path.path);
    SkPoint pts[4];
    SkPath::Verb verb = iter.next(pts);
    while (verb != SkPath::kDone_Verb) {
        do {
            addToPath(working, verb, widen(pts, iteratorPoints(verb)));
            verb = iter.next(pts);
        } while (verb != SkPath::kDone_Verb && verb != SkPath::kMove_Verb);
        if (!working.empty()) {
            visitor(std::move(working));
        }
        working.clear();
    }
}

void addToPath(orrery::Path& path, SkPath::Verb verb, const std::array<num2<double>, 4>& points) {
    switch (verb) {
    case SkPath::kMove_Verb:
        path.moveTo(points[0]);
        break;
    case SkPath::kLine_Verb:
        path.lineTo(points[1]);
        break;
    case SkPath::kQuad_Verb:
        path.quadTo(points[1], points[2]);
        break;
    case SkPath::kCubic_Verb:
        path.cubicTo(points[1], points[2], points[3]);
        break;
    case SkPath::kClose_Verb:
        path.close();
        break;
    default:
        break;
    }
}

} // namespace orrery
