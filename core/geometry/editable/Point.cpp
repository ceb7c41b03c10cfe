#include "geometry/editable/Point.h"

namespace orrery::editable {

Point::Point(const num2<double>& p) : m_position(p), m_inHandle(p), m_outHandle(p) {}

Point::Point(const num2<double>& position, const num2<double>& in, const num2<double>& out)
    : m_position(position), m_inHandle(in), m_outHandle(out) {}

bool Point::operator==(const Point& other) const {
    return m_gradientLocked == other.m_gradientLocked && m_weightLocked == other.m_weightLocked &&
           m_hasIn == other.m_hasIn && m_hasOut == other.m_hasOut && m_position == other.m_position &&
           m_inHandle == other.m_inHandle && m_outHandle == other.m_outHandle;
}

} // namespace orrery::editable
