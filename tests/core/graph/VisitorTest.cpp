#include "core/graph/DependencyGraph.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// Lets a test fill the graph's set of blocked computation nodes as the composition reference does.
class BlockingNode : public NodeBase {
public:
    void block(const std::set<NodeBase*>& nodes) { informGraphOfBlockedComputationNodes(nodes); }
};

class VisitorTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        define("item", {{"value", "double"}, {"position", "double2"}, {"out", "double"}},
               [] { return std::make_unique<BlockingNode>(); })
            ->getAttribute("out")
            ->addTriggers({"value"});
        define("compNode", {{"time", "double"}});
        define("schedulingGroup", {{"childOffset", "double"}, {"overlap", "double"}});
        define("timeMarker", {{"frame", "double"}});
    }

    NodeBase* add(const std::string& type) {
        std::unique_ptr<NodeBase> node = create(type);
        NodeBase* added = node.get();
        graph.addNode(std::move(node));
        return added;
    }

    static std::vector<std::string> ids(const std::vector<Attribute*>& attributes) {
        std::vector<std::string> result;
        for (const Attribute* attribute : attributes)
            result.push_back(attribute->getNodeId() + "." + attribute->getId());
        return result;
    }

    static bool reaches(const std::vector<Attribute*>& attributes, const Attribute* wanted) {
        return std::find(attributes.begin(), attributes.end(), wanted) != attributes.end();
    }

    DependencyGraph graph;
};

TEST_F(VisitorTest, FamilyWalks) {
    NodeBase* node = add("item");
    Attribute* position = node->getNodeAttribute("position");
    std::vector<Attribute*> seen;
    position->visitor().visitSiblingsAndSelf([&](Attribute* a) { seen.push_back(a); });
    EXPECT_EQ(ids(seen),
              (std::vector<std::string>{"item#1.position", "item#1.position.x", "item#1.position.y"}));
    seen.clear();
    node->getNodeAttribute("position.y")->visitor().visitSiblings([&](Attribute* a) { seen.push_back(a); });
    EXPECT_EQ(ids(seen), (std::vector<std::string>{"item#1.position"}));
}

TEST_F(VisitorTest, CyclesAreSeenFromTheDependentSide) {
    NodeBase* a = add("item");
    NodeBase* b = add("item");
    Attribute* source = a->getNodeAttribute("out");
    Attribute* target = b->getNodeAttribute("value");
    EXPECT_TRUE(source->visitor().checkCycle(source));
    graph.connectAttributes(source->getPath(), target->getPath());
    EXPECT_FALSE(source->visitor().checkCycle(target));
    EXPECT_TRUE(target->visitor().checkCycle(source));
    EXPECT_TRUE(b->getNodeAttribute("out")->visitor().checkCycle(a->getNodeAttribute("value")));
}

TEST_F(VisitorTest, AConnectedComponentAffectsItsParent) {
    NodeBase* a = add("item");
    NodeBase* b = add("item");
    graph.connectAttributes(a->getNodeAttribute("value")->getPath(),
                            b->getNodeAttribute("position.x")->getPath());
    std::vector<Attribute*> affecters;
    b->getNodeAttribute("position")->visitor().visitAllAffecters([&](Attribute* x) {
        affecters.push_back(x);
    });
    EXPECT_TRUE(reaches(affecters, a->getNodeAttribute("value")));
    EXPECT_EQ(affecters.front(), b->getNodeAttribute("position"));
}

TEST_F(VisitorTest, ActiveAliasesAreCutFromTheirTargets) {
    NodeBase* origin = add("item");
    NodeBase* alias = add("item");
    alias->setAliasOrigin(origin);
    Attribute* target = origin->getNodeAttribute("value");
    Attribute* mirror = alias->getNodeAttribute("value");
    std::vector<Attribute*> affected;
    target->visitor().visitAffected([&](Attribute* x) { affected.push_back(x); });
    EXPECT_TRUE(reaches(affected, mirror));
    mirror->setAliasActive(true);
    affected.clear();
    target->visitor().visitAffected([&](Attribute* x) { affected.push_back(x); });
    EXPECT_FALSE(reaches(affected, mirror));
    std::vector<Attribute*> affecters;
    mirror->visitor().visitAffecters([&](Attribute* x) { affecters.push_back(x); });
    EXPECT_FALSE(reaches(affecters, target));
}

