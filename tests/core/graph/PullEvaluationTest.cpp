#include "core/graph/DependencyGraph.h"
#include "core/values/AnyVar.h"
#include "core/values/Num.h"
#include "core/values/VarHandler.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using orrery::test::AddOneNode;

// "out" = the Index context value (or -1), computed per caller when declared context dependent; "pair"
// is a computed double2.
class IndexedNode : public NodeBase {
public:
    void setup() override {
        setNodeOutput("out", &IndexedNode::calcOut);
        setNodeOutput("pair", &IndexedNode::calcPair);
        // Nothing triggers these outputs: they are computed once, on first use.
        markOutdated("out", false);
        markOutdated("pair", false);
    }
    void declareIndexDependency() {
        getNodeAttribute("out")->context().addContextRequests({context::contextId<context::Index>()});
    }
    int computations = 0;

private:
    void calcOut(Var& out, InputManager& manager) {
        ++computations;
        out.set_value(double(manager.contextValue<context::Index>(-1)));
    }
    void calcPair(Var& out, InputManager&) { out.set_value(num2<double>{7, 8}); }
};

// An output whose function writes one of the node's own inputs while it computes.
class SelfWritingNode : public NodeBase {
public:
    void setup() override { setNodeOutput("out", &SelfWritingNode::calcOut); }

private:
    void calcOut(Var& out, InputManager&) {
        getNodeAttribute("out")->markDirty(false);
        out.set_value(1.0);
    }
};

class PullEvaluationTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        defineAdder();
        NodeDefinition* indexed = define("indexed", {{"out", "double"}, {"pair", "double2"}},
                                         [] { return std::make_unique<IndexedNode>(); });
        indexed->setDefaultOutput("out");
        define("sink", {{"value", "double"}, {"count", "int"}, {"position", "double2"}, {"ref", "nodeId"}});
        define("selfWriting", {{"out", "double"}}, [] { return std::make_unique<SelfWritingNode>(); });
    }

    // Connects through the ports only, as the graph does after its checks.
    static void connect(Attribute* source, Attribute* target) {
        source->port().addOutput(target);
        target->markDirty(false);
    }

    std::vector<std::unique_ptr<NodeBase>> chain(int length) {
        std::vector<std::unique_ptr<NodeBase>> nodes;
        for (int i = 0; i < length; ++i) {
            nodes.push_back(create("adder"));
            if (i > 0)
                connect(nodes[i - 1]->getNodeAttribute("out"), nodes[i]->getNodeAttribute("in"));
        }
        return nodes;
    }
};

TEST_F(PullEvaluationTest, ChainsComputeOnceUntilSomethingChanges) {
    auto nodes = chain(4);
    nodes[0]->setAttr("in", Var(10.0));
    EXPECT_EQ(nodes[3]->getAttr("out").as<double>(), 14.0);
    EXPECT_EQ(nodes[3]->getAttr("out").as<double>(), 14.0);
    for (const auto& node : nodes)
        EXPECT_EQ(static_cast<AddOneNode&>(*node).computations, 1);
    nodes[2]->setAttr("in", Var(0.0));
    EXPECT_EQ(nodes[3]->getAttr("out").as<double>(), 14.0);
    nodes[0]->setAttr("in", Var(0.0));
    EXPECT_EQ(nodes[3]->getAttr("out").as<double>(), 4.0);
    EXPECT_EQ(static_cast<AddOneNode&>(*nodes[0]).computations, 2);
}

TEST_F(PullEvaluationTest, PullTargetsThatTakeNothing) {
    auto nodes = chain(1);
    nodes[0]->setAttr("in", Var(3.0));
    Var any(AnyVar{});
    Var invalid;
    const InputManager manager(nodes[0]->getNodeAttribute("in"), nullptr, true);
    manager.pullAttr(nodes[0]->getNodeAttribute("out"), any);
    manager.pullAttr(nodes[0]->getNodeAttribute("out"), invalid);
    EXPECT_EQ(any.type(), typeid(AnyVar));
    EXPECT_FALSE(invalid.isValid());
    EXPECT_EQ(static_cast<AddOneNode&>(*nodes[0]).computations, 0);
}

TEST_F(PullEvaluationTest, IdentityAttributesGiveTheNodeOrItsDefaultOutput) {
    const std::unique_ptr<NodeBase> indexed = create("indexed");
    const InputManager manager(indexed->getIdAttribute(), nullptr, true);
    EXPECT_EQ(manager.value<NodeId>(indexed->getIdAttribute()).node, indexed.get());
    EXPECT_EQ(manager.value<double>(indexed->getIdAttribute()), -1.0);
    const std::unique_ptr<NodeBase> sink = create("sink");
    EXPECT_EQ(manager.value<double>(sink->getIdAttribute()), 0.0);
}

