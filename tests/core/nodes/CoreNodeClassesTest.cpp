#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "core/graph/InputManager.h"
#include "core/graph/NodeQueries.h"
#include "core/util/KeyData.h"
#include "core/values/Num.h"
#include "tests/core/nodes/CoreNodeTypes.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

class CoreNodeClassesTest : public orrery::test::LogCaptureTest {
protected:
    void SetUp() override {
        orrery::test::defineCoreNodeTypes(registry);
        auto* layer = registry.definition("element")->createInherited("layer");
        registry.registerDefinitions(layer);
        // A marker without its class, laid out as the definitions file lays it out: node code caches
        // the ids it finds here for the whole run.
        auto* marker = new NodeDefinition("timeMarker");
        for (const auto& [id, type] :
             {std::pair{"absTime", "double"}, std::pair{"frameRange", "int2"}, std::pair{"out", "double"},
              std::pair{"relTime", "double"}, std::pair{"useRelPlacement", "bool"}})
            marker->addAttribute(id, type);
        registry.registerDefinitions(marker);
        auto* plain = new NodeDefinition("plain");
        plain->addAttribute("locked", "bool");
        registry.registerDefinitions(plain);
    }

    template <typename T = NodeBase> T* add(const std::string& type, NodeBase* parent = nullptr) {
        std::unique_ptr<NodeBase> node = registry.definition(type)->create();
        auto* added = dynamic_cast<T*>(node.get());
        graph.addNode(std::move(node));
        if (parent)
            graph.parentNode(added, parent);
        return added;
    }

    NodeRegistry registry;
    DependencyGraph graph;
};

TEST_F(CoreNodeClassesTest, ElementStates) {
    auto* top = add<ElementNode>("layer");
    auto* middle = add<ElementNode>("layer", top);
    auto* bottom = add<ElementNode>("layer", middle);
    NodeBase* plain = add("plain", bottom);
    auto* below = add<ElementNode>("layer", plain);
    EXPECT_FALSE(bottom->isLocked());
    top->setAttr("locked", Var(true));
    EXPECT_TRUE(bottom->isLocked());
    plain->setAttr("locked", Var(true));
    EXPECT_FALSE(below->isLocked());
    below->setAttr("locked", Var(true));
    EXPECT_TRUE(below->isLocked());

    EXPECT_TRUE(middle->isEnabled());
    middle->setAttr("hidden", Var(true));
    EXPECT_FALSE(middle->isEnabled());
    EXPECT_TRUE(middle->isHidden());
    EXPECT_TRUE(middle->isHiddenByAttr());
    InputManager manager(middle->getNodeAttribute("hidden"), nullptr, true);
    EXPECT_TRUE(middle->isHiddenByAttr(manager));
    EXPECT_TRUE(middle->isUsed(manager));

    orrery::setNiceName(middle, "Middle");
    EXPECT_EQ(middle->niceName(), "Middle");
    EXPECT_EQ(orrery::getNiceName(middle), "Middle");
    EXPECT_FALSE(middle->showAnimation());
    middle->setAttr("channels", Var(true));
    middle->setAttr("hierarchy", Var(true));
    EXPECT_TRUE(middle->showAnimation());
    EXPECT_TRUE(middle->showHierarchy());
}

TEST_F(CoreNodeClassesTest, CompositionTimeAndRanges) {
    auto* comp = add<CompNode>("compNode");
    comp->setAttr("inTime", Var(12.7));
    EXPECT_EQ(comp->getAttr("uiTime").as<double>(), 12.7);
    EXPECT_EQ(comp->getTime(), 12);
    comp->setTime(500);
    EXPECT_EQ(comp->timeAttr()->getValue().as<double>(), 249.0);
    EXPECT_EQ(comp->getTime(), 249);
    comp->timeScale = 0.5;
    comp->setTime(500);
    EXPECT_EQ(comp->timeAttr()->getValue().as<double>(), 500.0);
    comp->timeScale = 1.0;
    comp->setTime(-3);
    EXPECT_EQ(comp->getTime(), 0);

    EXPECT_EQ(comp->getStartFrame(), 0);
    EXPECT_EQ(comp->getEndFrame(), 249);
    comp->setAttr("playbackStart", Var(10));
    EXPECT_EQ(comp->getPlaybackStartFrame(), 10);
    EXPECT_EQ(comp->getPlaybackEndFrame(), 249);

    struct Case {
        std::vector<num2<int>> constraints;
        num2<int> range;
    };
    const Case cases[] = {
        {{{10, 50}, {0, 20}}, {0, 49}},
        {{{0, 0}}, {0, 1}},
        {{{-5, 30}}, {0, 29}},
        {{}, {0, 249}},
    };
    comp->setAttr("fitRange", Var(true));
    Attribute* constraints = comp->getNodeAttribute("rangeConstraints");
    for (const Case& c : cases) {
        while (!constraints->getChildren().empty())
            constraints->eraseListIndex(0);
        for (const num2<int>& constraint : c.constraints) {
            const int index = constraints->insertListIndex(-1);
            constraints->getChild(size_t(index))->setValue(Var(constraint));
        }
        EXPECT_EQ(comp->getStartFrame(), c.range.x);
        EXPECT_EQ(comp->getEndFrame(), c.range.y);
        EXPECT_EQ(comp->getPlaybackStartFrame(), c.range.x);
    }
}

