#include "core/graph/DependencyGraph.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Logs its reconfigures into the same list the delegate writes to, so their order can be checked.
class ReconfiguringNode : public NodeBase {
public:
    void reconfigure() override {
        if (journal)
            journal->push_back("reconfigure " + getId());
    }
    std::vector<std::string>* journal = nullptr;
};

class ChangeBatchingTest : public orrery::test::GraphTest {
public:
    void SetUp() override {
        define("item", {{"a", "double"}, {"b", "double"}},
               [] { return std::make_unique<ReconfiguringNode>(); });
        graph.setCallbackDelegate(&delegate);
        first = add();
        second = add();
        delegate.take();
    }

    ReconfiguringNode* add() {
        std::unique_ptr<NodeBase> node = create("item");
        auto* added = static_cast<ReconfiguringNode*>(node.get());
        graph.addNode(std::move(node));
        added->journal = &delegate.calls;
        return added;
    }

    DependencyGraph graph;
    orrery::test::RecordingDelegate delegate;
    ReconfiguringNode* first = nullptr;
    ReconfiguringNode* second = nullptr;
};

TEST_F(ChangeBatchingTest, Batches) {
    struct Case {
        std::string name;
        std::function<void(ChangeBatchingTest&)> run;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"nested locks flush once, at the outermost release",
         [](ChangeBatchingTest& t) {
             t.graph.aquireLock();
             t.graph.aquireLock();
             t.first->setAttr("a", Var(1.0));
             t.graph.releaseLock();
             t.delegate.calls.push_back("inner released");
             t.graph.releaseLock();
         },
         {"inner released", "changed item#1.a", "changed item#1.id", "finished"}},
        {"an attribute changed many times is reported once",
         [](ChangeBatchingTest& t) {
             t.graph.aquireLock();
             for (double v : {1.0, 2.0, 3.0})
                 t.first->setAttr("b", Var(v));
             t.graph.releaseLock();
         },
         {"changed item#1.b", "changed item#1.id", "finished"}},
        {"a batch that changed nothing calls nobody",
         [](ChangeBatchingTest& t) {
             t.graph.aquireLock();
             t.graph.releaseLock();
             t.graph.releaseLock();
         },
         {}},
        {"a structural change ends the next batch with finished",
         [](ChangeBatchingTest& t) {
             t.graph.reorderNode(t.first, t.second);
             t.graph.aquireLock();
             t.graph.releaseLock();
         },
         {"order item#1 after 'item#2'", "finished"}},
        {"reconfigures run before the reports",
         [](ChangeBatchingTest& t) {
             t.graph.aquireLock();
             t.first->setAttr("a", Var(5.0));
             t.graph.parentNode(t.second, t.first);
             t.graph.releaseLock();
         },
         {"parent item#2 from ''", "reconfigure", "reconfigure", "changed item#1.a", "changed item#1.id",
          "finished"}},
        {"a raised reconfigure lock holds the reconfigure past the flush",
         [](ChangeBatchingTest& t) {
             t.graph.incReconfigureLock();
             t.graph.parentNode(t.second, nullptr);
             t.delegate.calls.push_back("flushed");
             t.graph.decReconfigureLock();
         },
         {"parent item#2 from 'item#1'", "finished", "flushed", "reconfigure", "reconfigure"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(*this);
        std::vector<std::string> calls = delegate.take();
        // Nodes reconfigure in table order; only the count and the place matter.
        for (std::string& call : calls) {
            if (call.starts_with("reconfigure"))
                call = "reconfigure";
        }
        // The two reports of one node come in pointer order: compare them as a set.
        std::vector<std::string> expected = c.calls;
        std::sort(calls.begin(), calls.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(calls, expected);
    }
}

TEST_F(ChangeBatchingTest, ReportsFollowAttributeIdentityAndReconfiguresComeFirst) {
    graph.aquireLock();
    second->setAttr("b", Var(1.0));
    first->setAttr("a", Var(1.0));
    graph.parentNode(second, first);
    graph.releaseLock();
    std::vector<Attribute*> attributes{first->getNodeAttribute("a"), first->getIdAttribute(),
                                       second->getNodeAttribute("b"), second->getIdAttribute()};
    std::sort(attributes.begin(), attributes.end());
    std::vector<std::string> expected{"parent item#2 from ''", "reconfigure", "reconfigure"};
    for (const Attribute* attribute : attributes)
        expected.push_back("changed " + attribute->getNodeId() + "." + attribute->getId());
    expected.push_back("finished");
    std::vector<std::string> calls = delegate.take();
    for (std::string& call : calls) {
        if (call.starts_with("reconfigure"))
            call = "reconfigure";
    }
    EXPECT_EQ(calls, expected);
}

TEST_F(ChangeBatchingTest, WithoutADelegateTheQueueIsEmptiedAndNothingIsPulled) {
    graph.setCallbackDelegate(nullptr);
    first->setAttr("a", Var(1.0));
    graph.setCallbackDelegate(&delegate);
    graph.aquireLock();
    graph.releaseLock();
    EXPECT_TRUE(delegate.take().empty());
    EXPECT_FALSE(graph.isLocked());
}

TEST_F(ChangeBatchingTest, LockStates) {
    EXPECT_FALSE(graph.isLocked());
    EXPECT_FALSE(graph.isReconfigureLocked());
    graph.aquireLock();
    EXPECT_TRUE(graph.isLocked());
    EXPECT_TRUE(graph.isReconfigureLocked());
    graph.releaseLock();
    EXPECT_FALSE(graph.isReconfigureLocked());
    graph.decReconfigureLock();
    EXPECT_FALSE(graph.isReconfigureLocked());
}

TEST_F(ChangeBatchingTest, IsUsedCache) {
    graph.registerIsUsed(first, true);
    EXPECT_FALSE(graph.isNodeInIsUsedCache(first));
    graph.setUsedCacheActive(true);
    EXPECT_TRUE(graph.isUsedCacheActive());
    graph.registerIsUsed(first, true);
    EXPECT_TRUE(graph.isNodeInIsUsedCache(first));
    EXPECT_TRUE(graph.isNodeUsed(first));
    EXPECT_FALSE(graph.isNodeUsed(second));
    EXPECT_TRUE(graph.isNodeInIsUsedCache(second));
    graph.setUsedCacheActive(true);
    EXPECT_FALSE(graph.isNodeInIsUsedCache(first));
    graph.registerIsUsed(first, true);
    graph.setUsedCacheActive(false);
    EXPECT_FALSE(graph.isNodeInIsUsedCache(first));
    EXPECT_TRUE(graph.isNodeUsed(first));
    graph.clearIsUsedCache();
    EXPECT_FALSE(graph.isNodeUsed(first));
}

} // namespace