TEST_F(PullEvaluationTest, LimitsClampOnlyValuesArrivingThroughAConnection) {
    NodeDefinition* limited =
        define("limited", {{"count", "int"}, {"amount", "double"}, {"position", "double2"}});
    limited->getAttribute("count")->setHardMin(0.7);
    limited->getAttribute("count")->setHardMax(10.9);
    limited->getAttribute("amount")->setHardMin(5);
    limited->getAttribute("amount")->setHardMax(1);
    limited->getAttribute("position")->getChild("y")->setHardMax(2);
    const std::unique_ptr<NodeBase> source = create("sink");
    const std::unique_ptr<NodeBase> target = create("limited");
    connect(source->getNodeAttribute("count"), target->getNodeAttribute("count"));
    connect(source->getNodeAttribute("value"), target->getNodeAttribute("amount"));
    connect(source->getNodeAttribute("position"), target->getNodeAttribute("position"));
    struct Case {
        int count;
        int clamped;
    };
    for (const Case& c : {Case{-4, 0}, Case{12, 10}, Case{5, 5}}) {
        source->setAttr("count", Var(c.count));
        EXPECT_EQ(target->getAttr("count").as<int>(), c.clamped) << c.count;
    }
    source->setAttr("value", Var(3.0));
    EXPECT_EQ(target->getAttr("amount").as<double>(), 1.0);
    source->setAttr("position", Var(num2<double>{9, 9}));
    EXPECT_EQ(target->getAttr("position").as<num2<double>>(), (num2<double>{9, 2}));
    target->getNodeAttribute("count");
    const std::unique_ptr<NodeBase> unconnected = create("limited");
    unconnected->setAttr("count", Var(50));
    EXPECT_EQ(unconnected->getAttr("count").as<int>(), 50);
}

TEST_F(PullEvaluationTest, ContextDependentOutputsAreComputedPerCaller) {
    const std::unique_ptr<NodeBase> owned = create("indexed");
    auto& indexed = static_cast<IndexedNode&>(*owned);
    const std::unique_ptr<NodeBase> sink = create("sink");
    Attribute* out = indexed.getNodeAttribute("out");
    Attribute* value = sink->getNodeAttribute("value");
    connect(out, value);
    indexed.declareIndexDependency();
    value->updateContextRequirements();

    EXPECT_EQ(out->getValue().as<double>(), -1.0);
    const int before = indexed.computations;
    const InputManager caller(sink->getNodeAttribute("count"), nullptr, true);
    {
        const context::Scope<context::Index> index(caller, 3);
        EXPECT_EQ(caller.value<double>(out), 3.0);
        EXPECT_EQ(caller.value<double>(value), 3.0);
    }
    EXPECT_EQ(indexed.computations, before + 2);
    EXPECT_EQ(caller.value<double>(out), -1.0);
    EXPECT_EQ(caller.value<double>(value), -1.0);
    EXPECT_EQ(indexed.computations, before + 2);
    EXPECT_EQ(out->internalValue().as<double>(), -1.0);
}

TEST_F(PullEvaluationTest, ComponentsOfComputedAndConnectedValues) {
    const std::unique_ptr<NodeBase> indexed = create("indexed");
    EXPECT_EQ(indexed->getAttr("pair.y").as<double>(), 8.0);
    const std::unique_ptr<NodeBase> source = create("sink");
    const std::unique_ptr<NodeBase> target = create("sink");
    source->setAttr("value", Var(4.0));
    target->setAttr("position", Var(num2<double>{1, 2}));
    connect(source->getNodeAttribute("value"), target->getNodeAttribute("position.x"));
    const InputManager manager(target->getNodeAttribute("value"), nullptr, true);
    EXPECT_EQ(manager.value<num2<double>>(target->getNodeAttribute("position")), (num2<double>{4, 2}));
    EXPECT_EQ(target->getAttr("position").as<num2<double>>(), (num2<double>{4, 2}));
}

TEST_F(PullEvaluationTest, CyclesInTheDataStillEndEvaluation) {
    auto nodes = chain(3);
    connect(nodes[2]->getNodeAttribute("out"), nodes[0]->getNodeAttribute("in"));
    const double result = nodes[1]->getAttr("out").as<double>();
    EXPECT_GE(result, 1.0);
    nodes[0]->setAttr("in", Var(1.0));
    EXPECT_GE(nodes[2]->getAttr("out").as<double>(), 1.0);
}

