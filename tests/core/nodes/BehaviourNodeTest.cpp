#include "core/nodes/ContextPosition.h"
#include "core/nodes/GroupNode.h"
#include "core/script/evaluation/TransformQueries.h"
#include "tests/core/nodes/NodeTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using orrery::test::ChangeJournal;
using orrery::test::NodeGraphTest;
using orrery::test::TestMover;

// Notes, each time its "out" is computed, what the evaluation chain tells of where it runs.
class PositionProbe : public ElementNode {
public:
    void setup() override {
        getNodeAttribute("out")->context().setPullOnly();
        setNodeOutput("out", &PositionProbe::calcOut);
    }

    void calcOut(Var& out, InputManager& manager) {
        contextTransform = getContextTransform(&manager);
        contextPosition = getContextPosition(manager);
        if (out.type() == typeid(num2<double>))
            out.set_value(num2<double>{0, 0});
        else if (out.type() == typeid(double))
            out.set_value(0.0);
    }

    std::optional<SkMatrix> contextTransform;
    std::optional<num2<double>> contextPosition;
};

class BehaviourNodeTest : public NodeGraphTest {
protected:
    void SetUp() override {
        NodeGraphTest::SetUp();
        for (const auto& [type, valueType] :
             {std::pair{"positionProbe", "double2"}, std::pair{"scalarProbe", "double"}}) {
            NodeDefinition* probe = registry.definition("element")->createInherited(type);
            probe->addAttribute("out", valueType);
            probe->setDefaultOutput("out");
            probe->setCreator([] { return std::make_unique<PositionProbe>(); });
            registry.registerDefinitions(probe);
        }
    }

    NodeBase* falloff(std::vector<double> strengths) {
        NodeBase* node = add("testFalloff");
        node->setAttr("out", Var(std::move(strengths)));
        return node;
    }

    void addEntry(TestMover* behaviour, NodeBase* source, int mode, bool enabled = true) {
        const int index = appendConnected(source, behaviour, "falloffs", "falloff");
        const std::string entry = "falloffs." + std::to_string(index);
        behaviour->setAttr(entry + ".blendMode", Var(mode));
        behaviour->setAttr(entry + ".enabled", Var(enabled));
    }

    std::vector<double> strengthsFor(TestMover* behaviour) {
        PolyMesh mesh;
        InputManager manager(behaviour->getNodeAttribute("out"), nullptr, false);
        behaviour->getFalloffsForPolyMesh(mesh, manager);
        return behaviour->falloffStrengths;
    }
};