TEST_F(CoreNodeClassesTest, CompositionOfANodeAndActiveLayer) {
    auto* comp = add<CompNode>("compNode");
    NodeBase* group = add("layer", comp);
    NodeBase* child = add("layer", group);
    EXPECT_EQ(getNodeComp(child), comp);
    EXPECT_EQ(getNodeComp(comp), comp);
    EXPECT_EQ(getNodeComp(add("layer")), nullptr);

    EXPECT_EQ(comp->getActiveAnimationLayer(), "Default");
    NodeBase* layer = add("keyframeLayer");
    EXPECT_FALSE(graph
                     .connectAttributes(layer->getIdAttribute()->getPath(),
                                        comp->getNodeAttribute("activeAnimationLayer")->getPath())
                     .empty());
    EXPECT_EQ(comp->getActiveAnimationLayer(), "keyframeLayer#1");
}

TEST_F(CoreNodeClassesTest, KeyframeFrames) {
    auto* key = add<KeyframeNode>("keyframe");
    struct Case {
        double offset;
        int frame;
    };
    for (const Case& c : {Case{10.5, 11}, Case{-10.5, -11}, Case{3.2, 3}}) {
        key->setAttr("timeOffset", Var(c.offset));
        EXPECT_EQ(key->getAttr("frame").as<int>(), c.frame) << c.offset;
    }
    NodeBase* branch = add("layer");
    graph.parentNode(key, branch);
    branch->setHierarchyOffset(100);
    EXPECT_EQ(key->getAttr("frame").as<int>(), 103);

    NodeBase* marker = add("timeMarker");
    marker->setAttr("out", Var(24.0));
    branch->setHierarchyOffset(0);
    key->setAttr("timeOffset", Var(-4.0));
    graph.connectAttributes(marker->getIdAttribute()->getPath(),
                            key->getNodeAttribute("timeControl")->getPath());
    EXPECT_EQ(key->getAttr("frame").as<int>(), 20);
    marker->setAttr("out", Var(30.0));
    EXPECT_EQ(key->getAttr("frame").as<int>(), 26);
    branch->setHierarchyOffset(5);
    EXPECT_EQ(key->offsetToFrame(50), 15.0);

    KeyData numeric(true);
    numeric.numValue = 7;
    key->setAttr("data", Var(numeric));
    key->getNodeAttribute("frame")->markDirty(false);
    key->getAttr("frame");
    EXPECT_EQ(key->getAttr("data").as<KeyData>().numValue, 7);
    key->setAttr("data", Var(KeyData(false)));
    key->getNodeAttribute("frame")->markDirty(false);
    const int frame = key->getAttr("frame").as<int>();
    EXPECT_EQ(key->getAttr("data").as<KeyData>().numValue, frame);
}

TEST_F(CoreNodeClassesTest, RigControlOutputs) {
    auto* rig = add<RigControlNode>("rigControl");
    rig->setAttr("amount", Var(num2<double>{0.3, -0.7}));
    EXPECT_EQ(rig->getAttr("out").as<num2<double>>(), (num2<double>{0.3, -0.7}));
    rig->setAttr("active", Var(false));
    EXPECT_EQ(rig->getAttr("out").as<num2<double>>(), (num2<double>{-2, -2}));

    rig->setAttr("active", Var(true));
    Attribute* graphAttribute = rig->getNodeAttribute("graph");
    const num2<double> points[] = {{0, 0}, {0.5, 0.8}, {1, 1}};
    for (const num2<double>& point : points) {
        const int index = graphAttribute->insertListIndex(-1);
        graphAttribute->getChild(size_t(index))->getChildren()[1]->setValue(Var(point));
    }
    struct Case {
        num2<double> amount;
        num2<double> out;
    };
    for (const Case& c : {Case{{-0.5, 0.5}, {-0.8, 0.8}}, Case{{0, 0.5}, {0, 0.8}}}) {
        rig->setAttr("amount", Var(c.amount));
        EXPECT_EQ(rig->getAttr("out").as<num2<double>>(), c.out);
    }
}

} // namespace
