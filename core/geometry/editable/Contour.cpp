#include "core/geometry/editable/Contour.h"

#include "core/geometry/Path.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace orrery::editable {

uint32_t Contour::m_uid = 0;

namespace {

// The unit direction from a to b turned a quarter turn, (x, y) to (y, -x); a vector
// too short to normalise is turned as it is.
num2<double> normalOf(const num2<double>& a, const num2<double>& b) {
    num2<double> v{b.x - a.x, b.y - a.y};
    const double squared = v.x * v.x + v.y * v.y;
    if (squared >= 1e-16) {
        const double len = std::sqrt(squared);
        v = {v.x / len, v.y / len};
    }
    return {v.y, -v.x};
}

} // namespace

Contour::Contour(const Contour& other)
    : m_points(other.m_points), m_uidOrder(other.m_uidOrder), m_closed(other.m_closed) {
    rebuildIndex();
}

Contour& Contour::operator=(const Contour& other) {
    if (this == &other)
        return *this;
    m_points = other.m_points;
    m_uidOrder = other.m_uidOrder;
    m_closed = other.m_closed;
    rebuildIndex();
    return *this;
}

void Contour::rebuildIndex() {
    m_uidIndex.clear();
    m_pointIndex.clear();
    auto uid = m_uidOrder.begin();
    for (auto it = m_points.begin(); it != m_points.end() && uid != m_uidOrder.end(); ++it, ++uid) {
        m_uidIndex.emplace(*uid, it);
        m_pointIndex.emplace(&*it, *uid);
    }
}

std::optional<size_t> Contour::indexOf(uint32_t uid) const {
    const auto found = std::find(m_uidOrder.begin(), m_uidOrder.end(), uid);
    if (found == m_uidOrder.end())
        return std::nullopt;
    return static_cast<size_t>(found - m_uidOrder.begin());
}

Point* Contour::point(uint32_t uid) {
    const auto found = m_uidIndex.find(uid);
    return found == m_uidIndex.end() ? nullptr : &*found->second;
}

const Point* Contour::point(uint32_t uid) const {
    const auto found = m_uidIndex.find(uid);
    return found == m_uidIndex.end() ? nullptr : &*found->second;
}

Contour::iterator Contour::iteratorFromUid(uint32_t uid) {
    const auto found = m_uidIndex.find(uid);
    return found == m_uidIndex.end() ? m_points.end() : found->second;
}

Contour::const_iterator Contour::iteratorFromUid(uint32_t uid) const {
    const auto found = m_uidIndex.find(uid);
    return found == m_uidIndex.end() ? m_points.end() : const_iterator(found->second);
}

std::optional<uint32_t> Contour::pointUID(iterator it) const {
    return pointUID(const_iterator(it));
}

std::optional<uint32_t> Contour::pointUID(const_iterator it) const {
    if (it == m_points.end())
        return std::nullopt;
    const auto found = m_pointIndex.find(&*it);
    if (found == m_pointIndex.end())
        return std::nullopt;
    return found->second;
}

Contour::const_iterator Contour::pointAt(size_t index) const {
    if (index >= m_points.size())
        return m_points.end();
    return std::next(m_points.begin(), static_cast<std::ptrdiff_t>(index));
}

uint32_t Contour::addPoint(const Point& p) {
    return insert(m_points.end(), p);
}

uint32_t Contour::addPoint() {
    return addPoint(Point());
}

uint32_t Contour::insert(const_iterator pos, const Point& p) {
    const size_t index = static_cast<size_t>(std::distance(const_iterator(m_points.begin()), pos));
    const iterator added = m_points.insert(pos, p);
    const uint32_t uid = ++m_uid;
    m_uidIndex.emplace(uid, added);
    m_pointIndex.emplace(&*added, uid);
    m_uidOrder.insert(m_uidOrder.begin() + static_cast<std::ptrdiff_t>(index), uid);
    return uid;
}

void Contour::removePoint(uint32_t uid) {
    const auto found = m_uidIndex.find(uid);
    if (found == m_uidIndex.end())
        return;
    const iterator it = found->second;
    m_pointIndex.erase(&*it);
    m_uidIndex.erase(found);
    m_uidOrder.erase(std::find(m_uidOrder.begin(), m_uidOrder.end(), uid));
    m_points.erase(it);
}

void Contour::removePoints(const std::vector<uint32_t>& uids) {
    for (auto uid = uids.rbegin(); uid != uids.rend(); ++uid)
        removePoint(*uid);
}

void Contour::clear() {
    m_points.clear();
    m_uidIndex.clear();
    m_pointIndex.clear();
    m_uidOrder.clear();
}

