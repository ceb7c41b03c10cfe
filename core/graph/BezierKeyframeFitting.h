#pragma once

#include "core/geometry/Bezier.h"
#include "core/util/KeyData.h"
#include "core/values/Num.h"

#include <cstddef>
#include <map>
#include <optional>
#include <utility>
#include <vector>

// Turns dense samples of a value over time into a few keyframes: the samples between each pair of
// break samples are fitted with cubic Bezier segments (after Schneider's fitting of digitised curves,
// but splitting only at whole frames), the segments become keys with handles, and keys that lie on a
// straight line between their neighbours are dropped.
namespace orrery {

// Keys by whole frame; reading a missing frame makes a numeric key with the record's defaults.
using KeyframeMap = std::map<int, KeyData>;

// A handle counts as zero when both components are within 0.001 of 0.
bool isZeroHandle(const num2<double>& handle);

// input: samples (time in frames, value / scale) and the ascending indices of the break samples.
// tolerance: the largest distance between a segment and its samples, in those normalised units;
// angle: the colinearity threshold in degrees; firstLeftHandle: the left handle of the first key.
// Empty for a scale of 0 or less or fewer than two breaks.
KeyframeMap getBezierKeyframes(const std::pair<std::vector<num2<double>>, std::vector<size_t>>& input,
                               double scale, double tolerance, double angle,
                               std::optional<num2<double>> firstLeftHandle);

// Appends to segments, in time order, the segments that follow the samples within the tolerance,
// leaving along startTangent and arriving against endTangent.
void fitBezierSegments(const std::vector<num2<double>>& samples, num2<double> startTangent,
                       num2<double> endTangent, double tolerance, std::vector<Bezier>& segments);

// Removes interior keys joined to both neighbours by straight segments when the angle at the
// predecessor between the directions to the key and to the successor (values divided by scale) is
// below the threshold.
void removeColinearKeys(KeyframeMap& keys, double angle, double scale);

} // namespace orrery
