#pragma once

#include "geometry/editable/Point.h"

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace orrery::editable {

// An ordered list of points, each with a uid that stays with it through edits
// and copies.
class Contour {
public:
    Contour() = default;
    Contour(const Contour& other);
    Contour(Contour&&) noexcept = default;
    Contour& operator=(const Contour& other);
    Contour& operator=(Contour&&) noexcept = default;

    bool isClosed() const { return m_closed; }
    size_t size() const { return m_points.size(); }

    // Same count, same closed flag, and equal points carrying the same uids in
    // the same order.
    bool operator==(const Contour& other) const;

private:
    // The lookups hold list positions, so a copy rebuilds them from the copied
    // uid order.
    void rebuildIndex();

    std::list<Point> m_points;
    std::unordered_map<uint32_t, std::list<Point>::iterator> m_uidIndex;
    std::unordered_map<const Point*, uint32_t> m_pointIndex;
    std::vector<uint32_t> m_uidOrder;
    bool m_closed = false;
};

} // namespace orrery::editable
