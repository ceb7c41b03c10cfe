#pragma once

#include "core/geometry/editable/Contour.h"
#include "core/geometry/editable/EUID.h"
#include "include/core/SkPathTypes.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <optional>
#include <unordered_map>
#include <vector>

class SkMatrix;

namespace orrery {
struct Path;
}

namespace orrery::editable {

// The point-editable path: contours of points with stable uids, and the fill
// rule carried with them.
class EditablePath {
public:
    using iterator = std::list<Contour>::iterator;
    using const_iterator = std::list<Contour>::const_iterator;

    EditablePath() = default;
    EditablePath(const EditablePath& other);
    EditablePath(EditablePath&&) noexcept = default;
    EditablePath& operator=(const EditablePath& other);
    EditablePath& operator=(EditablePath&&) noexcept = default;
    // The contours of a plain path, with its fill rule.
    explicit EditablePath(const orrery::Path& p);

    SkPathFillType fillType() const { return m_fillType; }
    void setFillType(const SkPathFillType& fillType) { m_fillType = fillType; }
    size_t size() const { return m_contours.size(); }
    size_t contourCount() const { return m_contours.size(); }
    bool empty() const { return m_contours.empty(); }
    size_t pointCount() const;

    iterator begin() { return m_contours.begin(); }
    iterator end() { return m_contours.end(); }
    const_iterator begin() const { return m_contours.begin(); }
    const_iterator end() const { return m_contours.end(); }

    // Null when the path has no contour with that uid.
    Contour* contour(uint32_t uid);
    const Contour* contour(uint32_t uid) const;
    bool contourExists(uint32_t uid) const;
    // Empty for the end iterator and for iterators of other paths.
    std::optional<uint32_t> contourUID(iterator it) const;
    std::optional<uint32_t> contourUID(const_iterator it) const;
    // The first contour in order holding a point with that uid.
    Contour* contourFromPoint(uint32_t pointUid);
    std::optional<uint32_t> contourUIDFromPoint(uint32_t pointUid) const;
    Point* point(EUID id);

    // Appends a copy of the contour under a fresh contour uid; its points keep theirs.
    uint32_t addContour(const Contour& c);
    uint32_t addContour(Contour&& c);
    void erase(uint32_t uid);
    // Drops the contours without points.
    void cleanup();
    // Maps positions and handles at float precision and deduces the locks afresh.
    void transform(const SkMatrix& m);

    // Appends the contours of p and takes its fill rule.
    void addPath(const orrery::Path& p);
    // The contours as one plain path in the default fill rule.
    orrery::Path path() const;
    // Points and handles as small ellipses, joined per contour by a polygon.
    orrery::Path cage() const;

    // Takes over other's contour uids and then, contour by contour, its point uids.
    void resyncUIDsWithPath(EditablePath& other);

    // Writes every point and the uid lookups to the debug log.
    void dump() const;

    // Same fill type, and equal contours carrying the same uids in the same
    // order.
    bool operator==(const EditablePath& other) const;

private:
    void rebuildIndex();
    uint32_t registerLastContour();

    SkPathFillType m_fillType = SkPathFillType::kWinding;
    std::list<Contour> m_contours;
    std::unordered_map<uint32_t, iterator> m_contourIndex;
    std::vector<uint32_t> m_contourUidOrder;

    static uint32_t m_uid;
};

} // namespace orrery::editable
