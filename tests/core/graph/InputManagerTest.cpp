#include "core/graph/PersistentData.h"
#include "tests/core/graph/GraphTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A node that hides the Index context from everything it pulls.
class FilteringNode : public NodeBase {
public:
    void setup() override { setContextFilters({context::contextId<context::Index>()}); }
};

class InputManagerTest : public orrery::test::GraphTest {
protected:
    void SetUp() override {
        NodeDefinition* item =
            define("item", {{"value", "double"}, {"ref", "nodeId"}, {"position", "double2"}});
        item->setDefaultOutput("value");
        define("filter", {{"value", "double"}}, [] { return std::make_unique<FilteringNode>(); });
        a = create("item");
        b = create("item");
        c = create("item");
    }

    Attribute* value(const std::unique_ptr<NodeBase>& node) { return node->getNodeAttribute("value"); }
    static int indexId() { return context::contextId<context::Index>(); }

    std::unique_ptr<NodeBase> a;
    std::unique_ptr<NodeBase> b;
    std::unique_ptr<NodeBase> c;
};

TEST_F(InputManagerTest, ContextIdsAreDenseAndFixed) {
    struct FirstKey : context::ContextType<FirstKey> {};
    struct SecondKey : context::ContextType<SecondKey> {};
    const int first = context::contextId<FirstKey>();
    EXPECT_EQ(context::contextId<SecondKey>(), first + 1);
    EXPECT_EQ(context::contextId<FirstKey>(), first);
    EXPECT_GE(first, 1);
}

TEST_F(InputManagerTest, ContextLookupAcrossManagers) {
    const InputManager outer(value(a), nullptr, true);
    const context::Scope<context::Index> outerIndex(outer, 1);
    const InputManager own(value(b), &outer, false);
    EXPECT_EQ(own.parent(), nullptr);
    EXPECT_EQ(own.explicitParent(), &outer);
    EXPECT_EQ(own.explicitParentNode(), a.get());
    EXPECT_EQ(own.contextValue<context::Index>(-1), 1);
    EXPECT_EQ(own._getContext(indexId(), a.get()), nullptr);

    const context::Scope<context::Index> innerIndex(own, 2);
    const InputManager inner(value(c), &own, true);
    EXPECT_EQ(inner.contextValue<context::Index>(), 2);
    EXPECT_EQ(static_cast<context::Index*>(inner._getContext(indexId(), b.get()))->value, 2);
    EXPECT_EQ(inner._getContext(indexId(), a.get()), nullptr);
    EXPECT_EQ(inner.contextValue<context::Count>(7), 7);
    EXPECT_TRUE(inner.hasMatchingContext({context::contextId<context::Index>()}));
    EXPECT_FALSE(inner.hasMatchingContext({context::contextId<context::Count>()}));
    EXPECT_TRUE(inner.hasMatchingNodeContext({b.get()}));
    EXPECT_FALSE(inner.hasMatchingNodeContext({a.get()}));
    EXPECT_FALSE(inner.hasMatchingNodeContext({}));
}

TEST_F(InputManagerTest, NthRecordSkipsTheNearerOnes) {
    const InputManager outer(value(a), nullptr, true);
    const context::Scope<context::Index> first(outer, 10);
    const InputManager middle(value(b), &outer, false);
    const context::Scope<context::Index> second(middle, 20);
    const InputManager inner(value(c), &middle, true);
    EXPECT_EQ(static_cast<context::Index*>(inner._getContext(indexId(), 0))->value, 20);
    // The outer record lies above a manager that does not inherit context.
    EXPECT_EQ(static_cast<context::Index*>(inner._getContext(indexId(), 1))->value, 10);
    EXPECT_EQ(inner._getContext(indexId(), 2), nullptr);
}

TEST_F(InputManagerTest, AFilteringNodeHidesRecordsFromAboveOnly) {
    const std::unique_ptr<NodeBase> filter = create("filter");
    const InputManager outer(value(a), nullptr, true);
    const context::Scope<context::Index> above(outer, 1);
    const InputManager filtering(filter->getNodeAttribute("value"), &outer, true);
    const InputManager below(value(b), &filtering, true);
    EXPECT_EQ(below.contextValue<context::Index>(-1), -1);
    const context::Scope<context::Index> pushedBelow(below, 5);
    const InputManager bottom(value(c), &below, true);
    EXPECT_EQ(bottom.contextValue<context::Index>(-1), 5);
}

TEST_F(InputManagerTest, PersistentDataFollowsThePullPath) {
    const InputManager first(value(a), nullptr, true);
    const InputManager second(value(b), nullptr, true);
    const InputManager viaFirst(value(c), &first, true);
    const InputManager viaSecond(value(c), &second, true);
    const InputManager again(value(c), &first, true);
    EXPECT_NE(viaFirst.persistentData, viaSecond.persistentData);
    EXPECT_EQ(viaFirst.persistentData, again.persistentData);
    EXPECT_EQ(first.persistentData, &value(a)->persistentData());
    const InputManager fresh(value(c), &first, false);
    EXPECT_EQ(fresh.persistentData, &value(c)->persistentData());
}

TEST_F(InputManagerTest, TypedPullsAndConnectedNodes) {
    value(b)->setValue(Var(2.5));
    Attribute* ref = a->getNodeAttribute("ref");
    b->getIdAttribute()->port().addOutput(ref);
    ref->markDirty(false);
    const InputManager manager(value(a), nullptr, true);
    EXPECT_EQ(manager.value<double>(value(b)), 2.5);
    EXPECT_EQ(manager.value<double>(nullptr), 0.0);
    double target = 0;
    EXPECT_TRUE(manager.pull(value(b), target));
    EXPECT_EQ(target, 2.5);
    EXPECT_FALSE(manager.pull(static_cast<Attribute*>(nullptr), target));
    EXPECT_EQ(manager.internal(1), value(a));
    EXPECT_EQ(manager.external(ref, 1), value(b));
    EXPECT_EQ(manager.value<NodeId>(ref).node, b.get());
    // A node reference names its node through its value, connected or not.
    EXPECT_EQ(manager.external(a->getNodeAttribute("position"), 1), nullptr);
}

} // namespace
