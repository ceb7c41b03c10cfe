#include "core/graph/AnimationCurvePath.h"
#include "tests/core/graph/CurveTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using orrery::EasingMode;
using orrery::KeyInterpolationType;
using orrery::editable::Contour;
using orrery::editable::EditablePath;
using orrery::editable::Point;

// One open contour through the positions; each point's handles sit one unit to its left and right.
EditablePath makePath(const std::vector<num2<double>>& positions, int contours = 1) {
    EditablePath path;
    for (int c = 0; c < contours; ++c) {
        Contour contour;
        for (const num2<double>& p : positions)
            contour.addPoint(Point(p, {p.x - 1, p.y}, {p.x + 1, p.y}));
        path.addContour(contour);
    }
    return path;
}

// A copy that keeps the ids, every point and handle moved by delta.
EditablePath moved(const EditablePath& path, num2<double> delta) {
    EditablePath copy = path;
    for (Contour& contour : copy) {
        for (Point& point : contour)
            point.setPosition({point.position().x + delta.x, point.position().y + delta.y}, true);
    }
    return copy;
}

// Positions and handles of every point, in order.
std::vector<num2<double>> geometryOf(const EditablePath& path) {
    std::vector<num2<double>> values;
    for (const Contour& contour : path) {
        for (const Point& point : contour) {
            values.push_back(point.position());
            values.push_back(point.inHandle());
            values.push_back(point.outHandle());
        }
    }
    return values;
}

class AnimationCurvePathTest : public orrery::test::CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        curve = add<AnimationCurvePath>("animationPath");
        a = makePath({{0, 0}, {10, 0}});
        b = moved(a, {10, 10});
    }

    NodeBase* addPathKey(int frame, const EditablePath& path,
                         KeyInterpolationType interpolation = KeyInterpolationType::Linear,
                         NodeBase* layer = nullptr) {
        KeyData data(false);
        data.set(path, std::nullopt, std::nullopt, interpolation);
        return addKey(curve, frame, data, layer);
    }

    EditablePath out() { return curve->getAttr("out").as<EditablePath>(); }

    EditablePath at(double time) {
        curve->setAttr("time", Var(time));
        return out();
    }

    // The geometry a fraction w of the way from A to B.
    std::vector<num2<double>> between(double w) const {
        std::vector<num2<double>> values = geometryOf(a);
        for (num2<double>& v : values)
            v = {v.x + 10 * w, v.y + 10 * w};
        return values;
    }

    static void expectGeometry(const std::vector<num2<double>>& actual,
                               const std::vector<num2<double>>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (size_t i = 0; i < actual.size(); ++i) {
            EXPECT_NEAR(actual[i].x, expected[i].x, 1e-5) << i;
            EXPECT_NEAR(actual[i].y, expected[i].y, 1e-5) << i;
        }
    }

    AnimationCurvePath* curve = nullptr;
    EditablePath a;
    EditablePath b;
};

TEST_F(AnimationCurvePathTest, TimesUnderEachInfinity) {
    addPathKey(0, a);
    addPathKey(10, b);
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        short infinity;
        double time;
        double weight;
    };
    std::vector<Case> cases;
    for (short infinity : {0, 1, 2, 3, 4, 5}) {
        for (const auto& [time, weight] : std::vector<std::pair<double, double>>{
                 {0, 0}, {5, 0.5}, {10, 1}, {7.25, 0.725}, {inf, 1}, {-inf, 0}, {nan, 0}})
            cases.push_back({infinity, time, weight});
    }
    // Beyond the keys: constant (and 3 and 5, which mean nothing for paths) hold the end keyframe,
    // cycles repeat the range and oscillation runs back on whole frames.
    const Case outside[] = {
        {0, 12, 1},     {0, 12.5, 1},    {0, -3, 0},   {3, 12, 1},      {3, 12.5, 1},    {3, -3, 0},
        {5, 12, 1},     {5, 12.5, 1},    {5, -3, 0},   {1, 12, 0.2},    {1, 12.5, 0.25}, {1, -3, 0.7},
        {2, 12, 0.2},   {2, 12.5, 0.25}, {2, -3, 0.7}, {1, 20, 1},      {1, -10, 0},     {4, 12, 0.8},
        {4, 12.5, 0.7}, {4, -3, 0.3},    {4, 20, 0},   {4, -23.5, 0.3},
    };
    cases.insert(cases.end(), std::begin(outside), std::end(outside));
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "infinity " << c.infinity << " time " << c.time);
        curve->setAttr("preInfinity", Var(c.infinity));
        curve->setAttr("postInfinity", Var(c.infinity));
        expectGeometry(geometryOf(at(c.time)), between(c.weight));
        expectGeometry(
            geometryOf(
                curve->remoteCompute(c.time, AnimationCurveBase::SamplingMode(0), false).as<EditablePath>()),
            between(c.weight));
    }
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(AnimationCurvePathTest, KeyframesOnTheEndFramesComeBackUnchanged) {
    addPathKey(0, a);
    addPathKey(10, b);
    EXPECT_EQ(at(0), a);
    EXPECT_EQ(at(10), b);
    EXPECT_FALSE(at(5) == b);
    // The blend is the later keyframe's path with the shared points moved: its ids and flags stay.
    EditablePath half = at(5);
    EXPECT_EQ(half.contourUID(half.begin()), b.contourUID(b.begin()));
}

