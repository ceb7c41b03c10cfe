#include "core/graph/DependencyGraph.h"
#include "core/graph/HierarchyNode.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Counts its shut-down calls; some nodes ask to be shut down before a reset destroys them.
class ShutdownNode : public NodeBase {
public:
    explicit ShutdownNode(bool needsShutdown) : needsShutdown_(needsShutdown) {}
    bool requiresShutdown() override { return needsShutdown_; }
    void shutdown() override { ++shutdowns; }
    static inline int shutdowns = 0;

private:
    bool needsShutdown_;
};

// A key whose frame follows the summed hierarchy offset of its node.
class TimedNode : public NodeBase {
public:
    void setup() override {
        setNodeOutput("frame", &TimedNode::calcFrame);
        addHierarchyOffsetDependency("frame");
    }

private:
    void calcFrame(Var& out, InputManager&) { out.set_value(hierarchyOffset()); }
};

class DependencyGraphTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        defineAdder();
        NodeDefinition* item = define("item", {{"value", "double"},
                                               {"points", "list"},
                                               {"pair", "compound"},
                                               {"uuid", "string"},
                                               {"locked", "double"},
                                               {"ref", "nodeId"}});
        item->getAttribute("points")->addListChild("double");
        item->addAttribute("fixedPoints", "list")->addListChild("double")->setInConnectable(false);
        item->getAttribute("pair")->addChild(new AttributeDefinition("first", "double"));
        item->getAttribute("locked")->setInConnectable(false);
        define("keeper", {{"value", "double"}}, [] { return std::make_unique<ShutdownNode>(true); });
        define("plain", {{"value", "double"}}, [] { return std::make_unique<ShutdownNode>(false); });
        define("timed", {{"frame", "double"}}, [] { return std::make_unique<TimedNode>(); });
        graph.setCallbackDelegate(&delegate);
    }

    NodeBase* add(const std::string& type, const std::string& id = {}) {
        std::unique_ptr<NodeBase> node = create(type);
        node->setId(id);
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        return added;
    }

    AttributePath connect(const std::string& source, const std::string& target) {
        return graph.connectAttributes(AttributePath(source), AttributePath(target));
    }

    DependencyGraph graph;
    orrery::test::RecordingDelegate delegate;
};

TEST_F(DependencyGraphTest, IdNumbering) {
    struct Step {
        std::string type;
        std::string requested;
        std::string given;
    };
    const Step steps[] = {
        {"item", "", "item#1"},
        {"item", "", "item#2"},
        {"item", "item#7", "item#7"},
        {"item", "", "item#8"},
        {"item", "item#3", "item#3"},
        {"item", "", "item#9"},
        {"item", "item#7", "item#10"},
        {"adder", "adder#x2", "adder#x2"},
        {"adder", "", "adder#1"},
        {"adder", "12", "12"},
        {"adder", "", "adder#13"},
        {"adder", "item#20", "item#20"},
        {"adder", "", "adder#21"},
        {"item", "", "item#11"},
        {"plain", "plain# 4", "plain# 4"},
        {"plain", "", "plain#5"},
        {"plain", "plain#-9", "plain#-9"},
        {"plain", "", "plain#6"},
        {"keeper", "keeper#99999999999", "keeper#99999999999"},
        {"keeper", "keeper#2147483647", "keeper#2147483647"},
        {"keeper", "", "keeper#1"},
        {"timed", "adder#1", "timed#1"},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.type + " '" + step.requested + "'");
        EXPECT_EQ(add(step.type, step.requested)->getId(), step.given);
        EXPECT_EQ(graph.getNode(step.given)->getId(), step.given);
    }
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "Node id already exists: 'item#7', id will be changed to avoid collision."));
    EXPECT_EQ(graph.getNodeTypeCount("item"), 11);
    EXPECT_EQ(graph.getNodeTypeCount("none"), 0);
    EXPECT_EQ(DependencyGraph::createNodeId("renderQueue", 1), "renderQueue#1");
}

TEST_F(DependencyGraphTest, NumbersAreNotReusedAndAddingAnnouncesAndMarks) {
    add("item");
    add("item");
    NodeBase* third = add("item");
    graph.takeNode(third->getId());
    EXPECT_EQ(add("item")->getId(), "item#4");
    delegate.take();
    NodeBase* node = add("adder");
    const auto calls = delegate.take();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "added adder#1");
    EXPECT_EQ(calls.back(), "finished");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "changed adder#1.in"), calls.end());
    EXPECT_TRUE(node->mounted());
    EXPECT_EQ(node->hierarchy()->getParent(), nullptr);
    graph.addNode(nullptr);
    EXPECT_TRUE(delegate.take().empty());
    EXPECT_EQ(graph.nodeCount(), 4);
    EXPECT_EQ(graph.getAllNodes().size(), 4u);
}