void Contour::mergePoints(uint32_t keep, uint32_t remove) {
    // Merging a point into itself would delete it.
    if (keep == remove)
        return;
    const std::optional<size_t> keepIndex = indexOf(keep);
    const std::optional<size_t> removeIndex = indexOf(remove);
    if (!keepIndex || !removeIndex)
        return;
    Point& kept = *m_uidIndex.at(keep);
    const Point& removed = *m_uidIndex.at(remove);
    kept.setWeightLocked(true);
    kept.setGradientLocked(true);
    if (*keepIndex < *removeIndex) {
        if (removed.hasInHandle())
            kept.setInHandle(removed.inHandle(), true);
    } else if (removed.hasOutHandle()) {
        kept.setOutHandle(removed.outHandle(), true);
    }
    kept.deduceLocking();
    removePoint(remove);
}

void Contour::reverse() {
    if (m_points.empty())
        return;
    m_points.reverse();
    std::reverse(m_uidOrder.begin(), m_uidOrder.end());
    for (Point& p : m_points)
        p.swapHandles();
    if (m_closed)
        makeFirstPoint(m_uidOrder.back());
}

void Contour::makeFirstPoint(uint32_t uid) {
    const auto found = m_uidIndex.find(uid);
    if (found == m_uidIndex.end())
        return;
    const size_t index = *indexOf(uid);
    // Splicing moves list nodes without touching them, so the lookups stay valid.
    m_points.splice(m_points.end(), m_points, m_points.begin(), found->second);
    std::rotate(m_uidOrder.begin(), m_uidOrder.begin() + static_cast<std::ptrdiff_t>(index),
                m_uidOrder.end());
}

bool Contour::isLine(iterator it) const {
    return isLine(const_iterator(it));
}

bool Contour::isLine(const_iterator it) const {
    if (it == m_points.end())
        return true;
    const const_iterator next = std::next(it);
    if (next == m_points.end())
        return false;
    return !it->hasOutHandle() && !next->hasInHandle();
}

num2<double> Contour::getNormalForPoint(uint32_t uid) const {
    const auto found = m_uidIndex.find(uid);
    if (found == m_uidIndex.end())
        return {0.0, 0.0};
    const const_iterator it = found->second;
    const bool first = it == m_points.begin();
    const bool last = std::next(it) == m_points.end();
    std::optional<num2<double>> previous;
    std::optional<num2<double>> next;
    if (!first)
        previous = std::prev(it)->position();
    else if (m_closed && !last)
        previous = m_points.back().position();
    if (!last)
        next = std::next(it)->position();
    else if (m_closed && !first)
        next = m_points.front().position();
    const num2<double> x = it->position();
    if (previous && next) {
        const num2<double> a = normalOf(x, *previous);
        const num2<double> b = normalOf(*next, x);
        return {(a.x + b.x) * 0.5, (a.y + b.y) * 0.5};
    }
    if (previous)
        return normalOf(x, *previous);
    if (next)
        return normalOf(*next, x);
    return {0.0, 0.0};
}

orrery::Path Contour::path() const {
    orrery::Path result;
    if (m_points.empty())
        return result;
    result.moveTo(m_points.front().position());
    for (auto q = std::next(m_points.begin()); q != m_points.end(); ++q) {
        const Point& p = *std::prev(q);
        if (!p.hasOutHandle() && !q->hasInHandle()) {
            result.lineTo(q->position());
            continue;
        }
        num2<double> c1 = q->position();
        if (p.hasOutHandle() || p.outHandle() == p.position())
            c1 = p.outHandle();
        const num2<double> c2 = q->hasInHandle() ? q->inHandle() : q->position();
        result.cubicTo(c1, c2, q->position());
    }
    if (m_closed) {
        const Point& first = m_points.front();
        const Point& last = m_points.back();
        if (first.hasInHandle() || last.hasOutHandle())
            result.cubicTo(last.outHandle(), first.inHandle(), first.position());
        else
            result.lineTo(first.position());
        result.close();
    }
    return result;
}

void Contour::resyncUIDsWithContour(Contour& other) {
    if (m_points.size() != other.m_points.size()) {
        spdlog::critical("Error re-syncing Point UIDs on Animating Path");
        return;
    }
    std::vector<uint32_t> uids;
    uids.reserve(other.m_points.size());
    for (auto it = other.m_points.cbegin(); it != other.m_points.cend(); ++it)
        uids.push_back(*other.pointUID(it));
    m_uidOrder = std::move(uids);
    rebuildIndex();
}

bool Contour::operator==(const Contour& other) const {
    return m_closed == other.m_closed && m_points == other.m_points && m_uidOrder == other.m_uidOrder;
}

} // namespace orrery::editable