TEST_F(BehaviourNodeTest, FalloffEntriesBlendIntoOneStrengthPerPoint) {
    struct Entry {
        std::vector<double> strengths;
        int mode;
        bool enabled;
    };
    struct Case {
        const char* name;
        std::vector<Entry> entries;
        std::vector<double> expected;
    };
    const Case cases[] = {
        {"the second multiplies, clamped", {{{0.5, 2.0}, 0, true}, {{0.5, 0.8}, 4, true}}, {0.25, 1.0}},
        {"the first is taken whatever its mode", {{{0.2, 0.7}, 3, true}}, {0.2, 0.7}},
        {"another length replaces what was gathered",
         {{{0.1, 0.2, 0.3, 0.4, 0.5}, 0, true}, {{0.9, 0.8, 0.7}, 4, true}},
         {0.9, 0.8, 0.7}},
        {"a disabled entry has no effect",
         {{{0.5, 0.5}, 0, true}, {{0.0, 0.0}, 4, false}, {{0.2, 0.2}, 0, true}},
         {0.7, 0.7}},
        {"empty strengths are skipped", {{{}, 0, true}, {{0.3}, 4, true}}, {0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* behaviour = add<TestMover>("testMover");
        for (const Entry& entry : c.entries)
            addEntry(behaviour, falloff(entry.strengths), entry.mode, entry.enabled);
        const std::vector<double> strengths = strengthsFor(behaviour);
        ASSERT_EQ(strengths.size(), c.expected.size());
        for (size_t i = 0; i < strengths.size(); ++i)
            EXPECT_NEAR(strengths[i], c.expected[i], 1e-12);
    }
}

TEST_F(BehaviourNodeTest, SingleValuesAndFirstStrengthsNeedAPositionForPlainValues) {
    auto* behaviour = add<TestMover>("testMover");
    behaviour->setAttr("strength", Var(50.0));
    InputManager manager(behaviour->getNodeAttribute("out"), nullptr, false);
    EXPECT_DOUBLE_EQ(behaviour->getSingleValueFalloff(manager), 0.5);
    addEntry(behaviour, falloff({0.4}), 0);
    Var plain{1.0};
    EXPECT_DOUBLE_EQ(behaviour->getFirstFalloff(plain, manager), 1.0);
    EXPECT_TRUE(behaviour->falloffStrengths.empty());
    const context::Scope<context::Position> at(manager, num2<double>{3, 4});
    EXPECT_DOUBLE_EQ(behaviour->getSingleValueFalloff(manager), 0.2);
    EXPECT_DOUBLE_EQ(behaviour->getFirstFalloff(plain, manager), 0.4);

    // Strengths stay until the node is reconfigured, also when its falloffs are gone.
    auto* without = add<TestMover>("testMover");
    without->falloffStrengths = {0.6};
    without->getFalloffs(plain, manager);
    EXPECT_EQ(without->falloffStrengths, std::vector<double>{0.6});
    without->reconfigure();
    EXPECT_TRUE(without->falloffStrengths.empty());

    EXPECT_TRUE(behaviour->isEnabled());
    behaviour->setAttr("hidden", Var(true));
    EXPECT_FALSE(behaviour->isEnabled());
    behaviour->setAttr("hidden", Var(false));
    behaviour->setAttr("on", Var(false));
    EXPECT_FALSE(behaviour->isEnabled());
}

TEST_F(BehaviourNodeTest, TheContextTransformIsThatOfTheLayerTheEvaluationRunsFor) {
    auto* probe = add<PositionProbe>("positionProbe");
    probe->getAttr("out");
    EXPECT_FALSE(probe->contextTransform);
    EXPECT_FALSE(probe->contextPosition);

    auto* shape = rectangle(1, 1);
    shape->setAttr("position", Var(num3<double>{30, 40, 0}));
    connect(probe, "out", shape, "size");
    shape->getAttr("polyMesh");
    ASSERT_TRUE(probe->contextTransform);
    EXPECT_EQ(probe->contextTransform->getTranslateX(), 30.0f);
    ASSERT_TRUE(probe->contextPosition);
    EXPECT_EQ(*probe->contextPosition, (num2<double>{30, 40}));
}

TEST_F(BehaviourNodeTest, WithoutAContextTransformThePositionIsMappedByScopeAndLayout) {
    auto* group = add<GroupNode>("group");
    group->setAttr("position", Var(num3<double>{5, 0, 0}));
    auto* shape = rectangle(1, 1, group);
    shape->setAttr("position", Var(num3<double>{10, 20, 0}));
    auto* probe = add<PositionProbe>("positionProbe");
    // Driving the skew makes the global transform depend on the probe, so no context transform is read.
    connect(probe, "out", shape, "skew");
    shape->getAttr("transform");
    EXPECT_FALSE(probe->contextTransform);
    ASSERT_TRUE(probe->contextPosition);
    EXPECT_EQ(*probe->contextPosition, (num2<double>{15, 20}));
    shape->setAttr("layoutTransform", Var(SkMatrix::Translate(0, 1)));
    shape->getNodeAttribute("skew")->markDirty(false);
    shape->getAttr("transform");
    EXPECT_EQ(*probe->contextPosition, (num2<double>{15, 21}));

    // A probe driving the position itself reads neither the position nor a cycle.
    auto* mover = rectangle(1, 1);
    mover->setAttr("position", Var(num3<double>{7, 7, 0}));
    auto* feeding = add<PositionProbe>("scalarProbe");
    connect(feeding, "out", mover, "position.x");
    mover->getAttr("transform");
    ASSERT_TRUE(feeding->contextPosition);
    EXPECT_EQ(*feeding->contextPosition, (num2<double>{0, 0}));
    EXPECT_EQ(findTransformInputManager(nullptr, mover), nullptr);
}

TEST_F(BehaviourNodeTest, BehavioursListenToThePlacementOfTheLayersUsingThem) {
    ChangeJournal journal;
    graph.setCallbackDelegate(&journal);
    auto* behaviour = add<TestMover>("testMover");
    auto* unused = add<TestMover>("testMover");
    EXPECT_TRUE(unused->getNodeAttribute("out")->context().getNodeRequests().empty());
    auto* shape = rectangle(1, 1);
    appendConnected(behaviour, shape, "deformers");
    EXPECT_TRUE(behaviour->getNodeAttribute("out")->context().getNodeRequests().contains(shape));
    journal.changed.clear();
    shape->setAttr("position", Var(num3<double>{1, 0, 0}));
    EXPECT_TRUE(journal.reported("testMover#1.out"));
    shape->setAttr("size", Var(num2<double>{3, 3}));
    EXPECT_FALSE(journal.reported("testMover#1.out"));
    graph.setCallbackDelegate(nullptr);
}

} // namespace
