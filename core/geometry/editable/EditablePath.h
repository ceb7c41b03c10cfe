#pragma once

#include "geometry/editable/Contour.h"
#include "include/core/SkPathTypes.h"

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

namespace orrery::editable {

// The point-editable path: contours of points with stable uids, and the fill
// rule carried with them.
class EditablePath {
public:
    EditablePath() = default;
    EditablePath(const EditablePath& other);
    EditablePath(EditablePath&&) noexcept = default;
    EditablePath& operator=(const EditablePath& other);
    EditablePath& operator=(EditablePath&&) noexcept = default;

    SkPathFillType fillType() const { return m_fillType; }
    void setFillType(SkPathFillType fillType) { m_fillType = fillType; }
    size_t contourCount() const { return m_contours.size(); }

    // Same fill type, and equal contours carrying the same uids in the same
    // order.
    bool operator==(const EditablePath& other) const;

private:
    void rebuildIndex();

    SkPathFillType m_fillType = SkPathFillType::kWinding;
    std::list<Contour> m_contours;
    std::unordered_map<uint32_t, std::list<Contour>::iterator> m_contourIndex;
    std::vector<uint32_t> m_contourUidOrder;
};

} // namespace orrery::editable
