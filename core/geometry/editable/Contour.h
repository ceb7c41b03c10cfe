#pragma once

#include "core/geometry/editable/Point.h"
#include "core/values/Num.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

namespace orrery {
struct Path;
}

namespace orrery::editable {

// An ordered list of points, each with a uid that stays with it through edits
// and copies.
class Contour {
public:
    using iterator = std::list<Point>::iterator;
    using const_iterator = std::list<Point>::const_iterator;

    Contour() = default;
    Contour(const Contour& other);
    Contour(Contour&&) noexcept = default;
    Contour& operator=(const Contour& other);
    Contour& operator=(Contour&&) noexcept = default;

    size_t size() const { return m_points.size(); }
    bool empty() const { return m_points.empty(); }
    bool isClosed() const { return m_closed; }
    void setClosed(bool closed) { m_closed = closed; }

    iterator begin() { return m_points.begin(); }
    iterator end() { return m_points.end(); }
    const_iterator begin() const { return m_points.begin(); }
    const_iterator end() const { return m_points.end(); }

    // Null when the contour has no point with that uid.
    Point* point(uint32_t uid);
    const Point* point(uint32_t uid) const;
    iterator iteratorFromUid(uint32_t uid);
    const_iterator iteratorFromUid(uint32_t uid) const;
    // Empty for the end iterator and for iterators of other contours.
    std::optional<uint32_t> pointUID(iterator it) const;
    std::optional<uint32_t> pointUID(const_iterator it) const;
    // The end iterator when index is out of range.
    const_iterator pointAt(size_t index) const;

    // Each added point takes a fresh uid from the process-wide point counter.
    uint32_t addPoint(const Point& p);
    uint32_t addPoint();
    uint32_t insert(const_iterator pos, const Point& p);
    void removePoint(uint32_t uid);
    // Removes from the last listed uid to the first; absent uids are skipped.
    void removePoints(const std::vector<uint32_t>& uids);
    // Drops every point; the closed flag stays.
    void clear();
    // The kept point takes over the removed point's handle on the side that now
    // faces the removed point's neighbour, mirrored so the joint is smooth.
    void mergePoints(uint32_t keep, uint32_t remove);
    // Reverses the direction of travel; a closed contour keeps its first point.
    void reverse();
    // Rotates the points so that uid comes first, keeping their cyclic order.
    void makeFirstPoint(uint32_t uid);
    // Whether the segment leaving the point is straight; false for the last point.
    bool isLine(iterator it) const;
    bool isLine(const_iterator it) const;
    // The mean of the normals of the segments either side of the point, handles ignored.
    num2<double> getNormalForPoint(uint32_t uid) const;

    // The contour as a plain path; a closed contour writes its closing segment out.
    orrery::Path path() const;

    // Takes over other's point uids by position; counts that differ change nothing.
    void resyncUIDsWithContour(Contour& other);

    // Same count, same closed flag, and equal points carrying the same uids in
    // the same order.
    bool operator==(const Contour& other) const;

private:
    // The lookups hold list positions, so a copy rebuilds them from the copied
    // uid order.
    void rebuildIndex();
    std::optional<size_t> indexOf(uint32_t uid) const;

    std::list<Point> m_points;
    std::unordered_map<uint32_t, iterator> m_uidIndex;
    std::unordered_map<const Point*, uint32_t> m_pointIndex;
    std::vector<uint32_t> m_uidOrder;
    bool m_closed = false;

    static uint32_t m_uid;
};

} // namespace orrery::editable
