#include "core/graph/FalloffEvaluation.h"
#include "tests/core/graph/GraphTestSupport.h"

#include "core/graph/Context.h"
#include "core/graph/DependencyGraph.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using orrery::blendFalloff;
using orrery::evaluateFalloffs;
using orrery::evaluateFalloffsForPositions;

// A falloff whose strength at a position is its x, for the positions it finds in the context; "limit"
// (when not negative) cuts the list short.
class PositionFalloff : public NodeBase {
public:
    void setup() override {
        setNodeOutput("out", &PositionFalloff::calcOut);
        getNodeAttribute("out")->context().setPullOnly();
    }

private:
    void calcOut(Var& out, InputManager& manager) {
        std::vector<double> values;
        if (auto* many = static_cast<context::PositionVector*>(
                manager._getContext(context::contextId<context::PositionVector>(), 0))) {
            for (const num2<double>& position : many->value)
                values.push_back(position.x);
        } else if (auto* one = static_cast<context::ShapePosition*>(
                       manager._getContext(context::contextId<context::ShapePosition>(), 0))) {
            values.push_back(one->value.x);
        }
        const int limit = manager.value<int>(getActiveAttribute("limit"));
        if (limit >= 0 && values.size() > size_t(limit))
            values.resize(size_t(limit));
        out.set_value(values);
    }
};

class FalloffEvaluationTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        // "out" where the definitions file puts it: falloff code caches its id for the whole run.
        NodeDefinition* falloff = define("falloff",
                                         {{"channels", "bool"},
                                          {"hidden", "bool"},
                                          {"hierarchy", "bool"},
                                          {"locked", "bool"},
                                          {"niceName", "string"},
                                          {"out", "doubleVector"},
                                          {"limit", "int"}},
                                         [] { return std::make_unique<PositionFalloff>(); });
        falloff->getAttribute("limit")->setDefaultValue("-1");
        NodeDefinition* behaviour = define("behaviour", {{"falloffs", "list"}, {"out", "double"}});
        AttributeDefinition* entry = behaviour->getAttribute("falloffs")->addListChild("compound");
        entry->addChild(new AttributeDefinition("falloff", "nodeId"));
        entry->addChild(new AttributeDefinition("enabled", "bool"));
        entry->addChild(new AttributeDefinition("blendMode", "int"));
        owner = add("behaviour");
    }

    NodeBase* add(const std::string& type) {
        std::unique_ptr<NodeBase> node = create(type);
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        return added;
    }

    // An entry of the owner's list; connected to a new falloff unless limit is below -1.
    Attribute* addEntry(bool enabled, int mode, int limit = -1) {
        Attribute* list = owner->getNodeAttribute("falloffs");
        Attribute* entry = list->getChild(size_t(list->insertListIndex(-1)));
        entry->getChild(1)->setValue(Var(enabled));
        entry->getChild(2)->setValue(Var(mode));
        if (limit >= -1) {
            NodeBase* falloff = add("falloff");
            falloff->setAttr("limit", Var(limit));
            EXPECT_FALSE(
                graph.connectAttributes(falloff->getIdAttribute()->getPath(), entry->getChild(0)->getPath())
                    .empty());
        }
        entries.push_back(entry);
        return entry;
    }

    DependencyGraph graph;
    NodeBase* owner = nullptr;
    std::vector<Attribute*> entries;
};

TEST_F(FalloffEvaluationTest, AnEmptyListGivesFullStrength) {
    InputManager manager(owner->getNodeAttribute("out"), nullptr, true);
    EXPECT_EQ(evaluateFalloffs(manager, {}, {0.5, 0}), 1.0);
    EXPECT_EQ(evaluateFalloffsForPositions(manager, {}, {{0.5, 0}, {0.2, 0}}),
              (std::vector<double>{1.0, 1.0}));
    EXPECT_TRUE(evaluateFalloffsForPositions(manager, {}, {}).empty());
}

