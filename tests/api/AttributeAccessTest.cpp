#include "api/AttributeAccess.h"
#include "api/AppBase.h"
#include "core/graph/AnimationCurveBase.h"
#include "core/graph/AttributePath.h"
#include "core/graph/CommandManager.h"
#include "core/graph/DependencyGraph.h"
#include "core/scene/Scene.h"
#include "tests/core/graph/GraphTestSupport.h"
#include "tests/core/nodes/CoreNodeTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using orrery::getAttr;
using orrery::getScriptingAttr;
using orrery::setAttr;

// A curve whose value at a time is ten times the time.
class RampCurve : public AnimationCurveBase {
public:
    bool hasNumericKeys() const override { return true; }
    Var remoteCompute(double time, SamplingMode, bool) override { return Var(time * 10.0); }
};

class AttributeAccessTest : public orrery::test::GraphTest {
public:
    void SetUp() override {
        orrery::test::defineCoreNodeTypes(registry);
        define("item", {{"a", "double"}, {"b", "double"}, {"material", "nodeId"}});
        define("material", {{"color", "double"}, {"stroke", "nodeId"}});
        NodeDefinition* ramp = registry.definition("animationCurveBase")->createInherited("ramp");
        ramp->addAttribute("out", "double");
        ramp->setCreator([] { return std::make_unique<RampCurve>(); });
        registry.registerDefinitions(ramp);
        item = add("item");
    }

    NodeBase* add(const std::string& type) {
        app.scene()->graph()->addNode(create(type));
        return app.getNode(type + "#1");
    }

    void connect(const std::string& source, const std::string& target) {
        ASSERT_FALSE(
            app.scene()->graph()->connectAttributes(AttributePath(source), AttributePath(target)).empty());
    }

    AppBase app;
    NodeBase* item = nullptr;
};

TEST_F(AttributeAccessTest, SetAttrWritesDirectlyInEveryFormAndRecordsNoUndoStep) {
    setAttr(&app, "item#1", "a", Var(1.0));
    EXPECT_EQ(getAttr(&app, "item#1", "a").as<double>(), 1.0);
    setAttr(&app, item, "a", Var(2.0));
    EXPECT_EQ(item->getAttr("a").as<double>(), 2.0);
    setAttr(&app, AttributePath("item#1.b"), Var(3.0));
    EXPECT_EQ(item->getAttr("b").as<double>(), 3.0);
    setAttr(&app, app.getAttribute("item#1", "b"), Var(4.0));
    EXPECT_EQ(item->getAttr("b").as<double>(), 4.0);
    EXPECT_FALSE(app.commandManager()->canUndo());
}

TEST_F(AttributeAccessTest, MissingNodesAndAttributesLogADebugLine) {
    setAttr(&app, "item#1", "nothing", Var(1.0));
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Set Attr: Attribute doesn't exist item#1.nothing"));
    EXPECT_FALSE(getAttr(&app, "ghost#1", "a").isValid());
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Get Attr: Attribute doesn't exist ghost#1.a"));
    EXPECT_EQ(app.getAttribute("ghost#1", "a"), nullptr);
    EXPECT_EQ(app.getAttribute("item#1", "nothing"), nullptr);
}

TEST_F(AttributeAccessTest, TheValueAtAFrameComesFromTheFeedingCurve) {
    add("ramp");
    connect("ramp#1.out", "item#1.a");
    item->setAttr("b", Var(5.0));
    EXPECT_EQ(getAttr(&app, "item#1", "a", 7).as<double>(), 70.0);
    EXPECT_EQ(getAttr(&app, "item#1", "b", 7).as<double>(), 5.0);
    EXPECT_FALSE(getAttr(&app, "item#1", "nothing", 7).isValid());
}

TEST_F(AttributeAccessTest, ScriptingPathsReachThroughSubnodes) {
    add("material");
    connect("material#1.id", "item#1.material");
    app.scene()->graph()->addNode(create("material"));
    connect("material#2.id", "material#1.stroke");
    struct Case {
        std::string path;
        std::string found;
    };
    const Case cases[] = {
        {"a", "item#1.a"},
        {"material.color", "material#1.color"},
        {"material.stroke.color", "material#2.color"},
        {"material.nothing", ""},
        {"b.color", ""},
        {"nothing", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        Attribute* attribute = getScriptingAttr(&app, "item#1", c.path);
        EXPECT_EQ(attribute ? attribute->getPath().toString() : "", c.found);
    }
    EXPECT_EQ(getScriptingAttr(&app, "ghost#1", "a"), nullptr);
}

} // namespace