TEST_F(DependencyGraphTest, EmptyUuidsAreFilled) {
    NodeBase* fresh = add("item");
    const std::string uuid = fresh->getAttr("uuid").as<std::string>();
    EXPECT_EQ(uuid.size(), 36u);
    std::unique_ptr<NodeBase> kept = create("item");
    kept->setAttr("uuid", Var(std::string("mine")));
    NodeBase* keptNode = kept.get();
    graph.addNode(std::move(kept));
    EXPECT_EQ(keptNode->getAttr("uuid").as<std::string>(), "mine");
}

TEST_F(DependencyGraphTest, TakingANodeDisconnectsAndAnnounces) {
    NodeBase* a = add("adder");
    NodeBase* b = add("adder");
    EXPECT_FALSE(connect("adder#1.out", "adder#2.in").empty());
    delegate.take();
    std::unique_ptr<NodeBase> taken = graph.takeNode("adder#1");
    ASSERT_EQ(taken.get(), a);
    EXPECT_FALSE(a->mounted());
    EXPECT_EQ(b->getNodeAttribute("in")->inputAttr(), nullptr);
    const auto calls = delegate.take();
    EXPECT_EQ(calls.front(), "removing adder#1");
    EXPECT_NE(std::find(calls.begin(), calls.end(), "disconnected adder#1.out adder#2.in"), calls.end());
    EXPECT_NE(std::find(calls.begin(), calls.end(), "removed adder#1"), calls.end());
    for (const std::string& call : calls)
        EXPECT_EQ(call.find("changed adder#1."), std::string::npos) << call;
    EXPECT_EQ(graph.takeNode("adder#1"), nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Error: Can't take node 'adder#1'. It doesn't exist."));
}

TEST_F(DependencyGraphTest, ChildrenOfATakenNodeDoNotKeepPointingAtIt) {
    NodeBase* parent = add("item");
    NodeBase* child = add("item");
    graph.parentNode(child, parent);
    graph.takeNode(parent->getId()).reset();
    EXPECT_EQ(child->hierarchy()->getParent(), nullptr);
    graph.parentNode(child, nullptr);
    EXPECT_EQ(child->hierarchy()->getParent(), nullptr);
    std::vector<NodeBase*> nodes{child};
    graph.sortNodes(nodes, false);
    EXPECT_EQ(nodes, std::vector<NodeBase*>{child});
}

TEST_F(DependencyGraphTest, Connections) {
    add("item");
    add("item");
    add("adder");
    struct Case {
        std::string source;
        std::string target;
        std::string result;
        std::string message;
    };
    const Case cases[] = {
        {"missing#1.value", "item#1.value", "", "Error: Node 'missing#1' doesn't exist."},
        {"item#1.value", "missing#2.value", "", "Error: Node 'missing#2' doesn't exist."},
        {"item#1.value", "adder#1.out", "", "Can't connect 'item#1.value' to 'adder#1.out'."},
        {"item#1.nothing", "item#2.value", "", "Can't connect 'item#1.nothing' to 'item#2.value'."},
        {"item#1.value", "item#2.locked", "",
         "Can't connect 'item#1.value' to 'item#2.locked'. Connection not allowed."},
        {"item#1.value", "item#2.value", "item#2.value", ""},
        {"adder#1.out", "item#2.value", "", ""},
        {"item#1.value", "item#2.points", "item#2.points.0", ""},
        {"item#1.value", "item#2.points", "item#2.points.1", ""},
        {"item#1.value", "item#2.points.5", "item#2.points.5", ""},
        {"item#1.value", "item#2.pair", "item#2.pair.first", ""},
        {"item#1.id", "item#2.ref", "item#2.ref", ""},
        {"item#2.value", "item#1.value", "",
         "Can't connect 'item#2.value' to 'item#1.value'. Connection not allowed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source + " -> " + c.target);
        log.clear();
        EXPECT_EQ(connect(c.source, c.target).toString(), c.result.empty() ? "." : c.result);
        if (!c.message.empty()) {
            EXPECT_TRUE(log.contains(spdlog::level::debug, c.message));
        } else if (c.result.empty()) {
            EXPECT_TRUE(log.texts().empty());
        }
    }
    EXPECT_EQ(graph.getNode("item#2")->getNodeAttribute("points")->getChildren().size(), 6u);
    EXPECT_TRUE(
        graph.isConnectionAllowed(AttributePath("adder#1.out"), AttributePath("item#1.points"), true));
    EXPECT_FALSE(
        graph.isConnectionAllowed(AttributePath("adder#1.out"), AttributePath("item#1.points"), false));
    EXPECT_FALSE(
        graph.isConnectionAllowed(AttributePath("adder#1.out"), AttributePath("gone#1.value"), false));
}

TEST_F(DependencyGraphTest, RefusedListConnectionsKeepTheAppendedElement) {
    add("item");
    NodeBase* target = add("item");
    EXPECT_TRUE(connect("item#1.value", "item#2.fixedPoints").empty());
    EXPECT_TRUE(
        log.contains(spdlog::level::debug,
                     "Can't connect 'item#1.value' to 'item#2.fixedPoints.0'. Connection not allowed."));
    EXPECT_EQ(target->getNodeAttribute("fixedPoints")->getChildren().size(), 1u);
}

TEST_F(DependencyGraphTest, CycleClosingConnectionsAreRefusedAfterAnySequenceOfLinkChanges) {
    for (int i = 0; i < 3; ++i)
        add("adder");
    Attribute* out1 = graph.getNode("adder#1")->getNodeAttribute("out");
    Attribute* in2 = graph.getNode("adder#2")->getNodeAttribute("in");
    // Each step connects or disconnects; a connection that would close a cycle must be refused.
    struct Step {
        bool disconnect;
        std::string source;
        std::string target;
        bool connected;
    };
    const Step steps[] = {
        {false, "adder#1.out", "adder#2.in", true},  {false, "adder#2.out", "adder#1.in", false},
        {true, "adder#1.out", "adder#2.in", false},  {false, "adder#2.out", "adder#3.in", true},
        {false, "adder#3.out", "adder#1.in", true},  {false, "adder#1.out", "adder#2.in", false},
        {true, "adder#3.out", "adder#1.in", false},  {false, "adder#1.out", "adder#2.in", true},
        {false, "adder#3.out", "adder#1.in", false}, {false, "adder#3.out", "adder#3.in", false},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE((step.disconnect ? "disconnect " : "connect ") + step.source + " -> " + step.target);
        if (step.disconnect) {
            NodeBase* target = graph.getNode(AttributePath(step.target).nodeId);
            graph.disconnectAttribute(target->getNodeAttribute(AttributePath(step.target).attrId));
            continue;
        }
        EXPECT_EQ(!connect(step.source, step.target).empty(), step.connected);
    }
    EXPECT_EQ(in2->inputAttr(), out1);
}

TEST_F(DependencyGraphTest, DisconnectingKeepsTheLastPulledValue) {
    add("adder");
    add("item");
    graph.getNode("adder#1")->setAttr("in", Var(4.0));
    connect("adder#1.out", "item#1.value");
    Attribute* value = graph.getNode("item#1")->getNodeAttribute("value");
    delegate.take();
    EXPECT_TRUE(graph.disconnectAttributes(graph.getNode("adder#1")->getNodeAttribute("out"), value));
    EXPECT_EQ(value->getValue().as<double>(), 5.0);
    EXPECT_EQ(value->inputAttr(), nullptr);
    const auto calls = delegate.take();
    EXPECT_NE(std::find(calls.begin(), calls.end(), "disconnected adder#1.out item#1.value"), calls.end());
    EXPECT_FALSE(graph.disconnectAttributes(nullptr, value));
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "DependencyGraph::disconnectAttributes was called with incorrect parameters"));
    graph.disconnectAttribute(nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "DependencyGraph::disconnectAttribute called with incorrect parameter"));
    graph.disconnectNode(nullptr);
    EXPECT_TRUE(log.contains(spdlog::level::debug,
                             "DependencyGraph::disconnectNode called with incorrect parameter"));
}

