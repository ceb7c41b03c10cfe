#include "core/geometry/PathTrim.h"

#include "core/geometry/PathPoints.h"
#include "include/effects/SkTrimPathEffect.h"

#include <algorithm>
#include <cmath>

namespace orrery {

void trimPath(Path& path, double start, double end, double offset, bool reverse) {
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

void applyTrim(Path& path, const sk_sp<SkPathEffect>& effect, bool rejoin) {
    if (!effect) {
        return;
    }
    Path result;
    visitContours(path, [&](Path&& contour) {
        applyPathEffect(contour, effect);
        if (rejoin) {
            rejoinAtStart(contour);
        }
        result.append(contour);
    });
    path = std::move(result);
}

void applyPathEffect(Path& path, const sk_sp<SkPathEffect>& effect) {
    if (!effect) {
        return;
    }
    SkPath filtered = path.path;
    effect->filterPath(&filtered, filtered, nullptr, nullptr);
    path.path = std::move(filtered);
}

void rejoinAtStart(Path& path) {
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
    Path joined;
    joined.moveTo(widen(pts[0]));
    while ((verb = iter.next(pts)) != SkPath::kDone_Verb) {
        addToPath(joined, verb, widen(pts));
    }
    SkPath::RawIter first(path.path);
    first.next(pts);
    while ((verb = first.next(pts)) != SkPath::kDone_Verb && verb != SkPath::kMove_Verb) {
        addToPath(joined, verb, widen(pts));
    }
    path = std::move(joined);
}

} // namespace orrery
