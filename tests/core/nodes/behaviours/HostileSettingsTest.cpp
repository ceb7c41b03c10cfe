#include "core/geometry/PolyMesh.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {

using orrery::test::BehaviourGraphTest;
using orrery::test::TestRectangle;

const double kNan = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

using Settings = std::vector<std::pair<const char*, Var>>;

class HostileSettingsTest : public BehaviourGraphTest {
protected:
    NodeBase* configured(const char* type, const Settings& settings) {
        NodeBase* node = add(type);
        for (const auto& [attribute, value] : settings)
            node->setAttr(attribute, value);
        return node;
    }

    int warningsContaining(const std::string& text) {
        int count = 0;
        for (const auto& line : log.lines())
            count += line.level == spdlog::level::warn && line.text.find(text) != std::string::npos;
        return count;
    }
};

TEST_F(HostileSettingsTest, NumbersThatDoNotFitAnIntStoreTheDefinedValue) {
    struct Case {
        const char* type;
        Settings settings;
    };
    const Case cases[] = {
        {"random", {{"minimum", Var(kNan)}, {"maximum", Var(kNan)}}},
        {"random", {{"minimum", Var(1e300)}, {"maximum", Var(kInf)}}},
        {"oscillator", {{"frequency", Var(kInf)}, {"time", Var(3.0)}}},
        {"oscillator", {{"minimum", Var(-1e300)}, {"maximum", Var(1e300)}}},
        {"frame", {{"value", Var(1e300)}, {"time", Var(5)}}},
        {"stagger", {{"maximum", Var(kNan)}}},
        {"value", {{"value", Var(kInf)}}},
        {"round", {{"value", Var(1e300)}, {"rounding", Var(1e-300)}}},
        {"valueBlend", {{"secondValue", Var(kNan)}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        NodeBase* node = configured(c.type, c.settings);
        // As a Var reads such a number: the smallest int, and what its low bits give a grey and a choice.
        EXPECT_EQ(pulledAs<int>(node, "whole"), INT_MIN);
        EXPECT_EQ(pulledAs<Color>(node, "colour").argb, 0xff000000u);
        EXPECT_EQ(pulledAs<short>(node, "choice"), 0);
    }
}

TEST_F(HostileSettingsTest, ShapesWithoutExtentOrMassStayFinite) {
    struct Case {
        const char* type;
        Settings settings;
        double width;
        double height;
    };
    const Case cases[] = {
        {"squashAndStretch", {{"amount", Var(50.0)}, {"bulge", Var(10.0)}}, 40, 0},
        {"squashAndStretch", {{"amount", Var(50.0)}, {"bulge", Var(10.0)}}, 0, 40},
        {"squetch", {{"amount", Var(50.0)}, {"bulge", Var(10.0)}}, 0, 0},
        {"bend", {{"bendAngle", Var(90.0)}}, 0, 20},
        {"bend", {{"bendAngle", Var(90.0)}, {"direction", Var(short(1))}}, 20, 0},
        {"flare", {{"startFlare", Var(3.0)}, {"amount", Var(1.0)}}, 20, 0},
        {"flare", {{"startFlare", Var(3.0)}, {"direction", Var(short(1))}}, 0, 20},
        {"spring", {{"mass", Var(0.0)}, {"time", Var(2)}}, 20, 20},
        {"addDivisions", {{"divisions", Var(INT_MIN)}, {"maxLength", Var(kNan)}}, 20, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.width) + " x " + std::to_string(c.height));
        NodeBase* node = configured(c.type, c.settings);
        TestRectangle* shape = rectangle(c.width, c.height);
        appendConnected(node, shape, "deformers");
        const PolyMesh mesh = meshOf(shape, "polyMesh");
        const orrery::Path& path = *mesh.geometry();
        for (int i = 0; i < path.pointCount(); ++i) {
            const num2<double> p = path.pointAt(i);
            ASSERT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "point " << i;
        }
    }
}

TEST_F(HostileSettingsTest, HugeCountsAreLimitedWithOneWarningPerNode) {
    // A stagger filling a list as long as the evaluation's count.
    NodeBase* stagger = configured("stagger", {{"maximum", Var(10.0)}});
    Attribute* out = stagger->getNodeAttribute("out");
    for (int pull = 0; pull < 2; ++pull) {
        InputManager manager(out, nullptr, false);
        const context::Scope<context::Count> count(manager, INT_MAX);
        Var list{std::vector<double>{}};
        manager.pullAttr(out, list);
        EXPECT_EQ(list.as<std::vector<double>>().size(), 4'000'000u);
    }
    EXPECT_EQ(warningsContaining("stagger list entries limited to 4000000"), 1);

    // A morph asked for more samples per contour than a scene can use.
    NodeBase* morph = configured("morph", {{"quality", Var(1'000'000)}, {"strength", Var(50.0)}});
    connect(rectangle(30, 30), "id", morph, "target");
    TestRectangle* shape = rectangle(10, 10);
    appendConnected(morph, shape, "deformers");
    EXPECT_LE(meshOf(shape, "polyMesh").geometry()->pointCount(), 65'536 + 1);
    EXPECT_EQ(warningsContaining("morph samples per contour limited to 65536"), 1);
}

} // namespace