TEST_F(DependencyGraphTest, ParentingReorderingAndSorting) {
    NodeBase* a = add("item");
    NodeBase* b = add("item");
    NodeBase* c = add("item");
    NodeBase* d = add("item");
    delegate.take();
    graph.parentNode(c, b);
    graph.parentNode(d, c);
    EXPECT_EQ(delegate.take(), (std::vector<std::string>{"parent item#3 from ''", "finished",
                                                         "parent item#4 from ''", "finished"}));
    graph.parentNode(b, d);
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Can't parent node under itself: item#2"));
    EXPECT_TRUE(delegate.take().empty());

    graph.reorderNode(a, b);
    EXPECT_EQ(delegate.take(), (std::vector<std::string>{"order item#1 after 'item#2'"}));
    graph.aquireLock();
    graph.releaseLock();
    EXPECT_EQ(delegate.take(), (std::vector<std::string>{"finished"}));

    std::unique_ptr<NodeBase> outsider = create("item");
    std::vector<NodeBase*> nodes{d, nullptr, a, b, d, outsider.get()};
    graph.sortNodes(nodes, false);
    EXPECT_EQ(nodes, (std::vector<NodeBase*>{b, d, a}));
    nodes = {d, c, a, b};
    graph.sortNodes(nodes, true);
    EXPECT_EQ(nodes, (std::vector<NodeBase*>{b, a}));
}

