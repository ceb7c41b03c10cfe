#pragma once

#include "core/geometry/VectorFill.h"
#include "core/geometry/VectorTrim.h"
#include "include/core/SkRefCnt.h"

#include <cstdint>
#include <utility>
#include <vector>

class SkPathEffect;

namespace orrery {
struct Path;
}

// A stroke's paint and geometry settings.
class Stroke {
public:
    Stroke();
    Stroke(const Stroke& other);
    Stroke(Stroke&& other) noexcept;
    Stroke& operator=(const Stroke& other);
    Stroke& operator=(Stroke&& other) noexcept;
    ~Stroke();

    // Strokes never compare equal: a consumer must always take a new one.
    bool operator==(const Stroke&) const { return false; }

    // Replaces path by the outline this stroke paints. With an alignment, closed contours are
    // stroked at double width and cut back to the inside (1) or the outside (other values).
    void apply(orrery::Path& path) const;

    VectorFill fill{Color{0xff646464u}};
    int32_t style = 0;
    double width = 1.0;
    int32_t cap = 0;
    uint8_t join = 0;
    int32_t align = 0;
    double miterLimit = 10.0;
    sk_sp<SkPathEffect> dash;
    VectorTrim trim;
    bool trimEnabled = false;
    bool tapered = false;
    std::vector<std::pair<double, double>> taperProfile;
    double capCentres = 0.0;

private:
    // Outlines one path in place; doubled strokes twice the width, for the side cut of an
    // aligned stroke.
    void strokeContour(orrery::Path& path, bool doubled) const;
};
