#pragma once

#include "values/Num.h"

namespace orrery::editable {

// One point of a contour; the handles are absolute positions, a handle equal to
// the position is no handle.
class Point {
public:
    Point() = default;
    explicit Point(const num2<double>& p);
    Point(const num2<double>& position, const num2<double>& in, const num2<double>& out);

    num2<double> position() const { return m_position; }
    num2<double> inHandle() const { return m_inHandle; }
    num2<double> outHandle() const { return m_outHandle; }
    bool gradientLocked() const { return m_gradientLocked; }
    bool weightLocked() const { return m_weightLocked; }

    // Flags exactly, vectors within the tuple tolerance.
    bool operator==(const Point& other) const;

private:
    bool m_gradientLocked = true;
    bool m_weightLocked = true;
    bool m_hasIn = true;
    bool m_hasOut = true;
    num2<double> m_position{};
    num2<double> m_inHandle{};
    num2<double> m_outHandle{};
};

} // namespace orrery::editable
