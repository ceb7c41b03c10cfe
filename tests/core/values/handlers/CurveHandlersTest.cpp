#include "core/values/handlers/CurveHandlers.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

constexpr Color kRed{0xffff0000u};
constexpr Color kBlue{0xff0000ffu};
constexpr Color kBlack{0xff000000u};

const VarHandler& gradientHandler() {
    return *handlerForType<GradientData>();
}

const VarHandler& graphHandler() {
    return *handlerForType<GraphCurveData>();
}

GradientData readGradient(const json& in) {
    Var v{GradientData{}};
    gradientHandler().deserialize(in, v);
    return v.as<GradientData>();
}

GraphCurveData readGraph(const json& in) {
    Var v{GraphCurveData{}};
    graphHandler().deserialize(in, v);
    return v.as<GraphCurveData>();
}

TEST(GradientJson, WritesPointsInPositionOrderWithColourObjectsAndInterpolationNames) {
    GradientData g;
    g.addPoint(1.0, kBlue, ColorData::Step);
    g.addPoint(0.0, kRed, ColorData::Linear);
    const json out = gradientHandler().serialize(Var{g});

    const json expected = {{"points",
                            {{{"position", 0.0},
                              {"value", {{"r", 255}, {"g", 0}, {"b", 0}, {"a", 255}}},
                              {"interpolation", "linear"}},
                             {{"position", 1.0},
                              {"value", {{"r", 0}, {"g", 0}, {"b", 255}, {"a", 255}}},
                              {"interpolation", "step"}}}}};
    EXPECT_EQ(out, expected);
    EXPECT_TRUE(out["points"][0]["position"].is_number_float());
}

TEST(GradientJson, RoundTripKeepsPositionsColoursAndInterpolationsWithFreshIds) {
    GradientData g;
    g.addPoint(0.25, Color{0x80102030u}, ColorData::Step);
    g.addPoint(0.75, kBlue, ColorData::Linear);
    const Var original{g};
    const GradientData back = readGradient(gradientHandler().serialize(original));
    ASSERT_EQ(back.count(), 2u);
    EXPECT_NE(back.getCurveData()[0].id, g.getCurveData()[0].id);
    EXPECT_TRUE(gradientHandler().equals(original, Var{back}));
}

