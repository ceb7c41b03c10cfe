#include "core/graph/HierarchyNode.h"
#include "core/graph/NodeBase.h"
#include "tests/support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class HierarchyNodeTest : public orrery::test::LogCaptureTest {
protected:
    NodeBase* node(const std::string& id) {
        nodes.push_back(std::make_unique<NodeBase>());
        nodes.back()->setId(id);
        return nodes.back().get();
    }

    static std::vector<std::string> ids(const HierarchyNode& record) {
        std::vector<std::string> result;
        for (const NodeBase* child : record.getChildNodes())
            result.push_back(child->getId());
        return result;
    }

    // Declared first: the nodes' records must be gone before the root's.
    HierarchyNode root{nullptr};
    std::vector<std::unique_ptr<NodeBase>> nodes;
};

TEST_F(HierarchyNodeTest, NewChildrenArriveAtTheTop) {
    NodeBase* a = node("a");
    NodeBase* b = node("b");
    NodeBase* c = node("c");
    EXPECT_TRUE(b->hierarchy()->setParentMeta(&root));
    EXPECT_TRUE(a->hierarchy()->setParentMeta(b->hierarchy()));
    EXPECT_TRUE(c->hierarchy()->setParentMeta(b->hierarchy()));
    EXPECT_EQ(ids(*b->hierarchy()), (std::vector<std::string>{"c", "a"}));
    EXPECT_FALSE(a->hierarchy()->setParentMeta(b->hierarchy()));
    EXPECT_EQ(ids(*b->hierarchy()), (std::vector<std::string>{"c", "a"}));
    EXPECT_EQ(a->hierarchy()->getParent(), b);
    EXPECT_EQ(a->hierarchy()->getParentId(), "b");
    EXPECT_EQ(b->hierarchy()->getParent(), nullptr);
    EXPECT_EQ(b->hierarchy()->getParentId(), "");
    EXPECT_TRUE(a->hierarchy()->hasParent(b));
    EXPECT_FALSE(a->hierarchy()->hasParent(a));
    EXPECT_FALSE(a->hierarchy()->hasParent(nullptr));
}

TEST_F(HierarchyNodeTest, RefusesToMakeANodeItsOwnAncestor) {
    NodeBase* a = node("a");
    NodeBase* b = node("b");
    a->hierarchy()->setParentMeta(&root);
    b->hierarchy()->setParentMeta(a->hierarchy());
    EXPECT_FALSE(a->hierarchy()->setParentMeta(b->hierarchy()));
    EXPECT_TRUE(log.contains(spdlog::level::debug, "Can't parent node under itself: a"));
    EXPECT_FALSE(a->hierarchy()->setParentMeta(a->hierarchy()));
    EXPECT_EQ(b->hierarchy()->getParent(), a);
    EXPECT_EQ(ids(root), (std::vector<std::string>{"a"}));
}

TEST_F(HierarchyNodeTest, ReorderAndSiblings) {
    NodeBase* a = node("a");
    NodeBase* b = node("b");
    NodeBase* c = node("c");
    for (NodeBase* n : {c, b, a})
        n->hierarchy()->setParentMeta(&root);
    EXPECT_EQ(ids(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(root.reorderChildUnder(a, c));
    EXPECT_EQ(ids(root), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_TRUE(root.reorderChildUnder(a, nullptr));
    EXPECT_EQ(ids(root), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(root.reorderChildUnder(b, b));
    EXPECT_EQ(ids(root), (std::vector<std::string>{"a", "b", "c"}));
    NodeBase* stranger = node("s");
    EXPECT_TRUE(root.reorderChildUnder(a, stranger));
    EXPECT_EQ(ids(root), (std::vector<std::string>{"a", "b", "c"}));

    stranger->hierarchy()->setParentMeta(a->hierarchy());
    EXPECT_FALSE(root.reorderChildUnder(stranger, nullptr));
    EXPECT_TRUE(
        log.contains(spdlog::level::debug, "NodeMeta::reorderChildUnder called with incorrect parameters"));

    EXPECT_EQ(a->hierarchy()->previous(), nullptr);
    EXPECT_EQ(b->hierarchy()->previous(), a);
    EXPECT_EQ(b->hierarchy()->next(), c);
    EXPECT_EQ(c->hierarchy()->next(), nullptr);
    EXPECT_EQ(c->hierarchy()->first(), a);
    EXPECT_EQ(c->hierarchy()->last(), c);
    const HierarchyNode detached(nullptr);
    EXPECT_EQ(detached.first(), nullptr);
    EXPECT_EQ(detached.last(), nullptr);
    EXPECT_EQ(detached.previous(), nullptr);
    EXPECT_EQ(detached.next(), nullptr);
}

TEST_F(HierarchyNodeTest, ClearLeavesTheChildrensLinks) {
    NodeBase* a = node("a");
    a->hierarchy()->setParentMeta(&root);
    root.clear();
    EXPECT_TRUE(root.empty());
    EXPECT_EQ(a->hierarchy()->first(), nullptr);
    a->hierarchy()->setParentMeta(nullptr);
}

TEST_F(HierarchyNodeTest, ADestroyedRecordLeavesNoLinkToItself) {
    NodeBase* child = node("child");
    auto parent = std::make_unique<NodeBase>();
    parent->hierarchy()->setParentMeta(&root);
    child->hierarchy()->setParentMeta(parent->hierarchy());
    parent.reset();
    EXPECT_TRUE(root.empty());
    EXPECT_EQ(child->hierarchy()->getParent(), nullptr);
    EXPECT_TRUE(child->hierarchy()->setParentMeta(&root));
    EXPECT_EQ(ids(root), (std::vector<std::string>{"child"}));
}

} // namespace
