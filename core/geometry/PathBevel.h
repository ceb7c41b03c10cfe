#pragma once

#include "core/geometry/Bezier.h"
#include "core/geometry/Path.h"
#include "core/geometry/VerbRef.h"

#include <cstdint>
#include <functional>
#include <utility>

namespace orrery {

enum class BevelMode : int32_t { Round = 0, Chamfer = 1 };

// Rounds (Round) or cuts off (any other mode) the corners of every contour. The radius of the corner
// at a point index is asked of radiusForPoint and limited to half of each neighbouring segment, or on
// open contours with curveToEndPoints to the whole first and last segment.
orrery::Path bevelPath(const orrery::Path& path, BevelMode mode,
                       const std::function<double(int)>& radiusForPoint, bool curveToEndPoints);

} // namespace orrery

// The settings of one bevel run.
struct BevelSettings {
    orrery::BevelMode mode = orrery::BevelMode::Round;
    const std::function<double(int)>* radiusForPoint = nullptr;
    bool curveToEndPoints = false;

    void bevelPath(orrery::Path& target, const orrery::Path& source) const;
    void bevelContour(orrery::Path& target, const orrery::Path& source, const VerbRefList& list) const;
    // Fractions of the two segments' lengths to cut back at the corner between them.
    std::pair<double, double> cornerCuts(const orrery::Path& source, const orrery::BaseVerbRef& in,
                                         const orrery::BaseVerbRef& out, bool fullIn, bool fullOut) const;
    void emitCorner(orrery::Path& target, const Bezier& curve) const;
};

// A quarter-circle-like corner from a to b whose handles lean towards the corner point.
Bezier makeCornerCurve(const num2<double>& a, const num2<double>& corner, const num2<double>& b);
