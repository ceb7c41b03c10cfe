#include "geometry/VectorTrim.h"

#include "geometry/Path.h"
#include "geometry/PathPoints.h"
#include "include/core/SkPathEffect.h"
#include "include/effects/SkTrimPathEffect.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// An inverted trim of a closed contour yields the piece before the lower fraction followed by
// the piece after the upper one; both meet at the contour's start, so they are joined into one
// piece that runs across it.
void rejoinAtStart(orrery::Path& path) {
    if (path.empty() || !(path.pointAt(path.pointCount() - 1) == path.pointAt(0))) {
        return;
    }
    SkPath::RawIter iter(path.path);
    SkPoint pts[4];
    int moves = 0;
    SkPath::Verb verb = SkPath::kDone_Verb;
    while ((verb = iter.next(pts)) != SkPath::kDone_Verb) {
        if (verb == SkPath::kMove_Verb && ++moves == 2) {
            break;
        }
    }
    if (verb == SkPath::kDone_Verb) {
        return;
    }
    orrery::Path joined;
    joined.moveTo(num2<double>{pts[0].fX, pts[0].fY});
    while ((verb = iter.next(pts)) != SkPath::kDone_Verb) {
        orrery::addToPath(joined, verb, orrery::widen(pts));
    }
    SkPath::RawIter first(path.path);
    first.next(pts);
    while ((verb = first.next(pts)) != SkPath::kDone_Verb && verb != SkPath::kMove_Verb) {
        orrery::addToPath(joined, verb, orrery::widen(pts));
    }
    path = std::move(joined);
}

void applyTrim(orrery::Path& path, const sk_sp<SkPathEffect>& effect, bool rejoin) {
    if (!effect) {
        return;
    }
    orrery::Path result;
    orrery::visitContours(path, [&](orrery::Path&& contour) {
        effect->filterPath(&contour.path, contour.path, nullptr, nullptr);
        if (rejoin) {
            rejoinAtStart(contour);
        }
        result.append(contour);
    });
    path = std::move(result);
}

void trimPath(orrery::Path& path, double start, double end, double offset, bool reverse) {
    if (path.empty()) {
        return;
    }
    start = std::clamp(start, 0.0, 1.0);
    end = std::clamp(end, 0.0, 1.0);
    if (start == 0.0 && end == 1.0) {
        return;
    }
    if (reverse) {
        start = 1.0 - start;
        end = 1.0 - end;
        offset = -offset;
    }
    double o = std::fmod(offset, 1.0);
    if (o < 0.0) {
        o += 1.0;
    }
    const double f = std::fmod(start + o, 1.0);
    const double g = std::fmod(o + end, 1.0);
    if (f == g) {
        path.clear();
        return;
    }
    const bool inverted = (f > g) != reverse;
    const sk_sp<SkPathEffect> effect = SkTrimPathEffect::Make(
        static_cast<SkScalar>(std::min(f, g)), static_cast<SkScalar>(std::max(f, g)),
        inverted ? SkTrimPathEffect::Mode::kInverted : SkTrimPathEffect::Mode::kNormal);
    applyTrim(path, effect, inverted);
}

} // namespace

void VectorTrim::apply(orrery::Path& path) const {
    trimPath(path, start, end, travel, reversed);
}
