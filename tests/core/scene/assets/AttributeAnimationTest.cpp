#include "core/scene/assets/AttributeAnimation.h"

#include "core/nodes/AnimationCurveNode.h"
#include "tests/core/graph/CurveTestSupport.h"

#include <gtest/gtest.h>

namespace {

// A keyframed curve of numbers whose "out" is its "time".
class TimeCurve : public AnimationCurveNode {
public:
    void setup() override {
        AnimationCurveNode::setup();
        setNodeOutput("out", &TimeCurve::compute);
    }
    Var remoteCompute(double time, SamplingMode, bool) override { return Var(time); }

private:
    void compute(Var& out, InputManager& manager) {
        out.set_value(manager.value<double>(getActiveAttribute("time")));
    }
};

class AttributeAnimationTest : public orrery::test::CurveTest {
protected:
    void SetUp() override {
        CurveTest::SetUp();
        NodeDefinition* curve = registry.definition("animationCurveBase")->createInherited("numberCurve");
        curve->addAttribute("out", "double");
        curve->addAttribute("time", "double");
        curve->getAttribute("out")->addTriggers({"time"});
        curve->setCreator([] { return std::make_unique<TimeCurve>(); });
        registry.registerDefinitions(curve);

        NodeDefinition* holder = new NodeDefinition("holder");
        for (const char* id : {"value", "other"})
            holder->addAttribute(id, "double");
        holder->addAttribute("position", "double2");
        holder->addAttribute("shape", "editablePath2");
        AttributeDefinition* nested = holder->addAttribute("nested", "compound");
        nested->addChild(new AttributeDefinition("inner", "double2"));
        registry.registerDefinitions(holder);
    }

    Attribute* attr(NodeBase* node, const std::string& path) { return node->getActiveAttribute(path); }
};

TEST_F(AttributeAnimationTest, DirectAndChildConnectionsTellWhatDrivesAnAttribute) {
    NodeBase* holder = add("holder");
    NodeBase* other = add("holder");
    auto* curve = add<AnimationCurveNode>("numberCurve");
    auto* path = add<AnimationCurveBase>("animationPath");
    connect(curve, "out", holder, "value");
    connect(path, "out", holder, "shape");
    connect(curve, "out", holder, "position.y");
    connect(other, "other", holder, "nested.inner.x");
    connect(other, "value", holder, "other");

    struct Case {
        const char* attribute;
        bool animated, orChildren, connected;
        AnimationCurveNode* curve;
    };
    const Case cases[] = {
        {"value", true, true, true, curve},
        {"shape", true, true, true, nullptr},
        {"position", false, true, true, nullptr},
        {"position.y", true, true, true, curve},
        {"position.x", false, false, false, nullptr},
        {"other", false, false, true, nullptr},
        // A keyframed grandchild is not looked at.
        {"nested", false, false, false, nullptr},
        {"nested.inner", false, false, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute);
        Attribute* attribute = attr(holder, c.attribute);
        ASSERT_NE(attribute, nullptr);
        EXPECT_EQ(orrery::isAttributeAnimated(attribute), c.animated);
        EXPECT_EQ(orrery::isAttributeOrChildrenAnimated(attribute), c.orChildren);
        EXPECT_EQ(orrery::complexAttrHasInputConnection(attribute), c.connected);
        EXPECT_EQ(orrery::getAnimCurveFromAttr(attribute), c.curve);
    }
    EXPECT_FALSE(orrery::isAttributeOrChildrenAnimated(nullptr));
}

TEST_F(AttributeAnimationTest, KeyframedCurveIsFoundUpTheChain) {
    NodeBase* first = add("holder");
    NodeBase* second = add("holder");
    NodeBase* third = add("holder");
    auto* curve = add<AnimationCurveNode>("numberCurve");
    connect(curve, "out", third, "value");
    connect(third, "value", second, "value");
    connect(second, "value", first, "value");
    EXPECT_FALSE(orrery::isAttributeAnimated(attr(first, "value")));
    EXPECT_EQ(orrery::getAnimCurveFromAttr(attr(first, "value")), curve);
    EXPECT_EQ(orrery::getAnimCurveFromAttr(attr(first, "other")), nullptr);
}

} // namespace