TEST_F(VisitorTest, ListenersIncludeNotifiedOutputsAndInactiveAliasersListeners) {
    NodeBase* origin = add("item");
    NodeBase* alias = add("item");
    NodeBase* other = add("item");
    alias->setAliasOrigin(origin);
    graph.connectAttributes(origin->getNodeAttribute("value")->getPath(),
                            other->getNodeAttribute("value")->getPath());
    std::vector<Attribute*> listeners;
    origin->getNodeAttribute("value")->visitor().visitListeners(
        [&](Attribute* x) { listeners.push_back(x); });
    EXPECT_TRUE(reaches(listeners, origin->getNodeAttribute("out")));
    EXPECT_TRUE(reaches(listeners, alias->getNodeAttribute("out")));
    EXPECT_TRUE(reaches(listeners, other->getNodeAttribute("value")));
}

TEST_F(VisitorTest, TimeDependencyAndTimeline) {
    NodeBase* comp = add("compNode");
    NodeBase* a = add("item");
    NodeBase* group = add("schedulingGroup");
    NodeBase* marker = add("timeMarker");
    graph.connectAttributes(comp->getNodeAttribute("time")->getPath(),
                            a->getNodeAttribute("value")->getPath());
    EXPECT_TRUE(a->getNodeAttribute("out")->visitor().checkTimeDependency());
    EXPECT_FALSE(comp->getNodeAttribute("time")->visitor().checkAffectsTimeline());
    EXPECT_TRUE(group->getNodeAttribute("overlap")->visitor().checkAffectsTimeline());
    EXPECT_TRUE(marker->getNodeAttribute("frame")->visitor().checkAffectsTimeline());
    EXPECT_EQ(graph.connectAttributes(a->getNodeAttribute("out")->getPath(),
                                      group->getNodeAttribute("childOffset")->getPath()),
              AttributePath());
    EXPECT_FALSE(group->getNodeAttribute("childOffset")->inputAttr());
}

TEST_F(VisitorTest, BlockedNodesDropOutOfAffectedAndDirtyPropagation) {
    orrery::test::RecordingDelegate delegate;
    graph.setCallbackDelegate(&delegate);
    NodeBase* a = add("item");
    auto* blocker = static_cast<BlockingNode*>(add("item"));
    blocker->block({a});
    std::vector<Attribute*> affected;
    a->getNodeAttribute("value")->visitor().visitAffected([&](Attribute* x) { affected.push_back(x); });
    EXPECT_FALSE(reaches(affected, a->getNodeAttribute("out")));
    delegate.take();
    a->setAttr("value", Var(2.0));
    const auto calls = delegate.take();
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "changed item#1.out"), 0);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "changed item#1.value"), 1);
}

TEST_F(VisitorTest, CachedCycleAnswersFollowLinkChanges) {
    NodeBase* a = add("item");
    NodeBase* b = add("item");
    Attribute* aOut = a->getNodeAttribute("out");
    Attribute* bValue = b->getNodeAttribute("value");
    Attribute* bOut = b->getNodeAttribute("out");
    Attribute* aValue = a->getNodeAttribute("value");
    EXPECT_FALSE(bOut->visitor().checkCycle(aValue));
    graph.connectAttributes(aOut->getPath(), bValue->getPath());
    EXPECT_TRUE(bOut->visitor().checkCycle(aValue));
    bOut->cleanCycleChecker();
    EXPECT_TRUE(bOut->visitor().checkCycle(aValue));
}

} // namespace
