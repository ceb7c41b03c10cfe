#include "geometry/editable/EditablePath.h"

namespace orrery::editable {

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

void EditablePath::rebuildIndex() {
    m_contourIndex.clear();
    auto uid = m_contourUidOrder.begin();
    for (auto it = m_contours.begin(); it != m_contours.end() && uid != m_contourUidOrder.end(); ++it, ++uid)
        m_contourIndex.emplace(*uid, it);
}

bool EditablePath::operator==(const EditablePath& other) const {
    return m_fillType == other.m_fillType && m_contours == other.m_contours &&
           m_contourUidOrder == other.m_contourUidOrder;
}

} // namespace orrery::editable
