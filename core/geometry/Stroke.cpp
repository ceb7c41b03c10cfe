#include "geometry/Stroke.h"

#include "include/core/SkPathEffect.h"

#include <utility>

Stroke::Stroke() = default;
Stroke::Stroke(const Stroke& other) = default;
Stroke::Stroke(Stroke&& other) noexcept = default;
Stroke& Stroke::operator=(const Stroke& other) = default;
// Written out so that a move into itself keeps the lists, which a defaulted
// member-wise move would empty.
Stroke& Stroke::operator=(Stroke&& other) noexcept {
    if (this == &other)
        return *this;
    fill.color = other.fill.color;
    fill.alpha = other.fill.alpha;
    fill.shaders = std::move(other.fill.shaders);
    style = other.style;
    width = other.width;
    cap = other.cap;
    join = other.join;
    align = other.align;
    miterLimit = other.miterLimit;
    dash = std::move(other.dash);
    trim = other.trim;
    trimEnabled = other.trimEnabled;
    tapered = other.tapered;
    taperProfile = std::move(other.taperProfile);
    capCentres = other.capCentres;
    return *this;
}
Stroke::~Stroke() = default;
