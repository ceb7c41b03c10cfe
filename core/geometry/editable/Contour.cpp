#include "geometry/editable/Contour.h"

namespace orrery::editable {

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

bool Contour::operator==(const Contour& other) const {
    return m_closed == other.m_closed && m_points == other.m_points && m_uidOrder == other.m_uidOrder;
}

} // namespace orrery::editable
