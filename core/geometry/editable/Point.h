#pragma once

#include "core/values/Num.h"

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
    bool hasInHandle() const;
    bool hasOutHandle() const;
    bool gradientLocked() const { return m_gradientLocked; }
    bool weightLocked() const { return m_weightLocked; }
    void setGradientLocked(bool locked) { m_gradientLocked = locked; }
    void setWeightLocked(bool locked) { m_weightLocked = locked; }

    // Position and both handles become p; flags and locks stay.
    void setAll(const num2<double>& p);
    // With moveHandles the handles travel with the point; locks are not deduced.
    void setPosition(const num2<double>& p, bool moveHandles);
    // Without mirror the locks are deduced afresh; with it the other handle follows
    // the locks and no flag changes.
    void setInHandle(const num2<double>& h, bool mirror);
    void setOutHandle(const num2<double>& h, bool mirror);
    // Handle flags from whether each handle is off the position, locks from the
    // handles' directions and lengths.
    void deduceLocking();
    void swapHandles();
    // Writes the position and the handles in use to the debug log.
    void dump() const;

    // Flags exactly, vectors within the tuple tolerance.
    bool operator==(const Point& other) const;

private:
    // The in and out sides share one rule, so it is written once over the pair.
    static void setHandle(Point& point, num2<double> Point::*handle, num2<double> Point::*other,
                          const num2<double>& h, bool mirror);

    bool m_gradientLocked = true;
    bool m_weightLocked = true;
    bool m_hasIn = true;
    bool m_hasOut = true;
    num2<double> m_position{};
    num2<double> m_inHandle{};
    num2<double> m_outHandle{};
};

} // namespace orrery::editable