TEST_F(AnimationCurvePathTest, KeyframesOnOneFrameHoldTheNearestUnderEveryInfinity) {
    addPathKey(5, a);
    addPathKey(5, b);
    for (short infinity : {0, 1, 2, 4}) {
        SCOPED_TRACE(infinity);
        curve->setAttr("preInfinity", Var(infinity));
        curve->setAttr("postInfinity", Var(infinity));
        const std::vector<num2<double>> first = geometryOf(at(5));
        EXPECT_TRUE(first == geometryOf(a) || first == geometryOf(b));
        const EditablePath keyed =
            curve->layerKeyframes("Default").front()->getAttr("data").as<KeyData>().pathValue;
        const EditablePath last =
            curve->layerKeyframes("Default").back()->getAttr("data").as<KeyData>().pathValue;
        EXPECT_EQ(at(2), keyed);
        EXPECT_EQ(at(-2.5), keyed);
        EXPECT_EQ(at(9), last);
        EXPECT_EQ(at(1e300), last);
    }
}

TEST_F(AnimationCurvePathTest, StepAndCelAnimationHoldTheEarlierKeyframe) {
    NodeBase* first = addPathKey(0, a);
    addPathKey(10, b);
    KeyData data = first->getAttr("data").as<KeyData>();
    data.interpolation = KeyInterpolationType::Step;
    first->setAttr("data", Var(data));
    for (double time : {0.0, 3.0, 9.99})
        EXPECT_EQ(at(time), a) << time;
    EXPECT_EQ(at(10), b);

    data.interpolation = KeyInterpolationType::Linear;
    first->setAttr("data", Var(data));
    expectGeometry(geometryOf(at(3)), between(0.3));
    curve->setAttr("celAnimation", Var(true));
    for (double time : {0.0, 3.0, 9.99})
        EXPECT_EQ(at(time), a) << time;
    EXPECT_EQ(at(10), b);
}

TEST_F(AnimationCurvePathTest, TheEarlierKeyframeEasesTheSegment) {
    struct Case {
        KeyInterpolationType fromInterpolation;
        num2<double> rightHandle;
        KeyInterpolationType toInterpolation;
        num2<double> leftHandle;
        EasingMode easing;
        double time;
        double weight;
    };
    using K = KeyInterpolationType;
    const Case cases[] = {
        {K::Linear, {5, 0}, K::Bezier, {-3, 0}, EasingMode::EaseInQuad, 5, 0.25},
        {K::Bezier, {5, 0}, K::Bezier, {-3, 0}, EasingMode::EaseInQuad, 5, 0.25},
        {K::Bezier, {0, 0}, K::Linear, {-5, 0}, EasingMode::None, 2, 0.2},
        {K::Bezier, {0, 0}, K::Bezier, {0, 0}, EasingMode::None, 2, 0.2},
        {K::Linear, {5, 0}, K::Step, {-5, 0}, EasingMode::None, 2, 0.2},
        // Handles three frames long on both sides ease in and out symmetrically.
        {K::Bezier, {3, 0}, K::Bezier, {-3, 0}, EasingMode::None, 5, 0.5},
    };
    NodeBase* first = addPathKey(0, a);
    NodeBase* second = addPathKey(10, b);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << int(c.fromInterpolation) << " " << int(c.toInterpolation));
        KeyData data = first->getAttr("data").as<KeyData>();
        data.interpolation = c.fromInterpolation;
        data.rightBez = c.rightHandle;
        data.easing = c.easing;
        first->setAttr("data", Var(data));
        data = second->getAttr("data").as<KeyData>();
        data.interpolation = c.toInterpolation;
        data.leftBez = c.leftHandle;
        second->setAttr("data", Var(data));
        expectGeometry(geometryOf(at(c.time)), between(c.weight));
    }
    // The symmetric timing curve starts slower than linear.
    const double early = geometryOf(at(2))[0].x / 10;
    EXPECT_GT(early, 0.0);
    EXPECT_LT(early, 0.15);
}

TEST_F(AnimationCurvePathTest, PathsThatDoNotMatchBlendToNothing) {
    addPathKey(0, a);
    addPathKey(10, makePath({{0, 0}, {10, 0}}, 2));
    EXPECT_TRUE(at(5).empty());
    EXPECT_EQ(at(10).size(), 2u);
    EXPECT_TRUE(log.lines().empty());

    curve->layerKeyframes("Default").back()->setAttr("data", [&] {
        KeyData data(false);
        EditablePath longer = a;
        longer.begin()->addPoint(Point({20, 0}));
        data.set(longer);
        return Var(data);
    }());
    EXPECT_TRUE(at(5).empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, spdlog::level::debug);
    EXPECT_EQ(log.lines()[0].text, "Path sizes don't match: 2 next: 3");
}