TEST_F(FalloffEvaluationTest, EntriesThatAreOffOrUnconnectedAreSkipped) {
    addEntry(false, 0);
    addEntry(true, 0, -2);
    InputManager manager(owner->getNodeAttribute("out"), nullptr, true);
    EXPECT_EQ(evaluateFalloffs(manager, entries, {0.5, 0}), 0.0);
    EXPECT_EQ(evaluateFalloffsForPositions(manager, entries, {{0.5, 0}, {0.2, 0}}),
              (std::vector<double>{1.0, 1.0}));
}

TEST_F(FalloffEvaluationTest, FalloffsSeeThePositionsAndBlendInOrder) {
    addEntry(true, 0);
    InputManager manager(owner->getNodeAttribute("out"), nullptr, true);
    EXPECT_DOUBLE_EQ(evaluateFalloffs(manager, entries, {0.3, 0}), 0.3);
    EXPECT_EQ(evaluateFalloffsForPositions(manager, entries, {{0.3, 0}, {0.6, 0}}),
              (std::vector<double>{0.3, 0.6}));
    // Each call pops the record it pushed.
    EXPECT_EQ(manager.contexts, nullptr);

    // A second entry multiplies by its value; the single evaluator takes the falloff's first value.
    addEntry(true, 4);
    EXPECT_DOUBLE_EQ(evaluateFalloffs(manager, entries, {0.5, 0}), 0.25);
    EXPECT_EQ(evaluateFalloffsForPositions(manager, entries, {{0.5, 0}, {1.0, 0}}),
              (std::vector<double>{0.25, 1.0}));
    // Adding 0.7 to 0.7 clamps at 1 after the entry.
    addEntry(true, 0);
    EXPECT_EQ(evaluateFalloffs(manager, entries, {0.7, 0}), 1.0);
}

TEST_F(FalloffEvaluationTest, ShortOrEmptyFalloffOutputs) {
    addEntry(true, 0, 2);
    InputManager manager(owner->getNodeAttribute("out"), nullptr, true);
    // The third position gets no value and keeps its start.
    EXPECT_EQ(evaluateFalloffsForPositions(manager, entries, {{0.1, 0}, {0.2, 0}, {0.3, 0}}),
              (std::vector<double>{0.1, 0.2, 0.0}));
    entries.clear();
    addEntry(true, 5, 0);
    EXPECT_EQ(orrery::pullFalloffValues(entries[0], manager), std::vector<double>{});
    EXPECT_EQ(evaluateFalloffs(manager, entries, {0.4, 0}), 0.0);
    EXPECT_EQ(orrery::pullFalloffValues(nullptr, manager), std::vector<double>{});
}

TEST(BlendFalloff, Modes) {
    struct Case {
        int mode;
        double value;
        double accumulated;
        double unclamped;
        double clamped;
    };
    const Case cases[] = {
        {0, 0.3, 0.0, 0.3, 0.3},   {0, 0.6, 0.7, 1.3, 1.0},  {1, 0.3, 0.8, 0.3, 0.3},
        {2, 0.3, 0.8, 0.8, 0.8},   {3, 0.4, 0.0, -0.4, 0.0}, {3, 0.2, 0.5, 0.3, 0.3},
        {4, 0.5, 0.6, 0.3, 0.3},   {5, 0.5, 0.6, 0.8, 0.8},  {7, 0.4, 0.5, 0.2, 0.2},
        {7, 0.5, 0.6, 0.8, 0.8},   {-1, 0.4, 0.5, 0.2, 0.2}, {-1, 0.9, 0.5, 0.95, 0.95},
        {4, -2.0, 0.5, -1.0, 0.0}, {5, 2.0, 0.5, 1.5, 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.mode << " " << c.value << " " << c.accumulated);
        EXPECT_NEAR(blendFalloff(c.mode, c.value, c.accumulated, false), c.unclamped, 1e-12);
        EXPECT_NEAR(blendFalloff(c.mode, c.value, c.accumulated, true), c.clamped, 1e-12);
    }
}

} // namespace
