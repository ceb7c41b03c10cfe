#include "core/geometry/editable/Point.h"

#include <spdlog/spdlog.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

namespace orrery::editable {

namespace {

constexpr double kEpsilon = 0x1p-52;

// Degrees in [0, 360) of the direction of v, with values a hair below 360 folded to 0.
double angleDegrees(const num2<double>& v) {
    double angle = std::atan2(v.y, v.x) * 180.0 / std::numbers::pi;
    if (angle < 0.0)
        angle += 360.0;
    if (std::abs(angle - 360.0) < kEpsilon)
        angle = 0.0;
    return angle;
}

double length(const num2<double>& v) {
    return std::hypot(v.x, v.y);
}

std::string text(const num2<double>& v) {
    std::ostringstream out;
    out << '(' << v.x << ',' << v.y << ')';
    return out.str();
}

} // namespace

Point::Point(const num2<double>& p) : m_position(p), m_inHandle(p), m_outHandle(p) {}

Point::Point(const num2<double>& position, const num2<double>& in, const num2<double>& out)
    : m_position(position), m_inHandle(in), m_outHandle(out) {}

bool Point::hasInHandle() const {
    return m_hasIn && !(m_inHandle == m_position);
}

bool Point::hasOutHandle() const {
    return m_hasOut && !(m_outHandle == m_position);
}

void Point::setAll(const num2<double>& p) {
    m_position = p;
    m_inHandle = p;
    m_outHandle = p;
}

void Point::setPosition(const num2<double>& p, bool moveHandles) {
    if (moveHandles) {
        const num2<double> delta{p.x - m_position.x, p.y - m_position.y};
        m_inHandle = {m_inHandle.x + delta.x, m_inHandle.y + delta.y};
        m_outHandle = {m_outHandle.x + delta.x, m_outHandle.y + delta.y};
    }
    m_position = p;
}

void Point::setHandle(Point& point, num2<double> Point::*handle, num2<double> Point::*other,
                      const num2<double>& h, bool mirror) {
    point.*handle = h;
    if (!mirror) {
        point.deduceLocking();
        return;
    }
    const num2<double> pos = point.m_position;
    if (point.m_gradientLocked && point.m_weightLocked) {
        point.*other = {pos.x + (pos.x - h.x), pos.y + (pos.y - h.y)};
    } else if (point.m_gradientLocked) {
        const num2<double> current = point.*other;
        const double keep = length({current.x - pos.x, current.y - pos.y});
        double theta = std::atan2(h.y - pos.y, h.x - pos.x) * 180.0 / std::numbers::pi;
        if (theta < 0.0)
            theta += 360.0;
        const double phi = std::abs(theta - 360.0) < kEpsilon ? std::numbers::pi
                                                              : (theta + 180.0) * std::numbers::pi / 180.0;
        point.*other = {pos.x + keep * std::cos(phi), pos.y + keep * std::sin(phi)};
    }
}

void Point::setInHandle(const num2<double>& h, bool mirror) {
    setHandle(*this, &Point::m_inHandle, &Point::m_outHandle, h, mirror);
}

void Point::setOutHandle(const num2<double>& h, bool mirror) {
    setHandle(*this, &Point::m_outHandle, &Point::m_inHandle, h, mirror);
}

void Point::deduceLocking() {
    m_hasIn = !(m_inHandle == m_position);
    m_hasOut = !(m_outHandle == m_position);
    if (!m_hasIn || !m_hasOut) {
        m_gradientLocked = false;
        m_weightLocked = false;
        return;
    }
    const num2<double> toIn{m_position.x - m_inHandle.x, m_position.y - m_inHandle.y};
    const num2<double> toOut{m_position.x - m_outHandle.x, m_position.y - m_outHandle.y};
    const double in = angleDegrees(toIn);
    const double out = angleDegrees(toOut);
    m_gradientLocked = std::abs(std::max(in, out) - 180.0 - std::min(in, out)) < 1.0;
    m_weightLocked = length(toIn) == length(toOut);
}

void Point::swapHandles() {
    const num2<double> in = m_inHandle;
    const num2<double> out = m_outHandle;
    setInHandle(out, false);
    setOutHandle(in, false);
}

void Point::dump() const {
    const bool in = hasInHandle();
    const bool out = hasOutHandle();
    if (in && out)
        spdlog::debug("Position:{} In:{} Out:{}", text(m_position), text(m_inHandle), text(m_outHandle));
    else if (in)
        spdlog::debug("Position:{} In:{}", text(m_position), text(m_inHandle));
    else if (out)
        spdlog::debug("Position:{} Out:{}", text(m_position), text(m_outHandle));
    else
        spdlog::debug("Position:{}", text(m_position));
}

bool Point::operator==(const Point& other) const {
    return m_gradientLocked == other.m_gradientLocked && m_weightLocked == other.m_weightLocked &&
           m_hasIn == other.m_hasIn && m_hasOut == other.m_hasOut && m_position == other.m_position &&
           m_inHandle == other.m_inHandle && m_outHandle == other.m_outHandle;
}

} // namespace orrery::editable
