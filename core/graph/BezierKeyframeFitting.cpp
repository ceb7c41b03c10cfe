#include "core/graph/BezierKeyframeFitting.h"

#include "core/geometry/CurveFitting.h"
#include "core/geometry/VectorMath.h"
#include "core/values/NumberConversion.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

namespace orrery {

namespace {

constexpr int kRefinementPasses = 5;
// Samples this close to a whole frame may take a key.
constexpr double kWholeFrameTolerance = 0.0001;

using KeyInterpolation = orrery::KeyInterpolationType;

std::vector<num2<double>> slice(const std::vector<num2<double>>& samples, size_t from, size_t to) {
    return {samples.begin() + std::ptrdiff_t(from), samples.begin() + std::ptrdiff_t(to) + 1};
}

Bezier toBezier(const std::vector<num2<double>>& controls) {
    return Bezier::Make(controls[0], controls[1], controls[2], controls[3]);
}

// Both control points span with the ends a triangle of (nearly) no area.
bool isStraight(const Bezier& segment, double scale) {
    const num2<double>& s = segment.p0;
    const num2<double>& e = segment.p3;
    for (const num2<double>& c : {segment.p1, segment.p2}) {
        const double area = std::abs(e.x * (s.y - c.y) + s.x * (c.y - e.y) - (s.y - e.y) * c.x) / 2.0;
        if (!(area < 0.01 * scale))
            return false;
    }
    return true;
}

int wholeFrame(double time) {
    return truncateToInt(std::round(time));
}

} // namespace

bool isZeroHandle(const num2<double>& handle) {
    return handle == num2<double>{0.0, 0.0};
}

void fitBezierSegments(const std::vector<num2<double>>& samples, num2<double> startTangent,
                       num2<double> endTangent, double tolerance, std::vector<Bezier>& segments) {
    const size_t count = samples.size();
    if (count < 2)
        return;
    const num2<double>& start = samples.front();
    const num2<double>& end = samples.back();
    if (count == 2) {
        segments.push_back(Bezier::Make(start, start, end, end));
        return;
    }
    std::vector<double> u = chordLengthParameterize(samples);
    u.back() = 1.0;
    const num2<double> third = scaled(minus(end, start), 1.0 / 3.0);
    const std::vector<num2<double>> straight{start, plus(start, third), plus(start, scaled(third, 2.0)), end};
    if (computeMaxError(samples, straight, u).first <= tolerance) {
        segments.push_back(toBezier(straight));
        return;
    }
    std::vector<num2<double>> controls = generateBezier(samples, u, startTangent, endTangent, false);
    double error = computeMaxError(samples, controls, u).first;
    if (error < tolerance) {
        segments.push_back(toBezier(controls));
        return;
    }
    if (error < 4.0 * tolerance) {
        for (int pass = 0; pass < kRefinementPasses; ++pass) {
            u = reparameterize(samples, u, controls);
            for (double& parameter : u)
                parameter = std::clamp(parameter, 0.0, 1.0);
            controls = generateBezier(samples, u, startTangent, endTangent, false);
            error = computeMaxError(samples, controls, u).first;
            if (error < tolerance) {
                segments.push_back(toBezier(controls));
                return;
            }
        }
    }
    // Split at an interior sample on a whole frame, where the worst of them lies.
    std::vector<size_t> candidates;
    for (size_t i = 1; i + 1 < count; ++i) {
        if (std::abs(samples[i].x - std::round(samples[i].x)) <= kWholeFrameTolerance)
            candidates.push_back(i);
    }
    size_t split = candidates.empty() ? 0 : candidates.front();
    if (candidates.size() > 1) {
        double worst = 0.0;
        split = 0;
        for (const size_t i : candidates) {
            const double distance = length(minus(bezierPoint(controls, u[i]), samples[i]));
            if (distance > worst) {
                worst = distance;
                split = i;
            }
        }
    }
    if (split == 0) {
        segments.push_back(toBezier(controls));
        return;
    }
    const num2<double> centre = computeTangent(samples, split);
    fitBezierSegments(slice(samples, 0, split), startTangent, scaled(centre, -1.0), tolerance, segments);
    fitBezierSegments(slice(samples, split, count - 1), centre, endTangent, tolerance, segments);
}

KeyframeMap getBezierKeyframes(const std::pair<std::vector<num2<double>>, std::vector<size_t>>& input,
                               double scale, double tolerance, double angle,
                               std::optional<num2<double>> firstLeftHandle) {
    const auto& [samples, breaks] = input;
    if (scale <= 0.0 || breaks.size() < 2)
        return {};
    const std::vector<num2<double>> tangents = getTangents(input);
    std::vector<Bezier> segments;
    for (size_t k = 0; k + 1 < breaks.size(); ++k) {
        if (breaks[k] >= breaks[k + 1] || breaks[k + 1] >= samples.size())
            continue;
        fitBezierSegments(slice(samples, breaks[k], breaks[k + 1]), tangents[k],
                          scaled(tangents[k + 1], -1.0), tolerance, segments);
    }
    KeyframeMap keys;
    std::optional<num2<double>> pendingLeft = firstLeftHandle;
    for (Bezier segment : segments) {
        for (num2<double>* point : {&segment.p0, &segment.p1, &segment.p2, &segment.p3})
            point->y *= scale;
        KeyData& from = keys[wholeFrame(segment.p0.x)];
        KeyData& to = keys[wholeFrame(segment.p3.x)];
        if (isStraight(segment, scale)) {
            if (pendingLeft) {
                from.interpolation = KeyInterpolation::Bezier;
                from.leftBez = *std::exchange(pendingLeft, std::nullopt);
            }
            from.rightBez = {0.0, 0.0};
            to.interpolation = KeyInterpolation::Linear;
            to.leftBez = {0.0, 0.0};
        } else {
            if (from.interpolation != KeyInterpolation::Bezier) {
                from.interpolation = KeyInterpolation::Bezier;
                from.leftBez = {0.0, 0.0};
            }
            to.interpolation = KeyInterpolation::Bezier;
            if (pendingLeft)
                from.leftBez = *std::exchange(pendingLeft, std::nullopt);
            from.rightBez = minus(segment.p1, segment.p0);
            to.leftBez = minus(segment.p2, segment.p3);
        }
        from.numValue = segment.p0.y;
        to.numValue = segment.p3.y;
    }
    removeColinearKeys(keys, angle, scale);
    return keys;
}

void removeColinearKeys(KeyframeMap& keys, double angle, double scale) {
    if (angle <= 0.0 || scale == 0.0 || keys.size() < 3)
        return;
    const auto pointOf = [scale](const KeyframeMap::value_type& key) {
        return num2<double>{double(key.first), key.second.numValue / scale};
    };
    auto previous = keys.begin();
    auto key = std::next(previous);
    while (key != keys.end() && std::next(key) != keys.end()) {
        const auto next = std::next(key);
        const KeyData& p = previous->second;
        const KeyData& k = key->second;
        const KeyData& n = next->second;
        const bool straight = (isZeroHandle(p.rightBez) || p.interpolation == KeyInterpolation::Linear) &&
                              ((isZeroHandle(k.rightBez) && isZeroHandle(k.leftBez)) ||
                               k.interpolation == KeyInterpolation::Linear) &&
                              (isZeroHandle(n.leftBez) || n.interpolation == KeyInterpolation::Linear);
        if (straight) {
            const num2<double> a = pointOf(*previous);
            const double toKey = length(minus(pointOf(*key), a));
            const double toNext = length(minus(pointOf(*next), a));
            const double across = length(minus(pointOf(*next), pointOf(*key)));
            const double cosine = std::clamp(
                (toNext * toNext + toKey * toKey - across * across) / (2.0 * toKey * toNext), -1.0, 1.0);
            if (std::acos(cosine) * 180.0 / std::numbers::pi < angle) {
                key = keys.erase(key);
                continue;
            }
        }
        previous = key;
        key = next;
    }
}

} // namespace orrery
