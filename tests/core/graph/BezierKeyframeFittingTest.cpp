#include "core/graph/BezierKeyframeFitting.h"
#include "tests/core/graph/KeyframeMapError.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

using orrery::KeyframeMap;
using orrery::KeyInterpolationType;

// Samples of f at every step from start to end inclusive.
std::vector<num2<double>> samplesOf(const std::function<double(double)>& f, double start, double end,
                                    double step) {
    std::vector<num2<double>> samples;
    for (double t = start; t <= end + 1e-9; t += step)
        samples.push_back({t, f(t)});
    return samples;
}

bool isZero(const num2<double>& handle) {
    return handle == num2<double>{0, 0};
}

TEST(BezierKeyframeFitting, SamplesOnALineGiveTwoKeysJoinedStraight) {
    const auto line = [](double t) { return 3 * t - 4; };
    const std::vector<num2<double>> samples = samplesOf(line, 0, 10, 0.25);
    const KeyframeMap keys = orrery::getBezierKeyframes({samples, {0, samples.size() - 1}}, 1, 0.01, 1, {});
    ASSERT_EQ(keys.size(), 2u);
    const KeyData& first = keys.at(0);
    const KeyData& last = keys.at(10);
    EXPECT_DOUBLE_EQ(first.numValue, -4);
    EXPECT_DOUBLE_EQ(last.numValue, 26);
    EXPECT_TRUE(isZero(first.rightBez));
    EXPECT_TRUE(isZero(last.leftBez));
    EXPECT_EQ(last.interpolation, KeyInterpolationType::Linear);

    // A left handle given for the first key turns it to Bezier with that handle.
    const KeyframeMap handled =
        orrery::getBezierKeyframes({samples, {0, samples.size() - 1}}, 1, 0.01, 1, num2<double>{-2, 1});
    EXPECT_EQ(handled.at(0).interpolation, KeyInterpolationType::Bezier);
    EXPECT_EQ(handled.at(0).leftBez, (num2<double>{-2, 1}));
    EXPECT_TRUE(isZero(handled.at(0).rightBez));
}

TEST(BezierKeyframeFitting, ValuesAreScaledBack) {
    // Samples hold value / scale; keys hold the value.
    const auto curve = [](double t) { return std::sin(t / 4); };
    const std::vector<num2<double>> samples = samplesOf(curve, 0, 20, 0.1);
    const double scale = 50;
    const KeyframeMap keys =
        orrery::getBezierKeyframes({samples, {0, samples.size() - 1}}, scale, 0.005, 0, {});
    ASSERT_GE(keys.size(), 2u);
    const auto scaled = [&](double t) { return curve(t) * scale; };
    for (const auto& [frame, key] : keys) {
        EXPECT_NEAR(key.numValue, scaled(frame), 1e-9) << frame;
        EXPECT_EQ(key.interpolation, KeyInterpolationType::Bezier) << frame;
    }
    EXPECT_LT(orrery::test::largestKeyError(keys, scaled), 0.01 * scale);
}

TEST(BezierKeyframeFitting, UnusableInput) {
    const std::vector<num2<double>> samples = samplesOf([](double t) { return t; }, 0, 4, 1);
    EXPECT_TRUE(orrery::getBezierKeyframes({samples, {0, 4}}, 0, 0.1, 1, {}).empty());
    EXPECT_TRUE(orrery::getBezierKeyframes({samples, {0, 4}}, -1, 0.1, 1, {}).empty());
    EXPECT_TRUE(orrery::getBezierKeyframes({samples, {0}}, 1, 0.1, 1, {}).empty());
}

TEST(BezierKeyframeFitting, SegmentFitting) {
    std::vector<Bezier> segments;
    orrery::fitBezierSegments({{0, 0}}, {1, 0}, {-1, 0}, 0.1, segments);
    EXPECT_TRUE(segments.empty());
    orrery::fitBezierSegments({{0, 0}, {1, 2}}, {1, 0}, {-1, 0}, 0.1, segments);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].p1, (num2<double>{0, 0}));
    EXPECT_EQ(segments[0].p2, (num2<double>{1, 2}));

    // A zigzag no segment follows, without an inner sample on a whole frame, stays one segment.
    segments.clear();
    const std::vector<num2<double>> zigzag{{0, 0}, {0.3, 5}, {0.5, -5}, {0.7, 5}, {1, 0}};
    orrery::fitBezierSegments(zigzag, {1, 0}, {-1, 0}, 0.01, segments);
    EXPECT_EQ(segments.size(), 1u);

    // With whole frames inside, the fit splits there until each piece is within the tolerance.
    segments.clear();
    const std::vector<num2<double>> wave = samplesOf([](double t) { return 3 * std::sin(t); }, 0, 12, 0.5);
    orrery::fitBezierSegments(wave, {1, 0}, {-1, 0}, 0.01, segments);
    ASSERT_GT(segments.size(), 1u);
    for (size_t i = 0; i < segments.size(); ++i) {
        EXPECT_NEAR(segments[i].p0.x, std::round(segments[i].p0.x), 1e-9) << i;
        if (i > 0) {
            EXPECT_EQ(segments[i].p0, segments[i - 1].p3) << i;
        }
    }
    EXPECT_EQ(segments.front().p0, wave.front());
    EXPECT_EQ(segments.back().p3, wave.back());
}

TEST(BezierKeyframeFitting, ColinearKeysGo) {
    const auto straightKey = [](double value) {
        KeyData key(true);
        key.set(value, num2<double>{0, 0}, num2<double>{0, 0}, KeyInterpolationType::Bezier);
        return key;
    };
    struct Case {
        double middle;
        double angle;
        size_t left;
    };
    const Case cases[] = {
        {5, 1, 2},
        {5, 0, 3},
        {5, -1, 3},
        // 45 degrees off the line from the first key is kept under a threshold of 1 degree.
        {10, 1, 3},
        {10, 50, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.middle << " " << c.angle);
        KeyframeMap keys{{0, straightKey(0)}, {10, straightKey(c.middle)}, {20, straightKey(10)}};
        orrery::removeColinearKeys(keys, c.angle, 1);
        EXPECT_EQ(keys.size(), c.left);
    }

    // Curved handles keep a key on the line; scale 0 keeps everything.
    KeyframeMap keys{{0, straightKey(0)}, {10, straightKey(5)}, {20, straightKey(10)}};
    keys.at(10).rightBez = {3, 1};
    orrery::removeColinearKeys(keys, 1, 1);
    EXPECT_EQ(keys.size(), 3u);
    keys.at(10).interpolation = KeyInterpolationType::Linear;
    orrery::removeColinearKeys(keys, 1, 0);
    EXPECT_EQ(keys.size(), 3u);
    // A run of keys on one line collapses onto its ends.
    KeyframeMap run;
    for (int frame = 0; frame <= 50; frame += 10)
        run.emplace(frame, straightKey(frame * 0.5));
    orrery::removeColinearKeys(run, 1, 1);
    ASSERT_EQ(run.size(), 2u);
    EXPECT_EQ(run.begin()->first, 0);
    EXPECT_EQ(run.rbegin()->first, 50);
}

} // namespace