TEST_F(AnimationCurvePathTest, PercentOfTheKeyedRange) {
    NodeBase* first = addPathKey(0, a);
    NodeBase* second = addPathKey(10, b);
    curve->setAttr("controlType", Var(1));
    curve->setAttr("percent", Var(50.0));
    expectGeometry(geometryOf(at(0)), between(0.5));
    first->setAttr("timeOffset", Var(10.0));
    second->setAttr("timeOffset", Var(30.0));
    curve->setAttr("percent", Var(25.0));
    expectGeometry(geometryOf(at(0)), between(0.25));
    curve->setAttr("percent", Var(-1.0));
    expectGeometry(geometryOf(at(20)), between(0.5));
}

TEST_F(AnimationCurvePathTest, TheLastLayerWithKeyframesGivesThePath) {
    addPathKey(0, a);
    addPathKey(10, b);
    // Without layer elements there is nothing to sample, until the output appends the default one.
    EXPECT_TRUE(
        curve->remoteCompute(5, AnimationCurveBase::SamplingMode(0), false).as<EditablePath>().empty());
    expectGeometry(geometryOf(at(5)), between(0.5));
    // A layer without keyframes leaves the animation as it was.
    NodeBase* empty = addLayer(curve);
    ASSERT_EQ(curve->getNodeAttribute("animationLayers")->getChildren().size(), 2u);
    expectGeometry(geometryOf(at(5)), between(0.5));
    addPathKey(0, moved(a, {100, 0}), KeyInterpolationType::Linear, empty);
    expectGeometry(geometryOf(at(5)), geometryOf(moved(a, {100, 0})));
}

TEST_F(AnimationCurvePathTest, RigControlBlendsFivePoses) {
    NodeBase* control = addLayer(curve, "Control Layer");
    NodeBase* rig = add("rigControl");
    connect(rig, "out", curve, "rigControlValues");
    const num2<double> offsets[] = {{0, 0}, {-4, 0}, {4, 0}, {0, 4}, {0, -4}};
    for (int frame = 0; frame < 5; ++frame)
        addPathKey(frame, moved(a, offsets[frame]), KeyInterpolationType::Linear, control);
    curve->setAttr("controlType", Var(2));
    struct Case {
        num2<double> values;
        num2<double> offset;
    };
    const Case cases[] = {{{-0.5, 0}, {-2, 0}}, {{1, 1}, {4, 4}}, {{0.25, -0.5}, {1, -2}}, {{0, 0}, {0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.values.x << ", " << c.values.y);
        rig->setAttr("amount", Var(c.values));
        const EditablePath result = at(3);
        expectGeometry(geometryOf(result), geometryOf(moved(a, c.offset)));
        // The blend is a new path with ids of its own.
        EXPECT_NE(result.contourUID(result.begin()), a.contourUID(a.begin()));
    }
    // An inactive rig control samples the curve at the time.
    rig->setAttr("active", Var(false));
    expectGeometry(geometryOf(at(3)), geometryOf(moved(a, offsets[3])));

    // Poses of different contour counts leave the output as it was.
    rig->setAttr("active", Var(true));
    rig->setAttr("amount", Var(num2<double>{-0.5, 0}));
    const EditablePath before = at(3);
    curve->layerKeyframes(control->getId())[1]->setAttr("data", [&] {
        KeyData data(false);
        data.set(makePath({{0, 0}, {10, 0}}, 2));
        return Var(data);
    }());
    rig->setAttr("amount", Var(num2<double>{0.5, 0}));
    EXPECT_EQ(at(3), before);

    // Without a layer named "Control Layer" nothing is driven.
    control->setAttr("niceName", Var(std::string("Layer")));
    curve->getNodeAttribute("out")->markDirty(false);
    EXPECT_TRUE(at(3).empty());
}

TEST_F(AnimationCurvePathTest, ResyncingIdsMakesKeyframesBlendAndMarksTheOutput) {
    const EditablePath unrelated = moved(makePath({{0, 0}, {10, 0}}), {10, 10});
    NodeBase* later = addPathKey(10, unrelated);
    NodeBase* earlier = addPathKey(0, a);
    // No point of the later path has an id of the earlier one: the blend keeps the later path as it is.
    expectGeometry(geometryOf(at(5)), geometryOf(unrelated));
    EXPECT_FALSE(curve->getNodeAttribute("out")->isDirty());
    curve->resyncUIDs(true);
    EXPECT_TRUE(curve->getNodeAttribute("out")->isDirty());
    expectGeometry(geometryOf(out()), between(0.5));
    const EditablePath resynced = later->getAttr("data").as<KeyData>().pathValue;
    EXPECT_EQ(resynced.contourUID(resynced.begin()), a.contourUID(a.begin()));
    EXPECT_EQ(earlier->getAttr("data").as<KeyData>().pathValue, a);

    curve->resyncUIDs(false);
    const EditablePath first = earlier->getAttr("data").as<KeyData>().pathValue;
    EXPECT_EQ(first.contourUID(first.begin()), resynced.contourUID(resynced.begin()));
}

} // namespace