TEST_F(DependencyGraphTest, MovingANodeRetimesItsBranch) {
    NodeBase* early = add("item");
    NodeBase* late = add("item");
    NodeBase* key = add("timed");
    late->setHierarchyOffset(100.0);
    graph.parentNode(key, early);
    EXPECT_EQ(key->getAttr("frame").as<double>(), 0.0);
    graph.parentNode(key, late);
    EXPECT_EQ(key->hierarchyOffset(), 100.0);
    EXPECT_EQ(key->getAttr("frame").as<double>(), 100.0);
    graph.parentNode(key, nullptr);
    EXPECT_EQ(key->getAttr("frame").as<double>(), 0.0);
}

TEST_F(DependencyGraphTest, ResetShutsDownOnlyWhatAsksAndForgetsPendingChanges) {
    ShutdownNode::shutdowns = 0;
    add("plain");
    add("keeper");
    graph.setUsedCacheActive(true);
    graph.registerIsUsed(graph.getNode("plain#1"), true);
    graph.aquireLock();
    graph.getNode("plain#1")->setAttr("value", Var(1.0));
    graph.getNode("keeper#1")->setAttr("value", Var(1.0));
    graph.reset();
    EXPECT_EQ(ShutdownNode::shutdowns, 1);
    EXPECT_EQ(graph.nodeCount(), 0);
    EXPECT_EQ(graph.getNodeTypeCount("plain"), 0);
    delegate.take();
    graph.releaseLock();
    EXPECT_TRUE(delegate.take().empty());
    EXPECT_EQ(add("plain")->getId(), "plain#1");
    EXPECT_FALSE(graph.isNodeInIsUsedCache(graph.getNode("plain#1")));
}

// Takes and destroys a node while it is told about a change of it.
class DeletingDelegate : public orrery::test::RecordingDelegate {
public:
    void attrChanged(const std::string& nodeId, const std::string& attrId) override {
        RecordingDelegate::attrChanged(nodeId, attrId);
        if (graph && graph->getNode(nodeId))
            graph->takeNode(nodeId).reset();
    }
    DependencyGraph* graph = nullptr;
};

TEST_F(DependencyGraphTest, TheDelegateMayDeleteNodesWhileItIsTold) {
    DeletingDelegate deleting;
    deleting.graph = &graph;
    NodeBase* node = add("adder");
    graph.setCallbackDelegate(&deleting);
    node->getNodeAttribute("out")->setAutoPull();
    graph.aquireLock();
    node->setAttr("in", Var(1.0));
    graph.releaseLock();
    EXPECT_EQ(graph.nodeCount(), 0);
    EXPECT_EQ(deleting.calls.back(), "finished");
}

TEST_F(DependencyGraphTest, ShutdownReachesEveryNode) {
    ShutdownNode::shutdowns = 0;
    add("plain");
    add("keeper");
    graph.shutdown();
    EXPECT_EQ(ShutdownNode::shutdowns, 2);
}

} // namespace

namespace {

TEST_F(DependencyGraphTest, LongChainsAreWalkedWithoutDeepRecursion) {
    // Ten thousand links would overflow the call stack of a recursive walk, most of all under the
    // sanitizers; nothing here pulls, which is recursive by nature.
    constexpr int length = 10000;
    graph.setCallbackDelegate(nullptr);
    graph.incReconfigureLock();
    graph.aquireLock();
    std::vector<NodeBase*> chain;
    for (int i = 0; i < length; ++i) {
        chain.push_back(add("adder"));
        if (i > 0)
            chain[i - 1]->getNodeAttribute("out")->port().addOutput(chain[i]->getNodeAttribute("in"));
    }
    graph.releaseLock();
    graph.decReconfigureLock();
    Attribute* head = chain.front()->getNodeAttribute("in");
    Attribute* tail = chain.back()->getNodeAttribute("out");
    graph.setCallbackDelegate(&delegate);
    delegate.take();
    head->setValue(Var(1.0));
    // Each node reports its input, its output and its id attribute, then propagation finishes once.
    EXPECT_EQ(delegate.take().size(), size_t(3 * length + 1));
    EXPECT_TRUE(tail->isDirty());
    EXPECT_TRUE(tail->visitor().checkCycle(head));
    EXPECT_TRUE(graph.connectAttributes(tail->getPath(), head->getPath()).empty());
    chain.back()->getNodeAttribute("out")->context().addContextRequests({1});
    head->updateContextRequirements();
    tail->updateContextRequirements();
    EXPECT_TRUE(tail->context().getGatheredContextRequests().contains(1));
}

} // namespace
