#include "core/geometry/editable/EditablePath.h"

#include "core/geometry/Bezier.h"
#include "core/geometry/Path.h"
#include "core/geometry/PathPoints.h"
#include "include/core/SkMatrix.h"
#include "include/core/SkPath.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

namespace orrery::editable {

uint32_t EditablePath::m_uid = 0;

namespace {

num2<double> mapped(const SkMatrix& m, const num2<double>& p) {
    const SkPoint result = m.mapXY(static_cast<float>(p.x), static_cast<float>(p.y));
    return widen(result);
}

// A conic as the one cubic that shares its end tangents; this is exact for a parabola
// (weight 1) and the usual four-point circle approximation for a quarter arc.
std::array<num2<double>, 4> cubicFromConic(const SkPoint pts[3], float weight) {
    const num2<double> a = widen(pts[0]);
    const num2<double> c = widen(pts[1]);
    const num2<double> b = widen(pts[2]);
    const double w = weight;
    const double k = 4.0 * w / (3.0 * (1.0 + w));
    return {a, num2<double>{a.x + k * (c.x - a.x), a.y + k * (c.y - a.y)},
            num2<double>{b.x + k * (c.x - b.x), b.y + k * (c.y - b.y)}, b};
}

} // namespace

EditablePath::EditablePath(const EditablePath& other)
    : m_fillType(other.m_fillType), m_contours(other.m_contours), m_contourUidOrder(other.m_contourUidOrder) {
    rebuildIndex();
}

EditablePath& EditablePath::operator=(const EditablePath& other) {
    if (this == &other)
        return *this;
    m_fillType = other.m_fillType;
    m_contours = other.m_contours;
    m_contourUidOrder = other.m_contourUidOrder;
    rebuildIndex();
    return *this;
}

EditablePath::EditablePath(const orrery::Path& p) {
    addPath(p);
}

void EditablePath::rebuildIndex() {
    m_contourIndex.clear();
    auto uid = m_contourUidOrder.begin();
    for (auto it = m_contours.begin(); it != m_contours.end() && uid != m_contourUidOrder.end(); ++it, ++uid)
        m_contourIndex.emplace(*uid, it);
}

size_t EditablePath::pointCount() const {
    size_t count = 0;
    for (const Contour& c : m_contours)
        count += c.size();
    return count;
}

Contour* EditablePath::contour(uint32_t uid) {
    const auto found = m_contourIndex.find(uid);
    return found == m_contourIndex.end() ? nullptr : &*found->second;
}

const Contour* EditablePath::contour(uint32_t uid) const {
    const auto found = m_contourIndex.find(uid);
    return found == m_contourIndex.end() ? nullptr : &*found->second;
}

bool EditablePath::contourExists(uint32_t uid) const {
    return m_contourIndex.contains(uid);
}

std::optional<uint32_t> EditablePath::contourUID(iterator it) const {
    return contourUID(const_iterator(it));
}

std::optional<uint32_t> EditablePath::contourUID(const_iterator it) const {
    size_t index = 0;
    for (auto c = m_contours.cbegin(); c != m_contours.cend(); ++c, ++index) {
        if (c == it)
            return m_contourUidOrder[index];
    }
    return std::nullopt;
}

Contour* EditablePath::contourFromPoint(uint32_t pointUid) {
    for (Contour& c : m_contours) {
        if (c.point(pointUid))
            return &c;
    }
    return nullptr;
}

std::optional<uint32_t> EditablePath::contourUIDFromPoint(uint32_t pointUid) const {
    size_t index = 0;
    for (const Contour& c : m_contours) {
        if (c.point(pointUid))
            return m_contourUidOrder[index];
        ++index;
    }
    return std::nullopt;
}

Point* EditablePath::point(EUID id) {
    Contour* c = contour(id.contour);
    return c ? c->point(id.point) : nullptr;
}

uint32_t EditablePath::registerLastContour() {
    const uint32_t uid = ++m_uid;
    m_contourIndex.emplace(uid, std::prev(m_contours.end()));
    m_contourUidOrder.push_back(uid);
    return uid;
}

uint32_t EditablePath::addContour(const Contour& c) {
    m_contours.push_back(c);
    return registerLastContour();
}

uint32_t EditablePath::addContour(Contour&& c) {
    m_contours.push_back(std::move(c));
    return registerLastContour();
}

void EditablePath::erase(uint32_t uid) {
    const auto found = m_contourIndex.find(uid);
    if (found == m_contourIndex.end())
        return;
    const iterator it = found->second;
    m_contourIndex.erase(found);
    m_contourUidOrder.erase(std::find(m_contourUidOrder.begin(), m_contourUidOrder.end(), uid));
    m_contours.erase(it);
}

void EditablePath::cleanup() {
    std::vector<uint32_t> emptyContours;
    size_t index = 0;
    for (const Contour& c : m_contours) {
        if (c.empty())
            emptyContours.push_back(m_contourUidOrder[index]);
        ++index;
    }
    for (const uint32_t uid : emptyContours)
        erase(uid);
}

void EditablePath::transform(const SkMatrix& m) {
    for (Contour& c : m_contours) {
        for (Point& p : c) {
            const num2<double> position = mapped(m, p.position());
            const num2<double> in = mapped(m, p.inHandle());
            const num2<double> out = mapped(m, p.outHandle());
            p.setPosition(position, false);
            p.setInHandle(in, false);
            p.setOutHandle(out, false);
        }
    }
}

void EditablePath::addPath(const orrery::Path& p) {
    Contour* current = nullptr;
    Point* previous = nullptr;
    Point* first = nullptr;
    bool previousWasCurve = false;
    std::array<num2<double>, 4> previousCurve{};

    const auto startContour = [&] {
        addContour(Contour());
        current = &m_contours.back();
        previous = nullptr;
        first = nullptr;
        previousWasCurve = false;
    };

    SkPath::RawIter iter(p.path);
    SkPoint pts[4];
    for (SkPath::Verb verb = iter.next(pts); verb != SkPath::kDone_Verb; verb = iter.next(pts)) {
        Point candidate;
        std::array<num2<double>, 4> curve{};
        bool isCurve = false;
        switch (verb) {
        case SkPath::kMove_Verb:
            startContour();
            candidate.setAll(widen(pts[0]));
            break;
        case SkPath::kLine_Verb:
            if (!current)
                startContour();
            candidate.setAll(widen(pts[1]));
            break;
        case SkPath::kQuad_Verb: {
            const Bezier raised = Bezier::MakeFromQuad(widen(pts[0]), widen(pts[1]), widen(pts[2]));
            curve = {raised.p0, raised.p1, raised.p2, raised.p3};
            isCurve = true;
            break;
        }
        case SkPath::kConic_Verb:
            curve = cubicFromConic(pts, iter.conicWeight());
            isCurve = true;
            break;
        case SkPath::kCubic_Verb:
            curve = {widen(pts[0]), widen(pts[1]), widen(pts[2]), widen(pts[3])};
            isCurve = true;
            break;
        case SkPath::kClose_Verb:
            if (current) {
                current->setClosed(true);
                if (first && previousWasCurve && previousCurve[3] == first->position())
                    first->setInHandle(previousCurve[2], false);
            }
            current = nullptr;
            previous = nullptr;
            first = nullptr;
            previousWasCurve = false;
            continue;
        default:
            continue;
        }
        if (isCurve) {
            if (!current)
                startContour();
            candidate.setAll(curve[3]);
            candidate.setInHandle(curve[2], false);
            if (previous)
                previous->setOutHandle(curve[1], false);
        }
        previousWasCurve = isCurve;
        previousCurve = curve;

        // A segment that ends on the start just before a close is the closing segment.
        if (iter.peek() == SkPath::kClose_Verb && first && candidate.position() == first->position())
            continue;
        const uint32_t uid = current->addPoint(candidate);
        previous = current->point(uid);
        if (!first)
            first = previous;
    }
    m_fillType = p.fillRule();
}

orrery::Path EditablePath::path() const {
    orrery::Path result;
    for (const Contour& c : m_contours) {
        const orrery::Path part = c.path();
        if (part.pointCount() != 0)
            result.append(part);
    }
    return result;
}

orrery::Path EditablePath::cage() const {
    static constexpr num2<double> kPointRadii{5.0, 5.0};
    static constexpr num2<double> kInRadii{5.0, 15.0};
    static constexpr num2<double> kOutRadii{15.0, 5.0};
    orrery::Path result;
    for (const Contour& c : m_contours) {
        orrery::Path polygon;
        for (auto it = c.begin(); it != c.end(); ++it) {
            const Point& p = *it;
            if (it == c.begin()) {
                polygon.moveTo(p.position());
                result.addEllipse(p.position(), kPointRadii, false);
                if (p.hasOutHandle()) {
                    polygon.lineTo(p.outHandle());
                    result.addEllipse(p.outHandle(), kOutRadii, false);
                }
            } else if (c.isLine(it)) {
                polygon.lineTo(p.position());
                result.addEllipse(p.position(), kPointRadii, false);
            } else {
                if (p.hasInHandle()) {
                    result.addEllipse(p.inHandle(), kInRadii, false);
                    polygon.lineTo(p.inHandle());
                }
                polygon.lineTo(p.position());
                result.addEllipse(p.position(), kPointRadii, false);
                if (p.hasOutHandle()) {
                    result.addEllipse(p.outHandle(), kOutRadii, false);
                    polygon.lineTo(p.outHandle());
                }
            }
        }
        if (c.isClosed() && !c.empty()) {
            const Point& first = *c.begin();
            if (first.hasInHandle()) {
                polygon.lineTo(first.inHandle());
                result.addEllipse(first.inHandle(), kInRadii, false);
                polygon.lineTo(first.position());
            } else {
                polygon.lineTo(std::prev(c.end())->position());
            }
            polygon.close();
        }
        result.append(polygon);
    }
    return result;
}

void EditablePath::resyncUIDsWithPath(EditablePath& other) {
    if (m_contours.size() != other.m_contours.size()) {
        spdlog::critical("Error re-syncing Contour UIDs on Animating Path");
        return;
    }
    std::vector<uint32_t> uids;
    uids.reserve(other.m_contours.size());
    for (auto it = other.m_contours.cbegin(); it != other.m_contours.cend(); ++it)
        uids.push_back(*other.contourUID(it));
    m_contourUidOrder = std::move(uids);
    rebuildIndex();
    auto theirs = other.m_contours.begin();
    for (auto ours = m_contours.begin(); ours != m_contours.end(); ++ours, ++theirs)
        ours->resyncUIDsWithContour(*theirs);
}

void EditablePath::dump() const {
    for (const Contour& c : m_contours) {
        spdlog::debug("POINTS:");
        for (const Point& p : c)
            p.dump();
        spdlog::debug("UIDs:");
        for (auto it = c.begin(); it != c.end(); ++it) {
            const std::optional<uint32_t> uid = c.pointUID(it);
            const Point* p = uid ? c.point(*uid) : nullptr;
            if (!p) {
                spdlog::debug("No UID for point.");
                continue;
            }
            spdlog::debug("{}", *uid);
            p->dump();
        }
    }
}

bool EditablePath::operator==(const EditablePath& other) const {
    return m_fillType == other.m_fillType && m_contours == other.m_contours &&
           m_contourUidOrder == other.m_contourUidOrder;
}

} // namespace orrery::editable