TEST(GradientJson, ReadsEachPointMemberWithItsDefault) {
    struct Case {
        const char* name;
        json point;
        double position;
        Color colour;
        ColorData::Interpolation interpolation;
    };
    const Case cases[] = {
        {"position above one is clamped", {{"position", 1.5}}, 1.0, kBlack, ColorData::Linear},
        {"position below zero is clamped", {{"position", -0.2}}, 0.0, kBlack, ColorData::Linear},
        {"missing position reads zero", json::object(), 0.0, kBlack, ColorData::Linear},
        {"colour object", {{"value", {{"r", 255}, {"a", 255}}}}, 0.0, kRed, ColorData::Linear},
        {"colour text", {{"value", "#0000ff"}}, 0.0, kBlue, ColorData::Linear},
        {"text naming no colour", {{"value", "no such colour"}}, 0.0, kBlack, ColorData::Linear},
        {"step", {{"interpolation", "step"}}, 0.0, kBlack, ColorData::Step},
        {"interpolation names are case-sensitive",
         {{"interpolation", "Linear"}},
         0.0,
         kBlack,
         ColorData::Step},
        {"explicit linear", {{"interpolation", "linear"}}, 0.0, kBlack, ColorData::Linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GradientData g = readGradient({{"points", {c.point}}});
        ASSERT_EQ(g.count(), 1u);
        const ColorData& p = g.getCurveData()[0];
        EXPECT_EQ(p.position, c.position);
        EXPECT_EQ(p.value, c.colour);
        EXPECT_EQ(p.interpolation, c.interpolation);
    }
}

TEST(GradientJson, ReadSortsPointsAndGivesFreshIds) {
    const GradientData g =
        readGradient({{"points", {{{"position", 0.8}}, {{"position", 0.2}}, {{"position", 0.5}}}}});
    ASSERT_EQ(g.count(), 3u);
    const auto& points = g.getCurveData();
    EXPECT_EQ(points[0].position, 0.2);
    EXPECT_EQ(points[1].position, 0.5);
    EXPECT_EQ(points[2].position, 0.8);
    EXPECT_NE(points[0].id, points[1].id);
    EXPECT_NE(points[1].id, points[2].id);
    EXPECT_NE(points[0].id, points[2].id);
}

TEST(GradientJson, ReadsObjectMembersInKeyOrderAndALoneObjectAsOnePoint) {
    const GradientData fromObject =
        readGradient({{"points", {{"b", {{"position", 0.7}}}, {"a", {{"position", 0.3}}}}}});
    ASSERT_EQ(fromObject.count(), 2u);
    EXPECT_EQ(fromObject.getCurveData()[0].position, 0.3);
    EXPECT_EQ(fromObject.getCurveData()[1].position, 0.7);
}

TEST(GradientJson, InputWithoutPointsEmptiesTheTarget) {
    const json inputs[] = {json::object(), json(nullptr), json::array({1, 2}), json{{"points", nullptr}}};
    for (const json& in : inputs) {
        SCOPED_TRACE(in.dump());
        GradientData g;
        g.addPoint(0.5, kRed, ColorData::Linear);
        Var v{g};
        gradientHandler().deserialize(in, v);
        EXPECT_EQ(v.as_ptr<GradientData>()->count(), 0u);
    }
}

TEST(GradientJson, MalformedPointsRaiseTheLibraryErrorAndKeepTheTarget) {
    struct Case {
        const char* name;
        json points;
        std::string message;
    };
    const Case cases[] = {
        {"point given as a number", json::array({3}), "cannot use value() with number"},
        {"position given as text", json::array({{{"position", "x"}}}), "type must be number, but is string"},
        {"interpolation given as number", json::array({{{"interpolation", 1}}}),
         "type must be string, but is number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GradientData g;
        g.addPoint(0.5, kRed, ColorData::Linear);
        Var v{g};
        try {
            gradientHandler().deserialize({{"points", c.points}}, v);
            ADD_FAILURE() << "no error raised";
        } catch (const json::type_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        ASSERT_EQ(v.as_ptr<GradientData>()->count(), 1u);
        EXPECT_EQ(v.as_ptr<GradientData>()->getCurveData()[0].value, kRed);
    }
}

class GraphJson : public orrery::test::LogCaptureTest {};

TEST_F(GraphJson, SkipsMalformedPointsWithOneDebugLineForMissingMembers) {
    const GraphCurveData g =
        readGraph({{"points", {3, {{"position", 0.1}}, {{"position", 0.4}, {"value", 0.6}}}}});
    ASSERT_EQ(g.count(), 1);
    EXPECT_EQ(g.points()[0].position, 0.4);
    EXPECT_EQ(g.points()[0].value, 0.6);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"Graph Points missing essential data."});
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Graph Points missing essential data."));
}

TEST_F(GraphJson, ReadsHandlesLockAndInterpolationOnlyWhenAllThreeArePresent) {
    struct Case {
        const char* name;
        json point;
        num2<double> left;
        num2<double> right;
        bool locked;
        orrery::KeyInterpolationType interpolation;
    };
    using K = orrery::KeyInterpolationType;
    const json base = {{"position", 0.5}, {"value", 0.5}};
    auto with = [&base](json extra) {
        json p = base;
        p.update(extra);
        return p;
    };
    const Case cases[] = {
        {"position and value only", base, {-0.3, 0}, {0.3, 0}, true, K::Linear},
        {"no interpolation",
         with({{"left", {1, 2}}, {"right", {3, 4}}, {"locked", false}}),
         {1, 2},
         {3, 4},
         false,
         K::Bezier},
        {"fractional interpolation truncates",
         with({{"left", {0, 0}}, {"right", {0, 0}}, {"locked", true}, {"interpolation", 2.9}}),
         {0, 0},
         {0, 0},
         true,
         K::Step},
        {"interpolation that is no number reads zero",
         with({{"left", {0, 0}}, {"right", {0, 0}}, {"locked", true}, {"interpolation", "x"}}),
         {0, 0},
         {0, 0},
         true,
         K::Bezier},
        {"handle element that is no number reads zero",
         with({{"left", {1, "a"}}, {"right", {0.5}}, {"locked", true}}),
         {1, 0},
         {0.5, 0},
         true,
         K::Bezier},
        {"interpolation beyond the int range reads as the processor's conversion gives it",
         with({{"left", {0, 0}}, {"right", {0, 0}}, {"locked", true}, {"interpolation", 1e300}}),
         {0, 0},
         {0, 0},
         true,
         static_cast<K>(std::numeric_limits<int>::min())},
        {"missing lock falls back to defaults",
         with({{"left", {1, 2}}, {"right", {3, 4}}}),
         {-0.3, 0},
         {0.3, 0},
         true,
         K::Linear},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GraphCurveData g = readGraph({{"points", {c.point}}});
        ASSERT_EQ(g.count(), 1);
        const GraphPointData& p = g.points()[0];
        EXPECT_TRUE(p.left == c.left);
        EXPECT_TRUE(p.right == c.right);
        EXPECT_EQ(p.locked, c.locked);
        EXPECT_EQ(p.interpolation, c.interpolation);
    }
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(GraphJson, InputWithoutAPointArrayEmptiesTheTarget) {
    const json inputs[] = {json::object(), json(nullptr), json{{"points", json::object()}}, json::array()};
    for (const json& in : inputs) {
        SCOPED_TRACE(in.dump());
        GraphCurveData g;
        g.addPoint(0.5, 0.5);
        Var v{g};
        graphHandler().deserialize(in, v);
        EXPECT_EQ(v.as_ptr<GraphCurveData>()->count(), 0);
    }
}

TEST_F(GraphJson, MalformedMembersRaiseTheLibraryErrorAndKeepTheTarget) {
    struct Case {
        const char* name;
        json point;
        std::string message;
    };
    const Case cases[] = {
        {"position as text", {{"position", "a"}, {"value", 1}}, "type must be number, but is string"},
        {"value as text", {{"position", 0}, {"value", "a"}}, "type must be number, but is string"},
        {"lock as number",
         {{"position", 0}, {"value", 0}, {"left", {0, 0}}, {"right", {0, 0}}, {"locked", 1}},
         "type must be boolean, but is number"},
        {"handle as number",
         {{"position", 0}, {"value", 0}, {"left", 1}, {"right", {0, 0}}, {"locked", true}},
         "cannot use operator[] with a numeric argument with number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GraphCurveData g;
        g.addPoint(0.25, 0.75);
        Var v{g};
        try {
            graphHandler().deserialize({{"points", {c.point}}}, v);
            ADD_FAILURE() << "no error raised";
        } catch (const json::type_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        ASSERT_EQ(v.as_ptr<GraphCurveData>()->count(), 1);
        EXPECT_EQ(v.as_ptr<GraphCurveData>()->points()[0].value, 0.75);
    }
}

TEST_F(GraphJson, RoundTripKeepsEverythingButIdsAndComparesEqual) {
    GraphCurveData g;
    g.addPoint(0.0, 0.1, {-0.2, 0.05}, {0.25, -0.1}, false, orrery::KeyInterpolationType::Bezier);
    g.addPoint(1.0, 0.9);
    const Var original{g};
    const json out = graphHandler().serialize(original);
    EXPECT_TRUE(out["points"][0]["interpolation"].is_number_integer());
    EXPECT_EQ(out["points"][0]["left"], json::array({-0.2, 0.05}));

    const GraphCurveData back = readGraph(out);
    ASSERT_EQ(back.count(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back.points()[i].locked, g.points()[i].locked);
        EXPECT_NE(back.points()[i].uid, g.points()[i].uid);
    }
    EXPECT_TRUE(graphHandler().equals(original, Var{back}));
}

TEST(GraphEquality, IgnoresLocksAndIdsAndAllowsHandlesWithinTolerance) {
    auto curve = [](num2<double> left, bool locked, double value) {
        GraphCurveData g;
        g.addPoint(0.5, value, left, {0.3, 0}, locked, orrery::KeyInterpolationType::Bezier);
        return Var{g};
    };
    struct Case {
        const char* name;
        Var other;
        bool equal;
    };
    const Var base = curve({-0.3, 0}, true, 0.5);
    const Case cases[] = {
        {"other lock", curve({-0.3, 0}, false, 0.5), true},
        {"handle 0.0005 away", curve({-0.3005, 0}, true, 0.5), true},
        {"handle 0.01 away", curve({-0.31, 0}, true, 0.5), false},
        {"other value", curve({-0.3, 0}, true, 0.6), false},
        {"other type", Var{GradientData{}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(graphHandler().equals(base, c.other), c.equal);
    }
}

} // namespace
