#include "core/geometry/Rect.h"

#include <algorithm>

namespace orrery {

namespace {

bool insideAxis(double position, double size, double p) {
    const double lo = size < 0.0 ? position + size : position;
    const double hi = size < 0.0 ? position : position + size;
    if (lo == hi) {
        return false;
    }
    return !(lo > p || p > hi);
}

} // namespace

Rect::Rect(num2<double> position, num2<double> size) : position(position), size(size) {
    if (this->size.x < 0.0) {
        this->position.x += this->size.x;
        this->size.x = -this->size.x;
    }
    if (this->size.y < 0.0) {
        this->position.y += this->size.y;
        this->size.y = -this->size.y;
    }
}

bool Rect::contains(const num2<double>& p) const {
    return insideAxis(position.x, size.x, p.x) && insideAxis(position.y, size.y, p.y);
}

bool Rect::contains(const Rect& other) const {
    if (!(other.size.x > 0.0 && other.size.y > 0.0 && size.x > 0.0 && size.y > 0.0)) {
        return false;
    }
    return position.x <= other.position.x && position.y <= other.position.y &&
           position.x + size.x >= other.position.x + other.size.x &&
           position.y + size.y >= other.position.y + other.size.y;
}

Rect& Rect::expandToInclude(const num2<double>& p) {
    const num2<double> zero{0.0, 0.0};
    if (position == zero && size == zero) {
        position = p;
        return *this;
    }
    const double farX = std::max(position.x + size.x, p.x);
    const double farY = std::max(position.y + size.y, p.y);
    position.x = std::min(position.x, p.x);
    position.y = std::min(position.y, p.y);
    size.x = farX - position.x;
    size.y = farY - position.y;
    return *this;
}

Rect boundingRect(const std::vector<num2<double>>& points) {
    if (points.empty()) {
        return Rect();
    }
    double minX = points.front().x;
    double minY = points.front().y;
    double maxX = minX;
    double maxY = minY;
    for (const num2<double>& p : points) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
        maxX = std::max(maxX, p.x);
        maxY = std::max(maxY, p.y);
    }
    Rect out;
    out.position = num2<double>{minX, minY};
    out.size = num2<double>{maxX - minX, maxY - minY};
    return out;
}

} // namespace orrery
