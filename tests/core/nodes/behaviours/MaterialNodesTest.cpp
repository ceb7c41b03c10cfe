#include "core/geometry/Stroke.h"
#include "core/geometry/VectorFill.h"
#include "core/nodes/behaviours/StrokeMaterialNode.h"
#include "tests/core/nodes/behaviours/BehaviourTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace {

using orrery::test::BehaviourGraphTest;
using orrery::test::TestShaderNode;
using Profile = std::vector<std::pair<double, double>>;

TEST(TaperProfile, StartMiddleAndEndWidths) {
    struct Case {
        const char* name;
        bool doubleTaper;
        double taperFrom;
        double middleLength;
        Profile expected;
    };
    const Case cases[] = {
        {"single taper", false, 50, 20, {{0, 10}, {1, 30}}},
        {"middle around the centre", true, 50, 20, {{0, 10}, {0.4, 100}, {0.6, 100}, {1, 30}}},
        {"middle clamped at the start", true, 5, 20, {{0, 10}, {0, 100}, {0.15, 100}, {1, 30}}},
        {"middle clamped at the end", true, 95, 20, {{0, 10}, {0.85, 100}, {1, 100}, {1, 30}}},
        {"one middle point, not clamped", true, 150, 0, {{0, 10}, {1.5, 100}, {1, 30}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Profile profile = orrery::taperProfile(10, 30, c.doubleTaper, c.taperFrom, c.middleLength);
        ASSERT_EQ(profile.size(), c.expected.size());
        for (size_t i = 0; i < profile.size(); ++i) {
            EXPECT_NEAR(profile[i].first, c.expected[i].first, 1e-12);
            EXPECT_EQ(profile[i].second, c.expected[i].second);
        }
    }
    const Profile unclamped = orrery::taperProfile(0, 0, true, NAN, 10);
    EXPECT_TRUE(std::isnan(unclamped[1].first));
}

class MaterialNodesTest : public BehaviourGraphTest {};

TEST_F(MaterialNodesTest, ColourMaterialGivesColourOpacityAndPaintableLayersInOrder) {
    struct Case {
        const char* name;
        double alpha;
        double expectedOpacity;
    };
    for (const Case& c : {Case{"half", 50, 0.5}, Case{"above full, not clamped", 150, 1.5}}) {
        SCOPED_TRACE(c.name);
        NodeBase* material = add("colorMaterial");
        material->setAttr("materialColor", Var(Color(0xff336699u)));
        material->setAttr("alpha", Var(c.alpha));
        const auto fill = pulledAs<VectorFill>(material, "fill");
        EXPECT_EQ(fill.color.argb, 0xff336699u);
        EXPECT_DOUBLE_EQ(fill.alpha, c.expectedOpacity);
        EXPECT_TRUE(fill.shaders.empty());
    }

    NodeBase* material = add("colorMaterial");
    NodeBase* hidden = shaderLayer(Color(0xff00ff00u));
    hidden->setAttr("hidden", Var(true));
    auto* disabled = static_cast<TestShaderNode*>(shaderLayer(Color(0xff0000ffu)));
    addLayer(material, shaderLayer(Color(0xffff0000u)), true);
    addLayer(material, hidden, true);
    addLayer(material, disabled, false);
    addLayer(material, shaderLayer(Color(0xff000000u), true), true);
    addLayer(material, shaderLayer(Color(0xff101010u)), true);
    const auto fill = pulledAs<VectorFill>(material, "fill");
    ASSERT_EQ(fill.shaders.size(), 2u);
    EXPECT_EQ(fill.shaders[0].alpha, 0xff);
    EXPECT_EQ(fill.shaders[1].alpha, 0x10);
    // A disabled entry's shader node is not evaluated for a fill.
    EXPECT_EQ(disabled->evaluations, 0);
    EXPECT_TRUE(log.texts().empty());
}

TEST_F(MaterialNodesTest, StrokeMaterialCopiesItsSettings) {
    NodeBase* material = add("strokeMaterial");
    material->setAttr("width", Var(7.5));
    material->setAttr("miter", Var(3.0));
    material->setAttr("capStyle", Var(short(2)));
    material->setAttr("joinStyle", Var(short(1)));
    material->setAttr("align", Var(short(1)));
    material->setAttr("trim", Var(true));
    material->setAttr("reversePath", Var(true));
    material->setAttr("trimStart", Var(10.0));
    material->setAttr("trimEnd", Var(60.0));
    material->setAttr("trimTravel", Var(25.0));
    material->setAttr("taperedWidth", Var(true));
    material->setAttr("doubleTaper", Var(true));
    material->setAttr("taperFrom", Var(50.0));
    material->setAttr("middleLength", Var(20.0));
    material->setAttr("startWidth", Var(10.0));
    material->setAttr("endWidth", Var(30.0));
    material->setAttr("capCentres", Var(2.0));
    material->setAttr("strokeColor", Var(Color(0x80102030u)));
    material->setAttr("alpha", Var(40.0));
    auto* disabled = static_cast<TestShaderNode*>(shaderLayer(Color(0xff0000ffu)));
    addLayer(material, disabled, false);
    addLayer(material, shaderLayer(Color(0xffff0000u)), true);

    const auto stroke = pulledAs<Stroke>(material, "stroke");
    EXPECT_EQ(stroke.style, 0);
    EXPECT_EQ(stroke.width, 7.5);
    EXPECT_EQ(stroke.miterLimit, 3.0);
    EXPECT_EQ(stroke.cap, 2);
    EXPECT_EQ(stroke.join, 1);
    EXPECT_EQ(stroke.align, 1);
    EXPECT_EQ(stroke.dash, nullptr);
    EXPECT_TRUE(stroke.trimEnabled);
    EXPECT_TRUE(stroke.trim.reversed);
    EXPECT_DOUBLE_EQ(stroke.trim.start, 0.1);
    EXPECT_DOUBLE_EQ(stroke.trim.end, 0.6);
    EXPECT_DOUBLE_EQ(stroke.trim.travel, 0.25);
    EXPECT_TRUE(stroke.tapered);
    EXPECT_EQ(stroke.taperProfile.size(), 4u);
    EXPECT_EQ(stroke.capCentres, 2.0);
    EXPECT_EQ(stroke.fill.color.argb, 0x80102030u);
    EXPECT_DOUBLE_EQ(stroke.fill.alpha, 0.4);
    EXPECT_EQ(stroke.fill.shaders.size(), 1u);
    // The stroke reads a disabled entry's layer before it drops it.
    EXPECT_GT(disabled->evaluations, 0);
}

TEST_F(MaterialNodesTest, StrokeMaterialDashesAndJoins) {
    struct Case {
        const char* name;
        const char* pattern;
        double offset;
        bool dashed;
    };
    const Case cases[] = {
        {"empty pattern, any offset", "", 40, false},
        {"pattern", "10,5", 0, true},
        {"pattern with offset", "10, 5, 3", 50, true},
        {"nothing to dash", "0,0", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NodeBase* material = add("strokeMaterial");
        material->setAttr("dashPattern", Var(std::string(c.pattern)));
        material->setAttr("dashOffset", Var(c.offset));
        EXPECT_EQ(pulledAs<Stroke>(material, "stroke").dash != nullptr, c.dashed);
    }
    NodeBase* material = add("strokeMaterial");
    material->setAttr("joinStyle", Var(short(257)));
    EXPECT_EQ(pulledAs<Stroke>(material, "stroke").join, 1);
}

} // namespace