TEST_F(PullEvaluationTest, MissingOutputFunctionsAndSelfMarking) {
    const std::unique_ptr<NodeBase> sink = create("sink");
    Attribute* value = sink->getNodeAttribute("value");
    value->port().addNotifier(sink->getNodeAttribute("count"));
    value->markDirty(false);
    value->setValue(Var(2.0));
    value->updateValue();
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Attribute has no output function binding .value"));
    EXPECT_EQ(value->internalValue().as<double>(), 2.0);

    DependencyGraph graph;
    orrery::test::RecordingDelegate delegate;
    graph.setCallbackDelegate(&delegate);
    std::unique_ptr<NodeBase> owned = create("selfWriting");
    NodeBase* selfWriting = owned.get();
    graph.addNode(std::move(owned));
    selfWriting->getNodeAttribute("out")->markDirty(false);
    delegate.take();
    EXPECT_EQ(selfWriting->getAttr("out").as<double>(), 1.0);
    EXPECT_FALSE(selfWriting->getNodeAttribute("out")->isDirty());
    for (const std::string& call : delegate.take())
        EXPECT_NE(call, "changed selfWriting#1.out");
}

} // namespace

namespace {

TEST_F(PullEvaluationTest, ExpressionsOnIncomingValues) {
    define("values", {{"double", "double"}, {"int", "int"}, {"double2", "double2"}, {"int3", "int3"}});
    const std::unique_ptr<NodeBase> source = create("values");
    const std::unique_ptr<NodeBase> target = create("values");
    for (const char* id : {"double", "int", "double2", "int3"})
        connect(source->getNodeAttribute(id), target->getNodeAttribute(id));
    struct Case {
        std::string attribute;
        std::string expression;
        Var incoming;
        Var expected;
    };
    const Case cases[] = {
        {"double", "*2", Var(3.0), Var(6.0)},
        {"double", "value + 1", Var(3.0), Var(4.0)},
        {"double", "+10", Var(3.0), Var(13.0)},
        {"double", "2", Var(5.0), Var(5.0000002)},
        {"double", "*2", Var(1e-7), Var(2e-7)},
        {"double", " / 4", Var(1e-9), Var(2.5e-10)},
        {"int", "/2", Var(5), Var(2)},
        {"int", "*-1.5", Var(3), Var(-4)},
        {"int", "*1e20", Var(3), Var(INT_MIN)},
        {"double2.y", "+1", Var(num2<double>{1, 1}), Var(num2<double>{1, 2})},
        {"int3.y", "*3", Var(num3<int>{1, 2, 3}), Var(num3<int>{1, 6, 3})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.attribute + " " + c.expression);
        Attribute* attribute = target->getNodeAttribute(c.attribute);
        attribute->setExpression(c.expression);
        const std::string top = c.attribute.substr(0, c.attribute.find('.'));
        source->setAttr(top, c.incoming);
        const Var& pulled = target->getAttr(top);
        if (c.expected.type() == typeid(double))
            EXPECT_NEAR(pulled.as<double>(), c.expected.as<double>(),
                        std::abs(c.expected.as<double>()) * 1e-12);
        else
            EXPECT_TRUE(pulled.handler()->equals(pulled, c.expected));
        EXPECT_EQ(target->getNodeAttribute(top)->getExpressionError(), "");
        attribute->setExpression("");
    }
}

TEST_F(PullEvaluationTest, ExpressionErrorsAreKeptUntilTheNextEvaluation) {
    const std::unique_ptr<NodeBase> source = create("sink");
    const std::unique_ptr<NodeBase> target = create("sink");
    connect(source->getNodeAttribute("value"), target->getNodeAttribute("value"));
    source->setAttr("value", Var(4.0));
    Attribute* value = target->getNodeAttribute("value");
    value->setExpression("*(");
    EXPECT_EQ(value->getValue().as<double>(), 0.0);
    EXPECT_EQ(value->getExpressionError().rfind("L1:", 0), 0u) << value->getExpressionError();
    value->setExpression("*3");
    EXPECT_EQ(value->getValue().as<double>(), 12.0);
    EXPECT_EQ(value->getExpressionError(), "");
    value->setExpressionEnabled(false);
    EXPECT_EQ(value->getValue().as<double>(), 4.0);
    // A value set by hand is not an incoming value.
    const std::unique_ptr<NodeBase> unconnected = create("sink");
    unconnected->getNodeAttribute("value")->setExpression("*2");
    unconnected->setAttr("value", Var(4.0));
    EXPECT_EQ(unconnected->getAttr("value").as<double>(), 4.0);
}

} // namespace
